// The community commands as the screens call them: every call goes through `siteCall`, and an
// absent optional value is sent as null.
import type { CommunityList, MembershipAction, MyCommunityList, NewCommunity } from '../../ipc/community-types';
import { siteCall } from '../../ipc/site-call';

const orNull = (text: string | null | undefined): string | null => (text === undefined || text === null || text === '' ? null : text);

export interface DirectoryQuery {
  q: string;
  category: string;
  newest: boolean;
}

export function loadDirectory(query: DirectoryQuery, before: string | null): Promise<CommunityList> {
  return siteCall('site_communities', { q: orNull(query.q), category: orNull(query.category), newest: query.newest, before });
}

export function loadMyCommunities(list: MyCommunityList, before: string | null): Promise<CommunityList> {
  return siteCall('site_communities_mine', { list, before });
}

export const loadCommunity = (id: string) => siteCall('site_community', { id });

export const loadOfficialCommunity = () => siteCall('site_community_official');

/** An empty description goes as an empty text; an absent one, and no field, as null. */
export function createCommunity(community: NewCommunity) {
  return siteCall('site_community_create', {
    community: { ...community, about: community.about ?? null, category: orNull(community.category) },
  });
}

export const changeMembership = (id: string, action: MembershipAction) => siteCall('site_community_membership', { id, action });

export const loadMembers = (id: string, before: string | null) => siteCall('site_community_members', { id, before });

export const loadChat = (id: string, after: number | null, before: number | null) => siteCall('site_community_chat', { id, after, before });

export const sendChat = (id: string, text: string) => siteCall('site_community_chat_send', { id, text });

export const markChatRead = (id: string, last: number) => siteCall('site_community_chat_read', { id, last });

export const deleteChatMessage = (id: string, message: number) => siteCall('site_community_chat_delete', { id, message });

export function reportChatMessage(id: string, message: number, reason: string, note: string | null) {
  return siteCall('site_community_chat_report', { id, message, reason, note: orNull(note) });
}

export function reportCommunityTarget(kind: string, id: string, reason: string, note: string | null) {
  return siteCall('site_community_report', { kind, id, reason, note: orNull(note) });
}

export const loadCommunityBadges = (id: string) => siteCall('site_community_badges', { id });

export const loadMyBadges = (id: string) => siteCall('site_community_my_badges', { id });

export const loadPersonBadges = (user: string | null) => siteCall('site_badges', { user: orNull(user) });
