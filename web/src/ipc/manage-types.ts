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

/** A topic after a moderation the site accepted: the action and the flags the topic has now
 *  (the site answers nothing; pin and lock switch their flag). */
export interface TopicModerated {
  action: TopicModeration;
  pinned: boolean;
  locked: boolean;
}

/** A person in the moderation log. */
export interface AuditPerson {
  id: string;
  name: string;
  handle: string | null;
  staff: boolean;
}

export interface AuditEntry {
  id: number;
  actor: AuditPerson | null;
  action: string;
  target: string | null;
  targetUser: AuditPerson | null;
  detail: string | null;
  at: number;
}

export interface AuditPage {
  items: AuditEntry[];
  next: string | null;
}

/** The counters of one day or a period; views and visitors below 5 arrive negative. */
export interface InsightTotals {
  views: number;
  visitors: number;
  joins: number;
  leaves: number;
  requests: number;
  topics: number;
  replies: number;
  votes: number;
  messages: number;
}

export interface InsightDay extends InsightTotals {
  day: string;
}

export interface InsightTopic {
  id: string;
  title: string;
  replies: number;
  votes: number;
  solved: boolean;
  at: number | null;
}

export interface InsightMember {
  id: string;
  name: string;
  handle: string | null;
  mate: string | null;
  avatar: string | null;
  staff: boolean;
  topics: number;
  replies: number;
  messages: number;
}

export interface Insights {
  days: InsightDay[];
  totals: InsightTotals;
  previous: InsightTotals & { days: InsightDay[] };
  tabs: Record<string, number>;
  sources: Record<string, number>;
  clicks: Record<string, number>;
  heat: number[][];
  topTopics: InsightTopic[];
  topMembers: InsightMember[];
  members: number;
  since: number;
}
