// Toasts in each tone, the frame's toast channel and the error boundary.
import { useState } from 'react';
import { pickText } from '../../src/i18n';
import { ErrorBoundary, showToast } from '../../src/shell';
import { Button, Toast, ToastRegion } from '../../src/ui';
import { Demo, Row } from './demo';

export function ToastDemos() {
  return (
    <Demo id="toasts" title="Toast · toast channel">
      <ToastRegion className="gl-kit-static-region">
        <Toast tone="success" title={pickText('Installed pdf-tools.', 'pdf-tools kuruldu.')} onDismiss={() => undefined} />
        <Toast
          tone="danger"
          title={pickText('Could not reach the catalog.', 'Kataloğa ulaşılamadı.')}
          description={pickText('Check the connection and try again.', 'Bağlantını kontrol edip tekrar dene.')}
          action={<Button size="sm">{pickText('Retry', 'Tekrar dene')}</Button>}
          onDismiss={() => undefined}
        />
        <Toast title={pickText('A new version is ready.', 'Yeni bir sürüm hazır.')} />
      </ToastRegion>
      <Row label="channel">
        <Button data-demo-part="toast-error" onClick={() => showToast(pickText('Could not save.', 'Kaydedilemedi.'), true)}>
          {pickText('Show an error', 'Hata göster')}
        </Button>
        <Button data-demo-part="toast-success" onClick={() => showToast(pickText('Saved.', 'Kaydedildi.'))}>
          {pickText('Show a success', 'Başarı göster')}
        </Button>
        <Button
          data-demo-part="toast-detail"
          onClick={() =>
            showToast({ text: pickText('Updated to 0.6.0', '0.6.0 sürümüne güncellendi'), error: false, detail: pickText('Faster search.', 'Daha hızlı arama.') })
          }
        >
          {pickText('With detail', 'Ayrıntılı')}
        </Button>
      </Row>
    </Demo>
  );
}

function Fragile({ broken }: { broken: boolean }) {
  if (broken) throw new Error('The workspace view failed to render.');
  return <p className="gl-kit-note">{pickText('The interface renders normally.', 'Arayüz olağan biçimde çiziliyor.')}</p>;
}

export function BoundaryDemo() {
  const [broken, setBroken] = useState(false);
  return (
    <Demo id="boundary" title="ErrorBoundary" wide>
      <Row>
        <Button data-demo-part="break" variant="danger" onClick={() => setBroken(true)}>
          {pickText('Break the view', 'Görünümü boz')}
        </Button>
      </Row>
      <div className="gl-kit-boundary">
        <ErrorBoundary>
          <Fragile broken={broken} />
        </ErrorBoundary>
      </div>
    </Demo>
  );
}
