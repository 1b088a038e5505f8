// What the community management commands answer: the management page, a page of a people list
// and the result of a member action.

/** An open offer of the community's ownership: who it is offered to and when it lapses (ms). */
export interface ManageTransfer {
  to: string;
  until: number;
}

export interface ManagePage {
  transfer: ManageTransfer | null;
}

/** One person of a management list. */
export interface ManagedMember {
  id: string;
  name: string;
  handle: string | null;
  mate: string | null;
  avatar: string | null;
  /** "sahip", "yonetici", else a plain member. */
  role: string | null;
  /** "uye", "istek", "davet" or "yasakli". */
  state: string | null;
  joinedAt: number | null;
  perms: number | null;
  staff: boolean;
}

export interface ManagedMemberPage {
  items: ManagedMember[];
  next: string | null;
}

export interface MemberResult {
  state: string | null;
  role: string | null;
  perms: number | null;
  transfer: ManageTransfer | null;
}

export type PeopleList = 'uye' | 'istek' | 'davet' | 'yasakli';

/** What one member action asks of the site. */
export type MemberAction =
  | { action: 'accept' | 'decline' | 'unban' | 'remove' | 'ban' | 'invite'; user: string }
  | { action: 'role'; user: string; role: 'moderator' | 'member' }
  | { action: 'perms'; user: string; perms: number }
  | { action: 'transfer'; user: string }
  | { action: 'transferAccept' | 'transferCancel' };

/** What a moderator does to a community topic. */
export type TopicModeration = 'pin' | 'lock' | 'delete';
