// What a discussion form shows after a failed post, reply or vote, and how it writes a wait.
import { pickText } from '../../i18n/text';
import { siteErrorText, type SiteErrorRecord } from '../../ipc/site-errors';

export type PostOutcome =
  | { kind: 'signin'; message: string }
  | { kind: 'verify'; message: string }
  | { kind: 'rate'; retryAfter: number; message: string }
  | { kind: 'message'; message: string; retry: boolean }
  | { kind: 'fields'; fields: Readonly<Record<string, string>>; message: string };

/** A wait of `seconds`: "45 s" below a minute, else whole minutes rounded up: "2 min". */
export function waitText(seconds: number): string {
  const whole = Math.max(1, Math.ceil(Number.isFinite(seconds) ? seconds : 0));
  if (whole < 60) return pickText(`${whole} s`, `${whole} sn`);
  const minutes = Math.ceil(whole / 60);
  return pickText(`${minutes} min`, `${minutes} dk`);
}

export function rateText(seconds: number): string {
  const wait = waitText(seconds);
  return pickText(
    `You are posting faster than the community allows. Try again in ${wait}.`,
    `Topluluğun izin verdiğinden hızlı yazıyorsun. ${wait} sonra tekrar dene.`,
  );
}

function waitOfDetail(detail: unknown): number | null {
  if (typeof detail !== 'object' || detail === null) return null;
  const wait = (detail as { wait?: unknown }).wait;
  return typeof wait === 'number' && Number.isFinite(wait) ? wait : null;
}

export function postErrorOutcome(error: SiteErrorRecord): PostOutcome {
  const text = siteErrorText(error);
  switch (error.kind) {
    case 'unauthenticated':
      return { kind: 'signin', message: pickText('Your session ended. Sign in again to post.', 'Oturumun kapandı. Yazmak için yeniden giriş yap.') };
    case 'emailUnverified':
      return { kind: 'verify', message: pickText('Verify your email to post in the community.', 'Toplulukta yazmak için e-postanı doğrula.') };
    case 'rateLimited': {
      const retryAfter = Number.isFinite(error.retryAfter) ? Math.max(0, error.retryAfter as number) : 0;
      return { kind: 'rate', retryAfter, message: rateText(retryAfter) };
    }
    case 'offline':
      return {
        kind: 'message',
        retry: true,
        message: pickText(
          'You are offline. Your text is kept here; send it when the connection is back.',
          'Bağlantı yok. Metnin burada duruyor; bağlantı gelince gönder.',
        ),
      };
    case 'timeout':
    case 'unavailable':
    case 'server':
      return { kind: 'message', retry: true, message: text };
    case 'validation': {
      const field = error.field?.split('.')[0] ?? '';
      if (field !== '') return { kind: 'fields', fields: { [field]: text }, message: text };
      if (error.code === 'gecersiz') {
        return {
          kind: 'message',
          retry: false,
          message: pickText('The site did not accept this. Check the channel, title and text.', 'Site bunu kabul etmedi. Kanalı, başlığı ve metni kontrol et.'),
        };
      }
      return { kind: 'message', retry: false, message: text };
    }
    case 'forbidden': {
      const wait = error.code === 'yeni-hesap' ? waitOfDetail(error.detail) : null;
      if (wait !== null) {
        const shown = waitText(wait / 1000);
        return {
          kind: 'message',
          retry: false,
          message: pickText(`New accounts can comment here in ${shown}.`, `Yeni hesaplar burada ${shown} sonra yorum yazabilir.`),
        };
      }
      if (error.code === 'kanal') return { kind: 'fields', fields: { channel: text }, message: text };
      return { kind: 'message', retry: false, message: text };
    }
    default:
      return { kind: 'message', retry: false, message: text };
  }
}
