// The labels of the community words: fields, roles, membership tags and member counts, and
// which failures mean that communities are not open here.
import { countLabel, pickText } from '../../i18n/text';
import type { Membership } from '../../ipc/community-types';
import type { SiteErrorRecord } from '../../ipc/site-errors';

export { COMMUNITY_FIELDS, fieldLabel, fieldsByLabel } from '../../shell/site-kit/community-fields';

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
