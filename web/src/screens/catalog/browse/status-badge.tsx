// The page head's badge of where the catalogue comes from, with a retry link where it failed
// or fell back to the bundled catalogue.
import { pickText } from '../../../i18n';
import { statusText, type CatalogStatus } from './catalog-status';

export interface StatusBadgeProps {
  status: CatalogStatus;
  onRetry: () => void;
}

export function StatusBadge({ status, onRetry }: StatusBadgeProps) {
  const text = statusText(status);
  return (
    <p className="br-status" data-status={status} title={text.title ?? undefined}>
      <span className="br-status-dot" aria-hidden />
      <span className="br-status-label">{text.label}</span>
      {text.retry ? (
        <button type="button" className="br-status-retry" onClick={onRetry}>
          {pickText('Retry', 'Tekrar dene')}
        </button>
      ) : null}
    </p>
  );
}
