// What the discussion blocks show and hand around: a topic's view, a reply's row, a reply sent
// in this visit, a vote entry, the list query and the writer that posts to the site.
import type { Created, VoteResult } from '../../ipc/discussion-types';

export interface TopicView {
  id: string;
  title: string;
  body: string;
  channel: string;
  author: { name: string; id: string | null; staff: boolean };
  at: string;
  replies: number;
  votes: number;
  locked: boolean;
  voted: boolean;
  pinned: boolean;
}

export interface TopicPageView {
  items: TopicView[];
  more: boolean;
}

export interface ReplyRow {
  id: string;
  name: string;
  text: string;
  at: string;
  votes: number;
  voted: boolean;
  staff: boolean;
  kind?: string;
  /** What the comment is on, as the site writes it: "konu:{topic id}", a skill id; null for none. */
  skill?: string | null;
}

export type LocalReplyState = 'sending' | 'sent';

export interface LocalReply {
  id: string;
  text: string;
  at: string;
  name: string;
  state: LocalReplyState;
}

export interface VoteEntry {
  voted: boolean;
  votes: number;
  pending: boolean;
  base: { voted: boolean; votes: number };
}

export type VoteKind = 'topic' | 'comment';

export interface ListQuery {
  search: string;
  channel: string;
  page: number;
}

export const DEFAULT_QUERY: ListQuery = { search: '', channel: '', page: 1 };

export interface NewTopic {
  channel: string;
  title: string;
  body: string;
}

export interface NewComment {
  target: string;
  text: string;
  kind?: string | null;
  parent?: string | null;
}

/** Where the blocks post: the site's signed-in commands by default. */
export interface DiscussionWriter {
  createTopic: (topic: NewTopic) => Promise<Created>;
  comment: (comment: NewComment) => Promise<Created>;
  vote: (kind: VoteKind, id: string) => Promise<VoteResult>;
}

export interface ReportTarget {
  kind: 'konu' | 'yorum' | 'topluluk' | string;
  id: string;
  label: string;
}

/** What the blocks of one view share: votes, replies sent in this visit and the sender. */
export interface DiscussionShared {
  votes: Readonly<Record<string, VoteEntry>>;
  vote: (kind: VoteKind, id: string, current: { voted: boolean; votes: number }) => void;
  local: Readonly<Record<string, readonly LocalReply[]>>;
  send: (key: string, target: { target: string; kind?: string | null; parent?: string | null }, text: string) => Promise<void>;
  onSignIn?: () => void;
  onReport?: (target: ReportTarget) => void;
}

export type DiscussionNotice = 'signin' | 'verify' | null;

export type ListLoad = (query: ListQuery) => Promise<TopicPageView>;
export type CommentsLoad = (topic: string | null) => Promise<ReplyRow[]>;
export type OneLoad = (id: string) => Promise<TopicView | null>;
