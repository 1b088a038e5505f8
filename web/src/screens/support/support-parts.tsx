// Small pieces the help desk's views share: the status badge, the loading rows, a panel with
// a heading, text and actions, the counter of a text field, the error banner and a field's
// problem line.
import type { ReactNode } from 'react';
import { formatNumber } from '../../i18n/format';
import { pickText } from '../../i18n/text';
import { Button, LabelBadge, Skeleton } from '../../ui';
import { dataFlag } from '../../ui/data-flag';
import type { BadgeText } from './support-texts';

export function StatusBadge({ badge }: { badge: BadgeText }) {
  return (
    <LabelBadge className="hd-status" tone={badge.tone}>
      {badge.text}
    </LabelBadge>
  );
}

export function LoadingRows({ label }: { label: string }) {
  return (
    <div className="hd-state hd-loading" role="status" aria-label={label} aria-busy="true">
      {[0, 1, 2].map((row) => (
        <Skeleton key={row} className="hd-loading-row" height={56} />
      ))}
    </div>
  );
}

export interface PanelProps {
  title: string;
  children?: ReactNode;
  actions?: ReactNode;
  tone?: 'plain' | 'alert';
}

export function StatePanel({ title, children, actions, tone = 'plain' }: PanelProps) {
  return (
    <section className="hd-state hd-panel" role={tone === 'alert' ? 'alert' : 'region'} aria-label={title}>
      <h2 className="hd-panel-title">{title}</h2>
      {children ? <p className="hd-panel-text">{children}</p> : null}
      {actions ? <div className="hd-panel-actions">{actions}</div> : null}
    </section>
  );
}

export function Counter({ length, max, id }: { length: number; max: number; id?: string }) {
  return (
    <span className="hd-counter" id={id} data-over={dataFlag(length > max)} aria-live="polite">
      {formatNumber(length)} / {formatNumber(max)}
    </span>
  );
}

/** A text field's label with the counter of its cleaned length. */
export function CountedLabel({ htmlFor, label, length, max }: { htmlFor: string; label: string; length: number; max: number }) {
  return (
    <div className="hd-field-head">
      <label className="hd-label" htmlFor={htmlFor}>
        {label}
      </label>
      <Counter length={length} max={max} />
    </div>
  );
}

export function ErrorBanner({ text, onRetry }: { text: string | null; onRetry?: () => void }) {
  if (text === null) return null;
  return (
    <div className="hd-banner" role="alert">
      <p className="hd-banner-text">{text}</p>
      {onRetry ? (
        <Button variant="secondary" size="sm" onClick={onRetry}>
          {pickText('Try again', 'Tekrar dene')}
        </Button>
      ) : null}
    </div>
  );
}

export function FieldProblem({ id, text }: { id: string; text: string | null }) {
  return text === null ? null : (
    <p className="hd-problem" id={id} role="alert">
      {text}
    </p>
  );
}

export function BackButton({ onBack }: { onBack: () => void }) {
  return (
    <Button className="hd-back" variant="ghost" size="sm" onClick={onBack}>
      ← {pickText('My requests', 'Kayıtlarım')}
    </Button>
  );
}
