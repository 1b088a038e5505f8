// The answers of the official community's content commands: the news pages, the staff's picks,
// the publishers directory and the follow state. Absent values come as null.

export interface NewsAuthor {
  id: string | null;
  name: string;
  handle: string | null;
  mate: string | null;
  avatar: string | null;
  verified: boolean;
  staff: boolean;
}

export interface NewsProduct {
  id: string | null;
  title: string;
  /** Site credits. */
  price: number | null;
}

export interface NewsBench {
  /** "olcum": the measurement is complete. */
  state: string;
  before: number | null;
  after: number | null;
}

export interface NewsItem {
  kind: string;
  id: string;
  /** Milliseconds since 1970. */
  at: number;
  slug: string | null;
  title: string | null;
  description: string | null;
  category: string | null;
  repo: string | null;
  stars: number | null;
  price: number | null;
  agents: string[];
  power: number | null;
  postType: string | null;
  body: string | null;
  likes: number;
  replies: number;
  product: NewsProduct | null;
  author: NewsAuthor | null;
  tier: string | null;
  skill: string | null;
  version: string | null;
  note: string | null;
  bench: NewsBench | null;
  name: string | null;
  about: string | null;
  avatar: string | null;
  cover: string | null;
  members: number | null;
  visibility: string | null;
}

export interface NewsPage {
  items: NewsItem[];
  next: number | null;
}

export interface PickCard {
  id: string | null;
  slug: string | null;
  recordType: string | null;
  title: string | null;
  description: string | null;
  summary: string | null;
  category: string | null;
  repo: string | null;
  stars: number | null;
  price: number | null;
  kind: string | null;
  owner: string | null;
  agents: string[];
  power: number | null;
}

export interface Pick {
  /** The typed key: "p:", "k:", "u:" or "b:" and the item's id. */
  skill: string;
  kind: string;
  /** Turkish. */
  note: string | null;
  noteEn: string | null;
  by: string | null;
  card: PickCard;
}

export interface Publisher {
  id: string;
  name: string;
  handle: string | null;
  mate: string | null;
  avatar: string | null;
  tier: number;
  partner: boolean;
  followers: number;
  products: number;
  repos: number;
  url: string | null;
  /** Milliseconds since 1970. */
  since: number | null;
  community: string | null;
  staff: boolean;
}

export interface PublisherCounts {
  all: number;
  partner: number;
  approved: number;
}

export interface PublisherPage {
  items: Publisher[];
  next: number | null;
  counts: PublisherCounts | null;
}

export interface FollowState {
  following: string[];
  me: string | null;
}

export interface FollowResult {
  following: boolean;
  followers: number;
}
