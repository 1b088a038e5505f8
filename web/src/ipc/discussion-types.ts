// The records of the discussion commands as the program answers them: community topics and
// their replies, the site's public topic and comment pages, a created record and a vote's result.
// Times are texts as the site writes them (ISO 8601, or a number of seconds or milliseconds).

export interface TopicAuthor {
  id: string | null;
  name: string;
  staff: boolean;
}

/** A topic of a community, or of the signed-in user's own lists. */
export interface CommunityTopic {
  id: string;
  channel: string;
  title: string;
  body: string;
  skill: string | null;
  replies: number;
  votes: number;
  voted: boolean;
  solved: string | null;
  locked: boolean;
  pinned: boolean;
  community: string | null;
  author: TopicAuthor;
  mine: boolean;
  at: string;
  last: string;
}

export interface CommunityTopicPage {
  items: CommunityTopic[];
  more: boolean;
}

/** A reply in a community topic. */
export interface TopicReply {
  id: string;
  parent: string | null;
  kind: string;
  text: string;
  at: string;
  name: string | null;
  votes: number;
  voted: boolean;
  staff: boolean;
}

/** The id the site gave a new topic or comment. */
export interface Created {
  id: string;
}

export interface VoteResult {
  voted: boolean;
  votes: number;
}

/** A topic of the site's public list: no vote of the user, maybe no author. */
export interface PublicTopic {
  id: string;
  title: string;
  body: string;
  channel: string;
  author: { id: string | null; name: string | null; staff: boolean } | null;
  at: string;
  replies: number;
  votes: number;
  locked: boolean;
}

export interface PublicTopicPage {
  items: PublicTopic[];
  more: boolean;
}

/** A comment of the site's public pages: on a skill, a product or a topic ("konu:{id}"). */
export interface PublicComment {
  id: string;
  skill: string | null;
  name: string | null;
  text: string;
  kind: string;
  at: string;
  votes: number;
  staff: boolean;
  voted?: boolean;
}

export interface PublicCommentPage {
  comments: PublicComment[];
}
