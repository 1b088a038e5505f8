// The records of the people commands as the program answers them. Times are milliseconds since
// 1970 (UTC); optional values arrive as null.

/** One person of the people lists (the directory's cards and the search's hits). */
export interface PersonCard {
  id: string | null;
  /** The profile key: a user id or a handle; never empty. */
  key: string;
  name: string;
  mate: string | null;
  motto: string | null;
  /** 0 none, 1 publisher, 2 verified developer, 3 verified partner. */
  tier: number;
  followers: number;
  staff: boolean;
  /** How many skills the person shares with the signed-in user (directory only). */
  common: number | null;
  /** One skill in common (directory only). */
  skill: string | null;
}

export type PeopleView = 'all' | 'active' | 'similar';

export interface PeoplePage {
  items: PersonCard[];
  next: string | null;
}

export interface PeopleSearchPage {
  items: PersonCard[];
  suggest: boolean;
}

/** The viewer's standing with a person: "none", "out", "in" or "on", and their own block. */
export interface Relation {
  state: string;
  /** "engel" (blocked) or "sessiz" (muted), or null. */
  mine: string | null;
}

export interface ProfileCan {
  connect: boolean;
  message: boolean;
}

export interface Feat {
  key: string;
  at: number | null;
}

export interface ProfileProduct {
  id: string;
  title: string;
  summary: string;
  price: number;
  category: string | null;
  agents: string[];
}

export interface ProfilePick {
  skill: string;
  /** "zuv-live:" and the slug, when the pick has one. */
  localId: string | null;
  title: string | null;
  kind: string | null;
  description: string | null;
  stars: number | null;
  price: number | null;
  agents: string[];
}

export interface ProfileCommunity {
  id: string;
  slug: string;
  name: string;
  avatar: string | null;
  role: string | null;
}

export interface ActivityTopic {
  id: string;
  title: string;
  replies: number;
  at: number | null;
  community: string | null;
}

export interface ActivityComment {
  id: string;
  /** "konu:<topic>", "urun:<product>", "post:…", or a skill. */
  skill: string;
  text: string;
  at: number | null;
  community: string | null;
}

export interface ActivityPost {
  id: string;
  body: string;
  at: number | null;
}

export interface ProfileActivity {
  topics: ActivityTopic[];
  comments: ActivityComment[];
  posts: ActivityPost[];
}

export interface Profile {
  id: string;
  name: string;
  handle: string | null;
  since: number | null;
  motto: string;
  bio: string;
  links: string[];
  agents: string[];
  /** Site paths of the pictures, read through the picture cache. */
  avatar: string | null;
  cover: string | null;
  mate: string | null;
  chosenMate: boolean;
  open: boolean;
  publisher: boolean;
  verified: boolean;
  staff: boolean;
  me: boolean;
  feats: Feat[];
  products: ProfileProduct[];
  repos: string[];
  picks: ProfilePick[];
  activity: ProfileActivity | null;
  communities: ProfileCommunity[];
  connections: number;
  rel: Relation | null;
  can: ProfileCan | null;
}

/** The own profile's texts as the edit sends them; the program checks and trims each. */
export interface ProfileEdit {
  motto: string;
  bio: string;
  links: string[];
  agents: string[];
  /** The companion agent's id; null asks for the automatic choice. */
  mate: string | null;
}

/** The two pictures of a profile. */
export type PictureKind = 'avatar' | 'cover';

export type ConnectAction = 'request' | 'cancel' | 'accept' | 'decline' | 'remove';

export interface ConnectionResult {
  state: string;
}

export type BlockKind = 'engel' | 'sessiz';

export interface BlockResult {
  kind: string | null;
}

export interface Blocked {
  id: string;
  name: string;
  handle: string | null;
  kind: string;
  at: number | null;
}

export interface BlockPage {
  items: Blocked[];
  next: string | null;
}

/** The signed-in user's privacy and notification settings, as the site keeps them. */
export interface Settings {
  profile_public: number;
  discoverable: number;
  allow_connect: number;
  allow_message: number;
  show_activity: number;
  notify_app: number;
  notify_mail: number;
  mail_news: number;
  verified: boolean;
  publisher: boolean;
}

export type ConnectionList = 'on' | 'in' | 'out';

/** One person of a connection list. */
export interface Connection {
  id: string;
  name: string;
  handle: string | null;
  mate: string | null;
  staff: boolean;
  at: number | null;
}

export interface ConnectionPage {
  items: Connection[];
  next: string | null;
}
