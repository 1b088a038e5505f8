// The actions a people list offers on one entry, and the member action each one sends.
import type { ManagedMember, MemberAction } from '../../ipc/manage-types';
import type { Capabilities } from './permissions';

export type EntryAction = 'accept' | 'decline' | 'withdraw' | 'unban' | 'promote' | 'demote' | 'remove' | 'ban';

/** The actions that sit as buttons on the row; the others go into the row's menu. */
export const ROW_BUTTONS: ReadonlySet<EntryAction> = new Set(['accept', 'decline', 'withdraw', 'unban']);
/** The actions that ask first. */
export const ASKS_FIRST: ReadonlySet<EntryAction> = new Set(['demote', 'remove', 'ban']);

export function entryActionsOf(entry: Pick<ManagedMember, 'id' | 'state' | 'role'>, caps: Capabilities, viewerId: string | null): EntryAction[] {
  switch (entry.state) {
    case 'istek':
      return caps.requests ? ['accept', 'decline'] : [];
    case 'davet':
      return caps.requests ? ['withdraw'] : [];
    case 'yasakli':
      return caps.members ? ['unban'] : [];
    case 'uye':
      break;
    default:
      return [];
  }
  if (entry.id === viewerId || entry.role === 'sahip') return [];
  const moderator = entry.role === 'yonetici';
  if (moderator && !caps.owner) return [];
  const actions: EntryAction[] = [];
  if (caps.owner) actions.push(moderator ? 'demote' : 'promote');
  if (caps.members) actions.push('remove', 'ban');
  return actions;
}

export function memberActionOf(action: EntryAction, user: string): MemberAction {
  switch (action) {
    case 'withdraw':
      return { action: 'decline', user };
    case 'promote':
      return { action: 'role', user, role: 'moderator' };
    case 'demote':
      return { action: 'role', user, role: 'member' };
    default:
      return { action, user };
  }
}
