// A profile's recent activity as one list, newest first across its topics, comments and update
// posts; entries without a time come last, in their lists' order.
import { SITE_URL } from '../../../config/build-settings';
import type { ProfileActivity } from '../../../ipc/people-types';
import { productPageUrl } from '../../../shell/links/product-page-url';

export interface ActivityRow {
  key: string;
  kind: 'topic' | 'comment' | 'post';
  text: string;
  at: number | null;
  /** The site address the row opens, when it has one. */
  link: string | null;
}

function topicLink(id: string, community: string | null): string {
  const topic = encodeURIComponent(id);
  return community ? `${SITE_URL}/c/${encodeURIComponent(community)}?topic=${topic}` : `${SITE_URL}/community?topic=${topic}`;
}

/** Where a comment stands: "konu:<topic>", "urun:<product>", a skill; update posts open nothing. */
function commentLink(skill: string, community: string | null): string | null {
  if (skill.startsWith('konu:')) return skill.length > 5 ? topicLink(skill.slice(5), community) : null;
  if (skill.startsWith('urun:')) return skill.length > 5 ? productPageUrl(skill.slice(5)) : null;
  if (skill.startsWith('post:') || skill === '') return null;
  return `${SITE_URL}/k/${encodeURIComponent(skill)}`;
}

export function activityRows(activity: ProfileActivity | null): ActivityRow[] {
  if (!activity) return [];
  const rows: ActivityRow[] = [
    ...activity.topics.map((topic): ActivityRow => ({ key: `t:${topic.id}`, kind: 'topic', text: topic.title, at: topic.at, link: topicLink(topic.id, topic.community) })),
    ...activity.comments.map((comment): ActivityRow => ({ key: `c:${comment.id}`, kind: 'comment', text: comment.text, at: comment.at, link: commentLink(comment.skill, comment.community) })),
    ...activity.posts.map((post): ActivityRow => ({ key: `p:${post.id}`, kind: 'post', text: post.body, at: post.at, link: null })),
  ];
  // A stable sort keeps the lists' order among equal times and among rows without one.
  return rows.sort((a, b) => (b.at ?? Number.NEGATIVE_INFINITY) - (a.at ?? Number.NEGATIVE_INFINITY) || 0);
}
