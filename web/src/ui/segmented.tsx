// A segmented control: one choice among a few, shown as pressed buttons in a row. Arrow keys
// move the focus among the enabled items without choosing.
import type { KeyboardEvent, ReactNode } from 'react';
import { classNames } from './class-names';
import { dataFlag } from './data-flag';
import { enabledItems, steppedItem } from './roving-focus';

export interface SegmentedOption<V extends string> {
  value: V;
  label: string;
  icon?: ReactNode;
  ariaLabel?: string;
  disabled?: boolean;
}

export interface SegmentedProps<V extends string> {
  value: V;
  onChange: (value: V) => void;
  options: readonly SegmentedOption<V>[];
  label: string;
  size?: 'md' | 'lg';
  iconOnly?: boolean;
  disabled?: boolean;
  className?: string;
}

const ITEM_SELECTOR = '.ui-segmented-item';
const ARROW_STEPS: Readonly<Record<string, number>> = { ArrowRight: 1, ArrowLeft: -1 };

function moveFocus(event: KeyboardEvent<HTMLDivElement>): void {
  const step = ARROW_STEPS[event.key];
  const current = event.target;
  if (step === undefined || !(current instanceof HTMLElement) || !current.matches(ITEM_SELECTOR)) return;
  event.preventDefault();
  steppedItem(enabledItems(event.currentTarget, ITEM_SELECTOR), current, step)?.focus();
}

export function Segmented<V extends string>({
  value,
  onChange,
  options,
  label,
  size = 'md',
  iconOnly,
  disabled,
  className,
}: SegmentedProps<V>) {
  return (
    <div
      role="group"
      aria-label={label}
      className={classNames('ui-segmented', className)}
      data-size={size}
      data-icon-only={dataFlag(iconOnly)}
      onKeyDown={moveFocus}
    >
      {options.map((option) => (
        <button
          key={option.value}
          type="button"
          className="ui-segmented-item"
          aria-pressed={option.value === value}
          disabled={disabled || option.disabled}
          aria-label={iconOnly ? (option.ariaLabel ?? option.label) : option.ariaLabel}
          title={iconOnly ? option.label : undefined}
          onClick={() => {
            if (option.value !== value) onChange(option.value);
          }}
        >
          {option.icon}
          {iconOnly ? null : option.label}
        </button>
      ))}
    </div>
  );
}
