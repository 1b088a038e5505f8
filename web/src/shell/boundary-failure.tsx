// The failure screen that replaces the whole interface after a render failure: the wordmark, the
// message and one way out, reloading the page.
import { RotateCw } from 'lucide-react';
import { Wordmark } from '../art';
import { pickText, useLanguage } from '../i18n';
import { Button, EmptyState } from '../ui';

export function BoundaryFailure() {
  useLanguage();
  return (
    <main className="dk-boundary" role="alert">
      <span className="dk-boundary-mark">
        <Wordmark />
      </span>
      <EmptyState
        level={1}
        title={pickText('Could not display the workspace.', 'Çalışma alanı görüntülenemedi.')}
        body={pickText(
          'An unexpected error occurred. Reload the app to try again.',
          'Arayüz beklenmeyen bir hatayla karşılaştı. Sayfayı yeniden yükleyip tekrar deneyebilirsin.',
        )}
        actions={
          <Button variant="primary" leadingIcon={<RotateCw aria-hidden />} onClick={() => window.location.reload()}>
            {pickText('Reload', 'Yeniden yükle')}
          </Button>
        }
      />
    </main>
  );
}
