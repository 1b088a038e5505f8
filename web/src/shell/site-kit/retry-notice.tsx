// A failure of a site list or page: an alert with its text and "Try again".
import { pickText } from '../../i18n/text';
import { Button } from '../../ui';

export function RetryNotice({ text, onRetry }: { text: string; onRetry: () => void }) {
  return (
    <div className="sk-retry" role="alert">
      <span className="sk-retry-mark" aria-hidden>
        !
      </span>
      <p className="sk-retry-text">{text}</p>
      <Button variant="secondary" size="sm" onClick={onRetry}>
        {pickText('Try again', 'Tekrar dene')}
      </Button>
    </div>
  );
}
