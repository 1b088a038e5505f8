// A progress bar: a percentage clamped to 0..100, or indeterminate without a number.
import type { CSSProperties } from 'react';
import { classNames } from './class-names';
import { dataFlag } from './data-flag';

export type ProgressTone = 'neutral' | 'accent' | 'success' | 'danger';

export interface ProgressProps {
  value?: number;
  label?: string;
  tone?: ProgressTone;
  size?: 'sm' | 'md';
  className?: string;
}

/** The shown percentage: the value clamped to 0..100, or null when there is no number. */
export function progressPercent(value: number | undefined): number | null {
  if (typeof value !== 'number' || Number.isNaN(value)) return null;
  return Math.min(100, Math.max(0, value));
}

export function Progress({ value, label, tone = 'neutral', size = 'md', className }: ProgressProps) {
  const percent = progressPercent(value);
  const style = percent === null ? undefined : ({ '--ui-progress': `${percent}%` } as CSSProperties);
  return (
    <div
      className={classNames('ui-progress', className)}
      role="progressbar"
      aria-label={label}
      aria-valuemin={0}
      aria-valuemax={100}
      aria-valuenow={percent ?? undefined}
      data-tone={tone}
      data-size={size}
      data-indeterminate={dataFlag(percent === null)}
      style={style}
    >
      <span className="ui-progress-fill" />
    </div>
  );
}
