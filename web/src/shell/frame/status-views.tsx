// The main column's loading and load-failure views.
import { desktopApi, isDesktop } from '../../ipc';
import { pickText } from '../../i18n/text';
import { Button, Skeleton, Spinner } from '../../ui';
import { showToast } from '../toast-channel';

export function LoadingView() {
  return (
    <section className="dk-loading" aria-busy="true">
      <h1 className="sr-only">{pickText('Getting your tools ready.', 'Araçların hazırlanıyor.')}</h1>
      <p className="dk-loading-status">
        <Spinner size="sm" />
        {pickText('Loading catalog and agents.', 'Katalog ve ajan bilgileri yükleniyor.')}
      </p>
      <Skeleton shape="text" width="16%" />
      <Skeleton shape="text" width="44%" height={32} />
      <Skeleton shape="text" width="58%" />
      <div className="dk-loading-grid">
        {Array.from({ length: 6 }, (_, index) => (
          <Skeleton key={index} shape="block" height={176} />
        ))}
      </div>
    </section>
  );
}

export interface LoadFailureProps {
  error: string;
  onRetry: () => void;
}

export function LoadFailureView({ error, onRetry }: LoadFailureProps) {
  const openFolder = () => {
    desktopApi.openFolder('app').catch((failure: unknown) => showToast(failure instanceof Error ? failure.message : String(failure), true));
  };
  return (
    <section className="dk-recovery" role="alert">
      <h1 className="dk-recovery-title">{pickText('The workspace could not load.', 'Çalışma alanı yüklenemedi.')}</h1>
      <p>{pickText('Catalog and agent data could not be loaded. Try again.', 'Katalog ve ajan bilgileri alınamadı. Tekrar deneyebilirsin.')}</p>
      <div className="dk-recovery-actions">
        <Button variant="primary" onClick={onRetry}>
          {pickText('Try again', 'Tekrar dene')}
        </Button>
        {isDesktop ? (
          <Button onClick={openFolder}>{pickText('Open workspace data folder', 'Çalışma alanı veri klasörünü aç')}</Button>
        ) : null}
      </div>
      <details className="dk-recovery-details">
        <summary>{pickText('Technical details', 'Teknik ayrıntı')}</summary>
        <pre>{error}</pre>
      </details>
    </section>
  );
}

export interface RecoveryNoticeProps {
  warning: string;
  onCheckAgain: () => void;
}

/** An installation that stopped half-way: the files are kept, the user checks again. */
export function RecoveryNotice({ warning, onCheckAgain }: RecoveryNoticeProps) {
  return (
    <section className="dk-notice" aria-labelledby="agent-recovery-title">
      <h2 id="agent-recovery-title" className="dk-notice-title">
        {pickText('An interrupted installation needs attention.', 'Yarım kalan bir kurulumun kontrol edilmesi gerekiyor.')}
      </h2>
      <p>
        {pickText(
          'Your files were preserved. Review the details and check again to continue installing or removing tools.',
          'Dosyaların korundu. Kuruluma veya kaldırmaya devam etmek için ayrıntılara bakıp tekrar kontrol et.',
        )}
      </p>
      <details className="dk-recovery-details">
        <summary>{pickText('Technical details', 'Teknik ayrıntı')}</summary>
        <pre>{warning}</pre>
      </details>
      <div className="dk-recovery-actions">
        <Button onClick={onCheckAgain}>{pickText('Check again', 'Tekrar kontrol et')}</Button>
      </div>
    </section>
  );
}
