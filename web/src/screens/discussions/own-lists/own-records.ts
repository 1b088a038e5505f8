// The signed-in user's own topics and comments as the program answers them, and the views the
// account page draws from them: newest first (unreadable times last, in the order received) and
// the own topics by id.
import type { CommunityTopic, TopicAuthor } from '../../../ipc/discussion-types';

/** A topic the user opened: a community topic's record without its community marks. */
export type OwnTopic = Omit<CommunityTopic, 'pinned' | 'community' | 'author'> & { author: Pick<TopicAuthor, 'id' | 'name'> };

export type CommentPlaceKind = 'topic' | 'product' | 'skill';

export interface OwnComment {
  id: string;
  place: { kind: CommentPlaceKind | string; id: string };
  target: string;
  parent: string | null;
  kind: string;
  text: string;
  at: string;
  author: string;
  product: string | null;
  votes: number;
  voted: boolean;
}

/** Numbers below this are seconds since 1970; from it on, milliseconds. */
const MILLISECONDS_FROM = 1e12;

/** A time in milliseconds: a number of seconds or milliseconds, or an ISO 8601 text; null when it cannot be read. */
export function readTime(value: unknown): number | null {
  if (typeof value === 'number') {
    if (!Number.isFinite(value)) return null;
    return value < MILLISECONDS_FROM ? value * 1000 : value;
  }
  if (typeof value !== 'string' || value.trim() === '') return null;
  const parsed = Date.parse(value);
  return Number.isFinite(parsed) ? parsed : null;
}

/** The entries newest first by `at`; those whose time cannot be read follow, in the order given. */
export function newestFirst<T extends { at: unknown }>(entries: readonly T[]): T[] {
  const dated: { entry: T; time: number }[] = [];
  const undated: T[] = [];
  for (const entry of entries) {
    const time = readTime(entry.at);
    if (time === null) undated.push(entry);
    else dated.push({ entry, time });
  }
  dated.sort((a, b) => b.time - a.time);
  return [...dated.map((each) => each.entry), ...undated];
}

export function topicsById(topics: readonly OwnTopic[]): ReadonlyMap<string, OwnTopic> {
  return new Map(topics.map((topic) => [topic.id, topic]));
}
