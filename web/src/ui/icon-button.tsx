// A button that shows only an icon; its label is its accessible name and, on request, the
// text of a tooltip.
import type { ComponentPropsWithRef, ReactNode } from 'react';
import type { ControlSize } from './button';
import { classNames } from './class-names';
import { Tooltip } from './tooltip';

export interface IconButtonProps extends ComponentPropsWithRef<'button'> {
  label: string;
  icon: ReactNode;
  variant?: 'ghost' | 'secondary';
  size?: ControlSize;
  shape?: 'square' | 'round';
  /** A text shows that text; any other value shows the label. */
  tooltip?: ReactNode;
  shortcut?: string;
}

export function IconButton({
  label,
  icon,
  variant = 'ghost',
  size = 'md',
  shape = 'square',
  tooltip,
  shortcut,
  className,
  type = 'button',
  ...rest
}: IconButtonProps) {
  const button = (
    <button
      {...rest}
      type={type}
      className={classNames('ui-icon-button', className)}
      aria-label={label}
      data-variant={variant}
      data-size={size}
      data-shape={shape}
    >
      {icon}
    </button>
  );
  if (tooltip === undefined || tooltip === null || tooltip === false) return button;
  const text = typeof tooltip === 'string' ? tooltip : label;
  return (
    <Tooltip content={text} shortcut={shortcut} describe={typeof tooltip === 'string' && tooltip !== label}>
      {button}
    </Tooltip>
  );
}
