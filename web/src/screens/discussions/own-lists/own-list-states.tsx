// What an own list shows besides its rows: the error view by kind and its compact banner, the
// loading skeletons, the signed-out state and the empty states.
import { RotateCw } from 'lucide-react';
import { SITE_HOST } from '../../../config/build-settings';
import { siteErrorText, type SiteErrorRecord } from '../../../ipc/site-errors';
import { pickText } from '../../../i18n/text';
import { Button, EmptyState, Skeleton } from '../../../ui';

export type OwnListKind = 'topics' | 'comments';

export function errorTitle(error: SiteErrorRecord): string {
  switch (error.kind) {
    case 'offline':
    case 'timeout':
      return pickText(`${SITE_HOST} is out of reach`, `${SITE_HOST}’a ulaşılamıyor`);
    case 'rateLimited':
      return pickText('Slow down a little', 'Biraz yavaşla');
    case 'emailUnverified':
      return pickText('Verify your email first', 'Önce e-postanı doğrula');
    default:
      return pickText('This did not load', 'Bu yüklenemedi');
  }
}

function TryAgain({ onRetry }: { onRetry: () => void }) {
  return (
    <Button variant="secondary" size="sm" onClick={onRetry}>
      <RotateCw className="ol-icon" aria-hidden />
      {pickText('Try again', 'Tekrar dene')}
    </Button>
  );
}

/** The failure of a list that has no data: the title by kind, the sentence and "Try again". */
export function OwnListError({ error, onRetry }: { error: SiteErrorRecord; onRetry: () => void }) {
  return (
    <div className="ol-error" role="alert">
      <h3 className="ol-error-title">{errorTitle(error)}</h3>
      <p className="ol-error-text">{siteErrorText(error)}</p>
      {error.kind !== 'emailUnverified' ? <TryAgain onRetry={onRetry} /> : null}
    </div>
  );
}

/** The failure of a reload above the rows still shown. */
export function OwnListBanner({ error, onRetry }: { error: SiteErrorRecord; onRetry: () => void }) {
  return (
    <div className="ol-banner" role="alert">
      <p className="ol-banner-text">{siteErrorText(error)}</p>
      {error.kind !== 'emailUnverified' ? <TryAgain onRetry={onRetry} /> : null}
    </div>
  );
}

/** Three placeholder rows: a square and two text lines each. */
export function OwnListSkeleton({ kind }: { kind: OwnListKind }) {
  const label = kind === 'topics' ? pickText('Loading your topics', 'Konuların yükleniyor') : pickText('Loading your comments', 'Yorumların yükleniyor');
  return (
    <ul className="ol-skeleton" aria-busy="true" aria-label={label}>
      {[0, 1, 2].map((row) => (
        <li key={row} className="ol-skeleton-row">
          <Skeleton width="32px" height="32px" />
          <span className="ol-skeleton-lines">
            <Skeleton shape="text" width="60%" />
            <Skeleton shape="text" width="35%" />
          </span>
        </li>
      ))}
    </ul>
  );
}

export function AccountLoading() {
  return (
    <div className="ol-skeleton" aria-busy="true" aria-label={pickText('Loading your account', 'Hesabın yükleniyor')}>
      <Skeleton shape="text" width="40%" />
      <Skeleton shape="text" width="25%" />
    </div>
  );
}

export function OwnListSignedOut({ kind, onSignIn }: { kind: OwnListKind; onSignIn: () => void }) {
  const title =
    kind === 'topics'
      ? pickText(`Your topics live on ${SITE_HOST}`, `Konuların ${SITE_HOST}’da`)
      : pickText(`Your comments live on ${SITE_HOST}`, `Yorumların ${SITE_HOST}’da`);
  return (
    <EmptyState
      className="ol-state"
      title={title}
      body={pickText('Sign in above to see it here.', 'Burada görmek için yukarıdan giriş yap.')}
      actions={
        <Button variant="primary" onClick={onSignIn}>
          {pickText('Sign in', 'Giriş yap')}
        </Button>
      }
    />
  );
}

export function OwnListEmpty({ kind, navigate }: { kind: OwnListKind; navigate: (view: string) => void }) {
  return kind === 'topics' ? (
    <EmptyState
      className="ol-state"
      title={pickText('You have not opened a topic yet', 'Henüz konu açmadın')}
      body={pickText('Ask a question or show your work in Community.', 'Toplulukta soru sor ya da çalışmanı göster.')}
      actions={
        <Button variant="secondary" onClick={() => navigate('community')}>
          {pickText('Open a topic', 'Konu aç')}
        </Button>
      }
    />
  ) : (
    <EmptyState
      className="ol-state"
      title={pickText('No comments yet', 'Henüz yorum yok')}
      body={pickText('Say what worked for you under a skill you use.', 'Kullandığın bir skill’in altına neyin işe yaradığını yaz.')}
      actions={
        <Button variant="secondary" onClick={() => navigate('library')}>
          {pickText('Open the library', 'Kütüphaneyi aç')}
        </Button>
      }
    />
  );
}
