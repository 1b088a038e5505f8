// A read that failed: what happened in plain words, a retry and the command's own text folded
// away under "Technical details".
import { Button } from '../../ui';
import { pickText } from '../../i18n';

export interface FailurePanelProps {
  title: string;
  body: string;
  detail: string;
  onRetry: () => void;
}

export function FailurePanel({ title, body, detail, onRetry }: FailurePanelProps) {
  return (
    <div className="sv-failure" role="alert">
      <h3 className="sv-failure-title">{title}</h3>
      <p className="sv-failure-body">{body}</p>
      <div className="sv-failure-actions">
        <Button variant="primary" size="sm" onClick={onRetry}>
          {pickText('Try again', 'Tekrar dene')}
        </Button>
      </div>
      <details className="sv-failure-details">
        <summary>{pickText('Technical details', 'Teknik ayrıntı')}</summary>
        <pre>{detail}</pre>
      </details>
    </div>
  );
}
