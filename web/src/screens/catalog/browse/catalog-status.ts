// The state of the catalogue the page head's badge tells: failed, connecting, or where the shown
// answer came from, with its texts.
import { SITE_HOST } from '../../../config/build-settings';
import { pickText } from '../../../i18n';

export type CatalogStatus = 'failed' | 'loading' | 'live' | 'offline' | 'local' | 'preview';

export interface StatusInput {
  failed: boolean;
  answered: boolean;
  /** The page's own origin, absent in a plain browser and before the first answer. */
  pageOrigin: string | undefined;
  /** The origin the counts use: the page's, else "local" in the app and "preview" in a browser. */
  origin: string;
}

export function catalogStatus({ failed, answered, pageOrigin, origin }: StatusInput): CatalogStatus {
  if (failed) return 'failed';
  if (!answered && pageOrigin === undefined) return 'loading';
  if (origin === 'live' || origin === 'offline' || origin === 'preview') return origin;
  return 'local';
}

export interface StatusText {
  label: string;
  title: string | null;
  /** The badge offers a retry link. */
  retry: boolean;
}

export function statusText(status: CatalogStatus, host: string = SITE_HOST): StatusText {
  switch (status) {
    case 'failed':
      return {
        label: pickText('Catalog unavailable', 'Katalog alınamadı'),
        title: pickText('The last request failed. Your filters were kept.', 'Son istek başarısız oldu. Filtrelerin korundu.'),
        retry: true,
      };
    case 'loading':
      return { label: pickText('Connecting…', 'Bağlanıyor…'), title: null, retry: false };
    case 'live':
      return {
        label: pickText(`Live from ${host}`, `Canlı · ${host}`),
        title: pickText('Results come from the live catalog.', 'Sonuçlar canlı katalogdan geliyor.'),
        retry: false,
      };
    case 'offline':
      return {
        label: pickText('Offline catalog', 'Çevrimdışı katalog'),
        title: pickText(
          `${host} could not be reached, so the catalog bundled with the app is shown.`,
          `${host}’a ulaşılamadı; uygulamayla gelen katalog gösteriliyor.`,
        ),
        retry: true,
      };
    case 'local':
      return {
        label: pickText('Offline catalog for this filter', 'Bu filtre için çevrimdışı katalog'),
        title: pickText(
          'Publisher, tag, ready-to-install, favorites and publisher order are answered by the catalog bundled with the app.',
          'Yayıncı, etiket, kuruluma hazır, favoriler ve yayıncı sıralaması uygulamayla gelen katalogdan yanıtlanır.',
        ),
        retry: false,
      };
    case 'preview':
      return {
        label: pickText('Browser preview', 'Tarayıcı önizlemesi'),
        title: pickText(
          'A 260-tool sample. The desktop app browses the full live catalog.',
          '260 araçlık örnek. Masaüstü uygulaması canlı kataloğun tamamını gösterir.',
        ),
        retry: false,
      };
  }
}

/** The notice above offline results. */
export function offlineNoticeText(host: string = SITE_HOST): string {
  return pickText(
    `${host} could not be reached. You are browsing the catalog bundled with the app.`,
    `${host}’a ulaşılamadı. Uygulamayla gelen kataloğa göz atıyorsun.`,
  );
}
