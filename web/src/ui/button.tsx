// The kit's button. While loading it shows a spinner over its hidden content and does not act.
import type { ComponentPropsWithRef, ReactNode } from 'react';
import { classNames } from './class-names';
import { dataFlag } from './data-flag';
import { Spinner } from './spinner';

export type ButtonVariant = 'primary' | 'secondary' | 'ghost' | 'danger' | 'ink';
export type ControlSize = 'sm' | 'md' | 'lg';

export interface ButtonProps extends ComponentPropsWithRef<'button'> {
  variant?: ButtonVariant;
  size?: ControlSize;
  loading?: boolean;
  leadingIcon?: ReactNode;
  trailingIcon?: ReactNode;
  block?: boolean;
}

export function Button({
  variant = 'secondary',
  size = 'md',
  loading = false,
  leadingIcon,
  trailingIcon,
  block,
  onClick,
  children,
  className,
  type = 'button',
  ...rest
}: ButtonProps) {
  return (
    <button
      {...rest}
      type={type}
      className={classNames('ui-button', className)}
      data-variant={variant}
      data-size={size}
      data-loading={dataFlag(loading)}
      data-block={dataFlag(block)}
      aria-busy={loading || undefined}
      onClick={loading ? undefined : onClick}
    >
      {loading ? <Spinner size={size === 'lg' ? 'md' : 'sm'} /> : null}
      {leadingIcon}
      <span className="ui-button-label">{children}</span>
      {trailingIcon}
    </button>
  );
}
