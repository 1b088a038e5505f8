// What replaces the results while a failure is shown, and the notice above results that came
// from the bundled catalogue because the site could not be reached.
import { CloudOff, TriangleAlert } from 'lucide-react';
import { pickText } from '../../../i18n';
import { Button } from '../../../ui';
import { offlineNoticeText } from './catalog-status';

export function FailurePanel({ error, onRetry }: { error: string; onRetry: () => void }) {
  return (
    <section className="br-failure" role="alert" aria-labelledby="browse-failure-title">
      <TriangleAlert aria-hidden className="br-failure-icon" />
      <h2 className="br-failure-title" id="browse-failure-title">
        {pickText('The catalog could not load', 'Katalog yüklenemedi')}
      </h2>
      <p className="br-failure-body">
        {pickText('Your search and filters were kept. Try the same request again.', 'Araman ve filtrelerin korundu. Aynı isteği tekrar deneyebilirsin.')}
      </p>
      <details className="br-failure-details">
        <summary>{pickText('Technical details', 'Teknik ayrıntılar')}</summary>
        <pre className="br-failure-text">{error}</pre>
      </details>
      <Button variant="primary" onClick={onRetry}>
        {pickText('Reload catalog', 'Kataloğu yeniden yükle')}
      </Button>
    </section>
  );
}

export function OfflineNotice({ onRetry }: { onRetry: () => void }) {
  return (
    <div className="br-offline" role="status">
      <CloudOff aria-hidden className="br-offline-icon" />
      <p className="br-offline-text">{offlineNoticeText()}</p>
      <Button size="sm" variant="secondary" onClick={onRetry}>
        {pickText('Try live again', 'Canlıyı tekrar dene')}
      </Button>
    </div>
  );
}
