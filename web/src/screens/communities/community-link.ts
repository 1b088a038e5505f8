// The community links of the site: the directory ("/c"), one community ("/c/" and its slug,
// with a topic or a tab) and a forum topic ("/community?topic=…", "/topluluk?konu=…").
import { firstFragmentPart, siteLinkUrl, trimmedPath } from '../../shell/links/site-link-url';

export type CommunityTab = 'topics' | 'chat' | 'members' | 'about' | 'news' | 'picks' | 'publishers' | 'updates';

export type CommunityLinkRoute =
  | { kind: 'directory' }
  | { kind: 'community'; slug: string; topic?: string; tab?: CommunityTab }
  | { kind: 'forum-topic'; id: string };

const COMMUNITY_KEY = /^[A-Za-z0-9_-]{1,120}$/;

/** The site's words for the sections of a community page, as links write them. */
const TAB_WORDS: Readonly<Record<string, CommunityTab>> = {
  konular: 'topics',
  topics: 'topics',
  sohbet: 'chat',
  chat: 'chat',
  uyeler: 'members',
  members: 'members',
  hakkinda: 'about',
  about: 'about',
  yenilikler: 'news',
  onerilenler: 'picks',
  yayincilar: 'publishers',
  guncellemeler: 'updates',
};

function communityKey(value: string | null): string | null {
  return value !== null && COMMUNITY_KEY.test(value) ? value : null;
}

function decoded(segment: string): string | null {
  try {
    return decodeURIComponent(segment);
  } catch {
    return null;
  }
}

export function parseCommunityLink(text: string): CommunityLinkRoute | null {
  const url = siteLinkUrl(text);
  if (!url) return null;
  const path = trimmedPath(url);
  if (path === '/c') return { kind: 'directory' };
  const community = /^\/c\/([^/]+)$/.exec(path);
  if (community) {
    const slug = communityKey(decoded(community[1] ?? '')?.toLowerCase() ?? null);
    if (slug === null) return null;
    const topic = communityKey(url.searchParams.get('topic'));
    if (topic !== null) return { kind: 'community', slug, topic, tab: 'topics' };
    const word = firstFragmentPart(url);
    const tab = Object.hasOwn(TAB_WORDS, word) ? TAB_WORDS[word] : undefined;
    return tab ? { kind: 'community', slug, tab } : { kind: 'community', slug };
  }
  const key = path === '/community' || path === '/community.html' ? 'topic' : path === '/topluluk' || path === '/topluluk.html' ? 'konu' : null;
  if (key === null) return null;
  const id = communityKey(url.searchParams.get(key));
  return id === null ? null : { kind: 'forum-topic', id };
}
