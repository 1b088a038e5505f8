// The labels of the community words: fields, roles, membership tags and member counts, and
// which failures mean that communities are not open here.
import { categoryLabel } from '../../catalog/labels';
import { getLanguage } from '../../i18n';
import { countLabel, pickText } from '../../i18n/text';
import type { Membership } from '../../ipc/community-types';
import type { SiteErrorRecord } from '../../ipc/site-errors';

/** The fields of communities, in the site's order. */
export const COMMUNITY_FIELDS = [
  'guvenlik',
  'pazarlama',
  'sosyal',
  'hedef',
  'site',
  'modelleme',
  'video',
  'icerik',
  'veri',
  'kod',
  'devops',
  'ajan',
  'finans',
  'eticaret',
  'iletisim',
  'is',
  'egitim',
  'saglik',
  'gunluk',
  'diger',
] as const;

/** A field's label: the catalogue's category label, the word itself without one. */
export const fieldLabel = (field: string): string => categoryLabel(field);

/** The fields ordered by their labels in the current language. */
export function fieldsByLabel(): { field: string; label: string }[] {
  const language = getLanguage();
  return COMMUNITY_FIELDS.map((field) => ({ field, label: fieldLabel(field) })).sort((a, b) => a.label.localeCompare(b.label, language));
}

export function roleLabel(role: string | null | undefined): string | null {
  if (role === 'sahip') return pickText('Founder', 'Kurucu');
  if (role === 'yonetici') return pickText('Moderator', 'Yönetici');
  return null;
}

/** The tag of a community card for the user's membership; null shows no tag. */
export function membershipTag(me: Membership | null | undefined): string | null {
  switch (me?.state) {
    case 'uye':
      return roleLabel(me.role) ?? pickText('Member', 'Üye');
    case 'davet':
      return pickText('Invited', 'Davetli');
    case 'istek':
      return pickText('Requested', 'İstek gönderildi');
    default:
      return null;
  }
}

export const memberCountText = (count: number): string => countLabel(count, ['member', 'members'], 'üye');

/** The failures after which a list says that communities are on their way. */
export function isCommunityUnavailable(error: SiteErrorRecord | null | undefined): boolean {
  return error?.kind === 'notFound' || error?.kind === 'desktopOnly';
}
