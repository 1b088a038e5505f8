// A turning ring: a status with its label as name, or decoration hidden from assistive technology.
import { classNames } from './class-names';

export type SpinnerSize = 'sm' | 'md' | 'lg';

export interface SpinnerProps {
  size?: SpinnerSize;
  label?: string;
  className?: string;
}

export function Spinner({ size = 'sm', label, className }: SpinnerProps) {
  return (
    <span
      className={classNames('ui-spinner', className)}
      data-size={size}
      role={label ? 'status' : undefined}
      aria-label={label || undefined}
      aria-hidden={label ? undefined : true}
    />
  );
}
