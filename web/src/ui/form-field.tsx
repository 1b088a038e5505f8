// A labelled form row: the label is bound to the control, which is described by the help text or
// the error (an error replaces the help and marks the control invalid).
import { Children, type ReactElement, type ReactNode, cloneElement, isValidElement, useId } from 'react';
import { CircleAlert } from 'lucide-react';
import { classNames } from './class-names';

interface ControlProps {
  id?: string;
  'aria-describedby'?: string;
  invalid?: boolean;
}

export interface FormFieldProps {
  label: ReactNode;
  children: ReactNode;
  help?: ReactNode;
  error?: ReactNode;
  className?: string;
}

function singleElement(children: ReactNode): ReactElement<ControlProps> | null {
  const items = Children.toArray(children);
  const only = items.length === 1 ? items[0] : null;
  return isValidElement<ControlProps>(only) ? only : null;
}

export function FormField({ label, children, help, error, className }: FormFieldProps) {
  const generated = useId();
  const hintId = `${generated}-hint`;
  const hasError = error !== undefined && error !== null && error !== false && error !== '';
  const hasHint = hasError || (help !== undefined && help !== null && help !== false && help !== '');
  const control = singleElement(children);
  const controlId = control?.props.id ?? generated;
  const boundControl = control
    ? cloneElement(control, {
        id: controlId,
        'aria-describedby': hasHint ? hintId : control.props['aria-describedby'],
        ...(hasError ? { invalid: true } : {}),
      })
    : children;
  return (
    <div className={classNames('ui-form-field', className)}>
      <label className="ui-form-field-label" htmlFor={control ? controlId : undefined}>
        {label}
      </label>
      {boundControl}
      {hasError ? (
        <span id={hintId} className="ui-form-field-error" role="alert">
          <CircleAlert aria-hidden />
          {error}
        </span>
      ) : hasHint ? (
        <span id={hintId} className="ui-form-field-help">
          {help}
        </span>
      ) : null}
    </div>
  );
}
