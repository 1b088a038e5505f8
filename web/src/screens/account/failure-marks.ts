// How the entry form shows a failed call: under a field (which then takes the focus), as a
// banner, or as a rate-limit countdown.
import { siteErrorText, type SiteErrorRecord } from '../../ipc/site';
import { pickText } from '../../i18n/text';
import type { EntryField } from './entry-checks';
import { retryBanner, retrySeconds } from './retry-countdown';

export type FailureMark =
  | { kind: 'field'; field: EntryField; text: string; select: boolean }
  | { kind: 'banner'; text: string; tone: 'error' | 'info' }
  | { kind: 'wait'; seconds: number; text: string };

const MARKED_FIELDS: ReadonlySet<string> = new Set<EntryField>(['name', 'email', 'password', 'token']);

export function failureMark(error: SiteErrorRecord): FailureMark {
  if (error.kind === 'validation' || error.kind === 'conflict') {
    const field = (error.field ?? '').split('.')[0] ?? '';
    if (MARKED_FIELDS.has(field)) return { kind: 'field', field: field as EntryField, text: siteErrorText(error), select: false };
  }
  switch (error.kind) {
    case 'wrongCredentials':
      return { kind: 'field', field: 'password', text: siteErrorText(error), select: true };
    case 'emailUnverified':
      return {
        kind: 'banner',
        tone: 'info',
        text: pickText(
          'Verify your email first: open the link we sent, or paste it here.',
          'Önce e-postanı doğrula: gönderdiğimiz bağlantıyı aç ya da buraya yapıştır.',
        ),
      };
    case 'rateLimited': {
      const seconds = retrySeconds(error.retryAfter);
      return { kind: 'wait', seconds, text: retryBanner(seconds) };
    }
    case 'offline':
    case 'timeout':
      return {
        kind: 'banner',
        tone: 'error',
        text: pickText('The site could not be reached. Check your connection and try again.', 'Siteye ulaşılamadı. Bağlantını kontrol edip tekrar dene.'),
      };
    default:
      return { kind: 'banner', tone: 'error', text: siteErrorText(error) };
  }
}
