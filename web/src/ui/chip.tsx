// A chip: a toggle button (pressed while selected), or, with `onRemove`, a removable filter
// whose remove button gets the caller's ref and extra properties.
import type { ComponentPropsWithRef, ReactNode } from 'react';
import { X } from 'lucide-react';
import { formatNumber, pickText } from '../i18n';
import { classNames } from './class-names';

export interface ChipProps extends ComponentPropsWithRef<'button'> {
  selected?: boolean;
  count?: number;
  icon?: ReactNode;
  /** The filter's key, shown before the content of a removable chip. */
  facet?: ReactNode;
  onRemove?: () => void;
  removeLabel?: string;
}

/** "Remove {content}" for a text content, else "Remove filter". */
export function chipRemoveLabel(content: ReactNode): string {
  if (typeof content === 'string') return pickText(`Remove ${content}`, `${content} kaldır`);
  return pickText('Remove filter', 'Filtreyi kaldır');
}

export function Chip({
  selected = false,
  count,
  icon,
  facet,
  onRemove,
  removeLabel,
  children,
  className,
  type = 'button',
  ...rest
}: ChipProps) {
  if (onRemove) {
    return (
      <span className={classNames('ui-chip', className)} data-removable="">
        {facet ? <span className="ui-chip-key">{facet}</span> : null}
        {icon}
        <span>{children}</span>
        <button
          {...rest}
          type={type}
          className="ui-chip-remove"
          aria-label={removeLabel ?? chipRemoveLabel(children)}
          onClick={onRemove}
        >
          <X aria-hidden />
        </button>
      </span>
    );
  }
  return (
    <button {...rest} type={type} className={classNames('ui-chip', className)} aria-pressed={selected}>
      {icon}
      <span>{children}</span>
      {count !== undefined ? <span className="ui-chip-count">{formatNumber(count)}</span> : null}
    </button>
  );
}
