// The loaders and the writer of the discussion blocks: the site's public pages (read without a
// session) for the site-wide list and the skill comments, the community topic commands for a
// community's list, and the signed-in writing commands.
import { desktopApi } from '../../ipc/desktop-api';
import type { CommunityTopic, PublicComment, PublicTopic, TopicReply } from '../../ipc/discussion-types';
import {
  siteCommentCreate,
  siteCommunityReplies,
  siteCommunityTopic,
  siteCommunityTopics,
  siteTopicCreate,
  siteVote,
} from '../../ipc/site';
import type { CommentsLoad, DiscussionWriter, ListLoad, OneLoad, ReplyRow, TopicView } from './discussion-model';

const count = (value: unknown) => (typeof value === 'number' && Number.isFinite(value) ? Math.max(0, value) : 0);
const text = (value: unknown) => (typeof value === 'string' ? value : '');

type TopicFields = Pick<PublicTopic, 'id' | 'title' | 'body' | 'channel' | 'at' | 'replies' | 'votes' | 'locked'> & {
  author: { id: string | null; name: string | null; staff: boolean } | null;
};

function topicView(topic: TopicFields, voted: boolean, pinned: boolean): TopicView {
  return {
    id: topic.id,
    title: text(topic.title),
    body: text(topic.body),
    channel: text(topic.channel),
    author: { name: text(topic.author?.name), id: topic.author?.id ?? null, staff: topic.author?.staff === true },
    at: text(topic.at),
    replies: count(topic.replies),
    votes: count(topic.votes),
    locked: topic.locked === true,
    voted,
    pinned,
  };
}

export function toTopicView(topic: CommunityTopic): TopicView {
  return topicView(topic, topic.voted === true, topic.pinned === true);
}

/** A topic of the public list: not voted and not pinned, as the public record tells neither. */
export function publicTopicView(topic: PublicTopic): TopicView {
  return topicView(topic, false, false);
}

export function publicCommentRow(comment: PublicComment): ReplyRow {
  return {
    id: comment.id,
    name: text(comment.name),
    text: text(comment.text),
    at: text(comment.at),
    votes: count(comment.votes),
    voted: comment.voted === true,
    staff: comment.staff === true,
    kind: text(comment.kind),
    skill: comment.skill ?? null,
  };
}

export function topicReplyRow(reply: TopicReply, topic: string): ReplyRow {
  return {
    id: reply.id,
    skill: `konu:${topic}`,
    name: text(reply.name),
    text: text(reply.text),
    kind: text(reply.kind),
    at: text(reply.at),
    votes: count(reply.votes),
    voted: reply.voted === true,
    staff: reply.staff === true,
  };
}

/** The site-wide list: the public topic pages. */
export const publicTopicLoad: ListLoad = async (query) => {
  const page = await desktopApi.community({ search: query.search, channel: query.channel, page: query.page });
  return { items: page.items.map(publicTopicView), more: page.more === true };
};

/** A topic's replies, or without a topic the latest skill comments, from the public pages. */
export const publicCommentsLoad: CommentsLoad = async (topic) => {
  const page = await desktopApi.communityComments(topic);
  return page.comments.map(publicCommentRow);
};

/** One topic through the signed-in command; nothing when it cannot be read or has no author. */
export const loadOneTopic: OneLoad = async (id) => {
  try {
    const topic = await siteCommunityTopic(id);
    if (!topic?.author || (text(topic.author.name) === '' && !topic.author.id)) return null;
    return toTopicView(topic);
  } catch {
    return null;
  }
};

export interface CommunityLoaders {
  load: ListLoad;
  loadComments: CommentsLoad;
  loadOne: OneLoad;
}

/** The loaders of a community's topic list. */
export function communityLoaders(community: string): CommunityLoaders {
  return {
    load: async (query) => {
      const page = await siteCommunityTopics(community, { search: query.search, page: query.page });
      return { items: page.items.map(toTopicView), more: page.more === true };
    },
    loadComments: async (topic) => {
      if (topic === null) return [];
      const replies = await siteCommunityReplies(topic);
      return replies.map((reply) => topicReplyRow(reply, topic));
    },
    loadOne: loadOneTopic,
  };
}

/** The default writer: the site's signed-in writing commands. */
export const siteDiscussionWriter: DiscussionWriter = {
  createTopic: (topic) => siteTopicCreate({ ...topic }),
  comment: (comment) => siteCommentCreate({ ...comment }),
  vote: (kind, id) => siteVote(kind, id),
};
