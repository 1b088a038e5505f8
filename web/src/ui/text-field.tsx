// A one-line text input in a frame that may hold a leading icon, a trailing node and a key hint.
// A press on the frame's padding, icon or key hint focuses the input; buttons, links and inputs
// inside the frame keep their own presses.
import { type ComponentPropsWithRef, type MouseEvent, type ReactNode, useMemo, useRef } from 'react';
import { classNames } from './class-names';
import { dataFlag } from './data-flag';
import { Kbd } from './kbd';
import { mergeRefs } from './merge-refs';

export interface TextFieldProps extends Omit<ComponentPropsWithRef<'input'>, 'size'> {
  size?: 'md' | 'lg';
  leadingIcon?: ReactNode;
  trailing?: ReactNode;
  kbd?: string;
  invalid?: boolean;
  mono?: boolean;
  frameClassName?: string;
}

const OWN_PRESS_TARGETS = 'button, a[href], input, select, textarea';

/** Whether a press at `target` inside `frame` belongs to the frame itself (padding, icon, hint). */
function pressesFrame(frame: HTMLElement, target: EventTarget): boolean {
  if (!(target instanceof Element)) return false;
  const control = target.closest(OWN_PRESS_TARGETS);
  return !control || !frame.contains(control);
}

export function TextField({
  size = 'md',
  leadingIcon,
  trailing,
  kbd,
  invalid,
  mono,
  frameClassName,
  className,
  disabled,
  ref,
  ...rest
}: TextFieldProps) {
  const input = useRef<HTMLInputElement | null>(null);
  const inputRef = useMemo(() => mergeRefs(input, ref), [ref]);
  // The press's default action would move the focus to the frame (or to nothing): prevented on
  // mousedown, which also stands for a touch or pen press.
  const focusInput = (event: MouseEvent<HTMLDivElement>) => {
    if (disabled || !pressesFrame(event.currentTarget, event.target)) return;
    event.preventDefault();
    input.current?.focus();
  };
  return (
    <div
      className={classNames('ui-field', frameClassName)}
      data-size={size}
      data-leading={dataFlag(Boolean(leadingIcon))}
      data-invalid={dataFlag(invalid)}
      data-disabled={dataFlag(disabled)}
      data-mono={dataFlag(mono)}
      onMouseDown={focusInput}
    >
      {leadingIcon}
      <input
        {...rest}
        ref={inputRef}
        className={classNames('ui-field-input', className)}
        disabled={disabled}
        aria-invalid={invalid || undefined}
      />
      {trailing}
      {kbd ? <Kbd aria-hidden>{kbd}</Kbd> : null}
    </div>
  );
}
