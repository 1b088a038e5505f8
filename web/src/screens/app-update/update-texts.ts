// The words of the update views: the status line, the last check and the "Updated to" notice.
import { SITE_HOST } from '../../config/build-settings';
import { pickText } from '../../i18n/text';
import type { Notice } from '../../shell/toast-channel';
import { summarizeNotes } from './release-notes';
import type { UpdateState } from './update-store';
import type { Release } from './update-types';

const MINUTE_MS = 60_000;

export function lastCheckedText(lastChecked: number | null, now: number): string {
  if (lastChecked === null) return pickText('Not yet', 'Henüz değil');
  const minutes = Math.max(0, Math.round((now - lastChecked) / MINUTE_MS));
  if (minutes < 1) return pickText('Just now', 'Az önce');
  if (minutes < 60) return pickText(`${minutes} min ago`, `${minutes} dk önce`);
  const hours = Math.round(minutes / 60);
  if (hours < 24) return pickText(`${hours} h ago`, `${hours} sa önce`);
  const days = Math.round(hours / 24);
  if (days === 1) return pickText('Yesterday', 'Dün');
  return pickText(`${days} days ago`, `${days} gün önce`);
}

export type StatusTone = 'neutral' | 'busy' | 'success' | 'accent' | 'danger';

export interface StatusLine {
  tone: StatusTone;
  text: string;
}

function offLine(reason: string | null): string {
  switch (reason) {
    case 'preview':
      return pickText('Updates run in the installed desktop app.', 'Güncellemeler kurulu masaüstü uygulamasında çalışır.');
    case 'not-installed':
      return pickText('Off: this copy was not installed with the ZUV setup.', 'Kapalı: bu kopya ZUV kurulumuyla yüklenmedi.');
    case 'not-writable':
      return pickText(
        'Off: ZUV skills cannot replace its own program file in this folder. Reinstall it in a folder you own.',
        'Kapalı: ZUV skills bu klasördeki kendi dosyasını değiştiremiyor. Sana ait bir klasöre yeniden kur.',
      );
    default:
      return pickText('Turned off on this computer.', 'Bu bilgisayarda kapatıldı.');
  }
}

export function statusLine(state: UpdateState, siteHost: string = SITE_HOST): StatusLine {
  const v = state.release?.version ?? '';
  switch (state.phase) {
    case 'off':
      return { tone: 'neutral', text: offLine(state.reason) };
    case 'idle':
      return { tone: 'neutral', text: pickText('Checks automatically.', 'Kendiliğinden denetlenir.') };
    case 'checking':
      return { tone: 'busy', text: pickText('Checking for updates…', 'Güncellemeler denetleniyor…') };
    case 'current':
      return { tone: 'success', text: pickText('ZUV is up to date.', 'ZUV güncel.') };
    case 'available':
      return { tone: 'accent', text: pickText(`Version ${v} is available.`, `${v} sürümü hazır.`) };
    case 'downloading':
      return state.percent === null
        ? { tone: 'busy', text: pickText(`Downloading ${v}…`, `${v} indiriliyor…`) }
        : { tone: 'busy', text: pickText(`Downloading ${v} · ${state.percent}%`, `${v} indiriliyor · %${state.percent}`) };
    case 'ready':
      return state.failedStep === 'install'
        ? { tone: 'danger', text: pickText(`Version ${v} could not install. Try again.`, `${v} sürümü kurulamadı. Yeniden dene.`) }
        : { tone: 'accent', text: pickText(`Version ${v} is ready. Restart to update.`, `${v} sürümü hazır. Güncellemek için yeniden başlat.`) };
    case 'installing':
      return { tone: 'busy', text: pickText(`Updating to ${v}…`, `${v} sürümüne güncelleniyor…`) };
    case 'failed':
      return state.failedStep === 'download'
        ? { tone: 'danger', text: pickText('The update could not download. ZUV tries again later.', 'Güncelleme indirilemedi. ZUV daha sonra yeniden dener.') }
        : { tone: 'danger', text: pickText(`Could not reach ${siteHost}. ZUV tries again later.`, `${siteHost}’a ulaşılamadı. ZUV daha sonra yeniden dener.`) };
  }
}

/** The notice of the first start on a new version. */
export function updatedNotice(release: Release): Notice {
  const detail = summarizeNotes(release.notes);
  const text = pickText(`Updated to ${release.version}`, `${release.version} sürümüne güncellendi`);
  return detail === null ? { text, error: false } : { text, error: false, detail };
}
