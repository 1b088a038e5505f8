// The user's relation to a community, the page actions it offers, the membership action each
// one sends and the texts of the header and the status line.
import { pickText } from '../../../i18n/text';
import type { CommunityDetail, Membership, MembershipAction } from '../../../ipc/community-types';
import type { SessionGate } from '../../../ipc/session-store';

export type Relation = 'signed-out' | 'owner' | 'moderator' | 'member' | 'invited' | 'pending' | 'can-join' | 'can-request' | 'closed';

export type PageAction = 'sign-in' | 'join' | 'request' | 'accept' | 'decline' | 'withdraw' | 'leave' | 'mute' | 'unmute';

/** Signed out or still checked: signed-out; an unverified e-mail counts as signed in. */
export function relationOf(gate: SessionGate, community: Pick<CommunityDetail, 'me' | 'can'>): Relation {
  if (gate === 'checking' || gate === 'signin') return 'signed-out';
  const { me, can } = community;
  if (me?.state === 'uye') return me.role === 'sahip' ? 'owner' : me.role === 'yonetici' ? 'moderator' : 'member';
  if (me?.state === 'davet') return 'invited';
  if (me?.state === 'istek') return 'pending';
  if (can.join) return 'can-join';
  return can.request ? 'can-request' : 'closed';
}

export const isMember = (relation: Relation): boolean => relation === 'owner' || relation === 'moderator' || relation === 'member';

export interface RelationActions {
  primary: PageAction | null;
  secondary: PageAction[];
}

export function actionsOf(relation: Relation, muted: boolean): RelationActions {
  const toggle: PageAction = muted ? 'unmute' : 'mute';
  switch (relation) {
    case 'signed-out':
      return { primary: 'sign-in', secondary: [] };
    case 'invited':
      return { primary: 'accept', secondary: ['decline'] };
    case 'pending':
      return { primary: null, secondary: ['withdraw'] };
    case 'can-join':
      return { primary: 'join', secondary: [] };
    case 'can-request':
      return { primary: 'request', secondary: [] };
    case 'owner':
      return { primary: null, secondary: [toggle] };
    case 'moderator':
    case 'member':
      return { primary: null, secondary: [toggle, 'leave'] };
    default:
      return { primary: null, secondary: [] };
  }
}

/** What an action sends; sign-in sends nothing. */
export function membershipActionOf(action: PageAction): MembershipAction | null {
  switch (action) {
    case 'join':
    case 'accept':
      return { action: 'join' };
    case 'request':
      return { action: 'request' };
    case 'withdraw':
      return { action: 'cancelRequest' };
    case 'leave':
    case 'decline':
      return { action: 'leave' };
    case 'mute':
      return { action: 'mute', on: true };
    case 'unmute':
      return { action: 'mute', on: false };
    default:
      return null;
  }
}

export function actionLabel(action: PageAction): string {
  switch (action) {
    case 'sign-in':
      return pickText('Sign in to join', 'Katılmak için giriş yap');
    case 'join':
      return pickText('Join', 'Katıl');
    case 'request':
      return pickText('Ask to join', 'Katılma isteği gönder');
    case 'accept':
      return pickText('Accept invitation', 'Daveti kabul et');
    case 'decline':
      return pickText('Decline', 'Reddet');
    case 'withdraw':
      return pickText('Withdraw request', 'İsteği geri çek');
    case 'leave':
      return pickText('Leave', 'Ayrıl');
    case 'mute':
      return pickText('Turn notifications off', 'Bildirimleri kapat');
    default:
      return pickText('Turn notifications on', 'Bildirimleri aç');
  }
}

const requestSent = () => pickText('Your request went to the moderators.', 'İsteğin yöneticilere gitti.');

/** The status line after an action, from the membership the site answered. */
export function resultText(action: PageAction, answered: Pick<Membership, 'state'> | null): string {
  switch (action) {
    case 'join':
    case 'accept':
      return answered?.state === 'istek' ? requestSent() : pickText('Welcome to the community.', 'Aramıza hoş geldin.');
    case 'request':
      return requestSent();
    case 'withdraw':
      return pickText('Your request was withdrawn.', 'İsteğin geri çekildi.');
    case 'decline':
      return pickText('Invitation declined.', 'Davet reddedildi.');
    case 'leave':
      return pickText('You left the community.', 'Topluluktan ayrıldın.');
    case 'mute':
      return pickText('Notifications from this community are off.', 'Bu topluluğun bildirimleri kapandı.');
    default:
      return pickText('Notifications from this community are on.', 'Bu topluluğun bildirimleri açıldı.');
  }
}

/** After leaving or declining a secret community the page cannot be seen: back to the list. */
export const leavesPage = (action: PageAction, visibility: string): boolean => (action === 'leave' || action === 'decline') && visibility === 'gizli';

/** The header's tag of the user's standing, with its tone; null for no tag. */
export function standingOf(relation: Relation): { text: string; tone: 'info' | null } | null {
  switch (relation) {
    case 'owner':
      return { text: pickText('You founded this community', 'Bu topluluğu sen kurdun'), tone: null };
    case 'moderator':
      return { text: pickText('You moderate this community', 'Bu toplulukta yöneticisin'), tone: null };
    case 'member':
      return { text: pickText('You are a member', 'Üyesin'), tone: null };
    case 'invited':
      return { text: pickText('You are invited', 'Davetlisin'), tone: 'info' };
    case 'pending':
      return { text: pickText('Your request is with the moderators', 'İsteğin yöneticilerde'), tone: 'info' };
    default:
      return null;
  }
}

export function leaveDialogText(visibility: string): string {
  if (visibility === 'gizli') {
    return pickText(
      'This community is secret: after leaving you will not see it until someone invites you again.',
      'Bu topluluk gizli: ayrıldıktan sonra biri seni yeniden davet edene kadar onu göremezsin.',
    );
  }
  if (visibility === 'onayli') return pickText('To come back you will need to ask again and wait for approval.', 'Geri dönmek için yeniden istek gönderip onay beklemen gerekir.');
  return pickText('You can join again at any time.', 'İstediğin zaman yeniden katılabilirsin.');
}
