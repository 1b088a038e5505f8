// A small count pill. Screen readers hear ", {value} {label}"; the comma and label are hidden
// from sight, and the label is the pill's title.
import { formatNumber } from '../i18n';
import { classNames } from './class-names';

export interface CountProps {
  value: number | string;
  label?: string;
  className?: string;
}

export function Count({ value, label, className }: CountProps) {
  return (
    <span className={classNames('ui-count ui-num', className)} title={label}>
      <span className="ui-sr-only">, </span>
      {typeof value === 'number' ? formatNumber(value) : value}
      {label ? <span className="ui-sr-only"> {label}</span> : null}
    </span>
  );
}
