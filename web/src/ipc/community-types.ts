// The records of the community commands as the program answers them. Times are milliseconds
// since 1970 (UTC); optional values arrive as null.

/** The signed-in user's relation to a community: "uye" member, "davet" invited, "istek" asked. */
export interface Membership {
  state: string | null;
  /** "sahip" founder, "yonetici" moderator; anything else a plain member (read with "uye"). */
  role: string | null;
  muted: boolean;
}

/** One community in a list. */
export interface CommunityCard {
  id: string;
  slug: string;
  name: string;
  about: string | null;
  /** Picture paths on the site, fetched through `site_community_media`. */
  avatar: string | null;
  cover: string | null;
  members: number;
  /** "acik", "onayli" or "gizli". */
  visibility: string;
  /** The community's field word. */
  category: string | null;
  /** "resmi" for an official community. */
  mark: string | null;
  me: Membership | null;
  /** The chat holds messages the user has not read. */
  unread: boolean;
}

export interface CommunityList {
  items: CommunityCard[];
  next: string | null;
}

/** The user's own lists: joined, invitations and requests. */
export type MyCommunityList = 'uye' | 'davet' | 'istek';

/** A person as the community records name one. */
export interface CommunityPerson {
  id: string;
  name: string;
  handle: string | null;
  mate: string | null;
  avatar: string | null;
  staff: boolean;
}

/** What the signed-in user may do in a community; `perms` is a bit set of moderator rights. */
export interface CommunityCan {
  post: boolean;
  chat: boolean;
  manage: boolean;
  join: boolean;
  request: boolean;
  owner: boolean;
  perms: number;
}

/** One community page. */
export interface CommunityDetail {
  id: string;
  slug: string;
  name: string;
  about: string | null;
  rules: string | null;
  avatar: string | null;
  cover: string | null;
  visibility: string;
  category: string | null;
  agents: string[];
  members: number;
  createdAt: number | null;
  mark: string | null;
  /** Seconds between two chat messages of one person; null or 0 when off. */
  slow: number | null;
  publisher: boolean;
  tabs: string[];
  owner: CommunityPerson | null;
  me: Membership | null;
  can: CommunityCan;
}

/** The argument of `site_community_membership`. */
export type MembershipAction =
  | { action: 'join' }
  | { action: 'request' }
  | { action: 'cancelRequest' }
  | { action: 'leave' }
  | { action: 'mute'; on: boolean };

export interface CommunityMember {
  id: string;
  name: string;
  handle: string | null;
  mate: string | null;
  avatar: string | null;
  role: string | null;
  state: string | null;
  joinedAt: number | null;
  staff: boolean;
  /** The keys of the member's badges in this community. */
  badges: string[];
}

export interface CommunityMemberPage {
  items: CommunityMember[];
  next: string | null;
}

export interface ChatMessage {
  id: number;
  text: string;
  /** The site's date-time text. */
  at: string;
  mine: boolean;
  sender: CommunityPerson | null;
}

export interface ChatPage {
  items: ChatMessage[];
  more: boolean;
  lastRead: number | null;
  slow: number | null;
  moderator: boolean;
}

/** The official community of the signed-in user. */
export interface OfficialCommunity {
  id: string;
  slug: string;
  name: string;
  about: string | null;
  avatar: string | null;
  cover: string | null;
  members: number;
}

/** The create dialog's fields as `site_community_create` takes them. */
export interface NewCommunity {
  name: string;
  slug: string;
  about: string | null;
  category: string | null;
  visibility: 'acik' | 'onayli' | 'gizli';
}

export interface CreatedCommunity {
  id: string;
  slug: string;
}

export interface CommunityBadge {
  key: string;
  at: number | null;
  years: number | null;
}

/** A badge's progress: [reached, target]. */
export type BadgeProgress = [reached: number, target: number];

export interface CommunityBadges {
  community: CommunityBadge[];
  progress: Record<string, BadgeProgress>;
  /** The ids of the community's chat stars. */
  stars: string[];
}

export interface MyBadges {
  mine: CommunityBadge[];
  progress: Record<string, BadgeProgress>;
}

/** A badge a person holds, with the community it was earned in. */
export interface PersonBadge {
  key: string;
  at: number | null;
  community: { slug: string; name: string };
}
