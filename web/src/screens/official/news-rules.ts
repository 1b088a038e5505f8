// The rules of the official news feed: merging pages, the kind filter, grouping the new skills
// and MCP servers of one clock hour, the group headings and the "You were here" separator.
import { pickText } from '../../i18n/text';
import type { NewsItem } from '../../ipc/official-types';
import { contentActionTarget } from '../../shell/links/content-target';
import type { ContentTarget } from '../../shell/links/content-actions';

export const NEWS_REFRESH_MS = 60_000;
export const NEWS_HOUR_MS = 3_600_000;
export const NEWS_PAGE_LIMIT = 5;
export const NEWS_GROUP_SHOWN = 3;
export const NEWS_TEAM_SHOWN = 6;
export const NEWS_SEEN_KEY = 'zuv.news.seen';

export type NewsFilter = 'duyuru' | 'paket' | 'skill' | 'mcp' | 'yayinci' | 'topluluk';

export interface NewsGroup {
  key: string;
  /** The first item's time. */
  at: number;
  items: NewsItem[];
}

export const newsKey = (item: Pick<NewsItem, 'kind' | 'id'>): string => `${item.kind}:${item.id}`;

/** The open target of a news item. */
export const newsTarget = (item: NewsItem): ContentTarget | null => contentActionTarget(item);

/** The current items, then the added ones not yet present (first wins), newest first. */
export function mergeNewsItems(current: readonly NewsItem[], added: readonly NewsItem[]): NewsItem[] {
  const seen = new Set<string>();
  const merged: NewsItem[] = [];
  for (const item of [...current, ...added]) {
    const key = newsKey(item);
    if (seen.has(key)) continue;
    seen.add(key);
    merged.push(item);
  }
  // Array.prototype.sort is stable: items of the same time keep their order.
  return merged.sort((a, b) => b.at - a.at);
}

/** The filter chip a kind falls under. */
export function newsFilterGroup(kind: string): string {
  return kind === 'urun' || kind === 'surum' || kind === 'repo' || kind === 'guncelleme' ? 'yayinci' : kind;
}

export function filterNewsItems(items: readonly NewsItem[], filter: NewsFilter | null, blocked: ReadonlySet<string>): NewsItem[] {
  return items.filter((item) => {
    const author = item.author?.id;
    if (author && blocked.has(author)) return false;
    return filter === null || newsFilterGroup(item.kind) === filter;
  });
}

/** Skills (or MCP servers) of one whole UTC hour form one group; every other item its own. */
export function groupNewsItems(items: readonly NewsItem[]): NewsGroup[] {
  const groups: NewsGroup[] = [];
  const byKey = new Map<string, NewsGroup>();
  for (const item of items) {
    const key = item.kind === 'skill' || item.kind === 'mcp' ? `${item.kind}@${Math.floor(item.at / NEWS_HOUR_MS)}` : newsKey(item);
    const known = byKey.get(key);
    if (known) {
      known.items.push(item);
      continue;
    }
    const group = { key, at: item.at, items: [item] };
    byKey.set(key, group);
    groups.push(group);
  }
  return groups;
}

/** The index of the group after which "You were here" goes, or null. */
export function seenSeparatorIndex(groups: readonly Pick<NewsGroup, 'at'>[], marker: number | null): number | null {
  if (marker === null) return null;
  let last = -1;
  groups.forEach((group, index) => {
    if (group.at > marker) last = index;
  });
  return last >= 0 && last < groups.length - 1 ? last : null;
}

export interface NewsHeading {
  /** The author shown before the heading's words, when any. */
  leading: NewsItem['author'];
  staff: boolean;
  verified: boolean;
  what: string;
  /** "Added by {name}", for a repo or update added by an unverified person. */
  addedBy: string | null;
}

const POST_WHAT: Readonly<Record<string, readonly [string, string]>> = {
  guncelleme: ['Update', 'Güncelleme'],
  surum: ['New version', 'Yeni sürüm'],
  duyuru: ['Announcement', 'Duyuru'],
  ipucu: ['Tip', 'İpucu'],
};

const KIND_WHAT: Readonly<Record<string, readonly [string, string]>> = {
  paket: ['New bundle', 'Yeni paket'],
  urun: ['New paid skill', 'Yeni ürün'],
  surum: ['New version', 'Yeni sürüm'],
  repo: ['New repo', 'Yeni repo'],
  guncelleme: ['Update', 'Güncelleme'],
  topluluk: ['New community', 'Yeni topluluk'],
};

function headingWhat(item: NewsItem, size: number): string {
  switch (item.kind) {
    case 'duyuru': {
      const [english, turkish] = (item.postType && Object.hasOwn(POST_WHAT, item.postType) ? POST_WHAT[item.postType] : undefined) ?? ['Announcement', 'Duyuru'];
      return pickText(english, turkish);
    }
    case 'skill':
      return size > 1 ? pickText(`${size} new skills`, `${size} yeni skill`) : pickText('New skill', 'Yeni skill');
    case 'mcp':
      return size > 1 ? pickText(`${size} new MCP servers`, `${size} yeni MCP`) : pickText('New MCP server', 'Yeni MCP');
    default: {
      const pair = Object.hasOwn(KIND_WHAT, item.kind) ? KIND_WHAT[item.kind] : undefined;
      return pair ? pickText(pair[0], pair[1]) : '';
    }
  }
}

export function newsGroupHeading(lead: NewsItem, size: number): NewsHeading {
  const author = lead.author;
  const addedByMode = (lead.kind === 'repo' || lead.kind === 'guncelleme') && author !== null && !author.verified;
  const leads = author !== null && !addedByMode && lead.kind !== 'skill' && lead.kind !== 'mcp';
  return {
    leading: leads ? author : null,
    staff: leads && (lead.kind === 'duyuru' || author?.staff === true),
    verified: leads && lead.kind !== 'duyuru' && author?.verified === true,
    what: headingWhat(lead, size),
    addedBy: addedByMode ? `${pickText('Added by', 'Ekleyen')} ${author?.name ?? ''}` : null,
  };
}

/** The stored marker, or null when it is missing, unreadable or zero. */
export function readSeenMarker(storage: Pick<Storage, 'getItem'> | null = safeStorage()): number | null {
  try {
    const text = storage?.getItem(NEWS_SEEN_KEY) ?? null;
    if (text === null || !/^\d+$/.test(text.trim())) return null;
    const value = Number(text.trim());
    return Number.isSafeInteger(value) && value > 0 ? value : null;
  } catch {
    return null;
  }
}

export function writeSeenMarker(at: number, storage: Pick<Storage, 'setItem'> | null = safeStorage()): void {
  try {
    storage?.setItem(NEWS_SEEN_KEY, String(at));
  } catch {
    // A full or closed storage only costs the separator of the next visit.
  }
}

function safeStorage(): Storage | null {
  try {
    return globalThis.localStorage ?? null;
  } catch {
    return null;
  }
}
