// An alert with a title, an optional body and the failure text as detail.
import { CircleAlert } from 'lucide-react';
import { pickText } from '../../i18n';

export interface ErrorBannerProps {
  title: string;
  body?: string;
  detail?: string;
}

export function ErrorBanner({ title, body, detail }: ErrorBannerProps) {
  return (
    <div className="ag-banner" data-tone="error" role="alert">
      <CircleAlert aria-hidden="true" />
      <div className="ag-banner-copy">
        <strong className="ag-banner-title">{title}</strong>
        {body ? <p>{body}</p> : null}
        {detail ? <code className="ag-banner-detail">{detail}</code> : null}
      </div>
    </div>
  );
}

/** The banner of a failed action. */
export function failedActionTitle(): string {
  return pickText('That did not work.', 'Bu işlem tamamlanamadı.');
}
