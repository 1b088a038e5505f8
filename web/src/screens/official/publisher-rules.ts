// The rules of the publishers directory: the tier label, the "New" mark and the texts of a
// failed follow.
import { pickText } from '../../i18n/text';
import { siteErrorText, type SiteErrorRecord } from '../../ipc/site-errors';

export const FOLLOW_STATE_LIMIT = 50;
export const PUBLISHER_NEW_MS = 2_592_000_000;

export interface TierLabel {
  text: string;
  outline: boolean;
}

export function publisherTierLabel(tier: number): TierLabel {
  if (tier >= 3) return { text: pickText('Partner', 'Partner'), outline: true };
  if (tier === 2) return { text: pickText('Approved', 'Onaylı'), outline: true };
  return { text: pickText('Publisher', 'Yayıncı'), outline: false };
}

/** Whether a publisher that started at `since` is still new at `now`. */
export function isNewPublisher(since: number | null, now: number): boolean {
  return since !== null && since > now - PUBLISHER_NEW_MS;
}

export function followErrorText(error: SiteErrorRecord): string {
  switch (error.kind) {
    case 'notFound':
      return pickText('You cannot follow this person.', 'Bu kişiyi takip edemezsin.');
    case 'validation':
      return pickText('This publisher cannot be followed.', 'Bu yayıncı takip edilemiyor.');
    case 'unauthenticated':
      return pickText('Sign in to follow publishers.', 'Yayıncıları takip etmek için giriş yap.');
    case 'rateLimited':
      return pickText('Too many tries for now. Try again in a minute.', 'Şimdilik çok fazla deneme. Bir dakika sonra yeniden dene.');
    default:
      return siteErrorText(error);
  }
}
