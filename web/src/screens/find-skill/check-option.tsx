// A labelled checkbox with its help line, for the agent's two options.
import { useId } from 'react';

export interface CheckOptionProps {
  label: string;
  help: string;
  checked: boolean;
  disabled?: boolean;
  onChange: (checked: boolean) => void;
}

export function CheckOption({ label, help, checked, disabled, onChange }: CheckOptionProps) {
  const id = useId();
  return (
    <div className="fk-option">
      <input
        id={id}
        type="checkbox"
        className="fk-option-box"
        checked={checked}
        disabled={disabled}
        aria-describedby={`${id}-help`}
        onChange={(event) => onChange(event.target.checked)}
      />
      <label htmlFor={id} className="fk-option-label">
        {label}
      </label>
      <span id={`${id}-help`} className="fk-option-help">
        {help}
      </span>
    </div>
  );
}
