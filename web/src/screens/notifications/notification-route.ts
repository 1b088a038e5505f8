// Where a notification leads inside the application, decided from its kind and link alone
// (the program's own route is not used). A row whose target is null is shown but opens nothing.
import type { CommunityRoute } from '../../shell/frame/notification-routes';
import type { LinkParser } from '../../shell/frame/slot-contract';
import { siteLinkUrl } from '../../shell/links/site-link-url';
import { isKnownKind } from './kinds';

export type NotificationTarget =
  | { kind: 'community'; route: CommunityRoute }
  | { kind: 'support'; ticket: string | null }
  | { kind: 'tool'; id: string }
  | { kind: 'profile'; key: string }
  | { kind: 'messages'; to: string | null }
  | { kind: 'account' }
  | { kind: 'developer' }
  | { kind: 'my-communities' }
  | { kind: 'page'; path: string };

/** The link parsers of the support desk and the communities. */
export interface SiteLinkParsers {
  parseSupportLink: LinkParser;
  parseCommunityLink: LinkParser;
}

const LINK_KEY = /^[A-Za-z0-9_.-]{1,160}$/;

function linkKey(value: string | null | undefined): string | null {
  return typeof value === 'string' && LINK_KEY.test(value) ? value : null;
}

function decodedSegment(segment: string): string | null {
  try {
    return linkKey(decodeURIComponent(segment));
  } catch {
    return null;
  }
}

/** The segment after `prefix` when the path is exactly the prefix and one segment. */
function oneSegmentAfter(path: string, prefix: string): string | null | undefined {
  if (!path.startsWith(prefix)) return undefined;
  const rest = path.slice(prefix.length);
  if (rest === '' || rest.includes('/')) return null;
  return decodedSegment(rest);
}

export function routeNotification(kind: string, link: string | null, parsers: SiteLinkParsers): NotificationTarget | null {
  if (!isKnownKind(kind) || link === null) return null;
  const url = siteLinkUrl(link);
  if (!url) return null;
  const path = url.pathname.replace(/\/+$/, '').replace(/\.html$/, '') || '/';
  const fragment = url.hash.replace(/^#/, '');
  const query = url.searchParams;
  const page: NotificationTarget = { kind: 'page', path: `${url.pathname.replace(/^\/+/, '')}${url.search}${url.hash}` };

  const support = parsers.parseSupportLink(url.href) as { ticket?: string | null } | null;
  if (support) return { kind: 'support', ticket: support.ticket ?? null };

  if (path === '/c' || path.startsWith('/c/') || path === '/community' || path === '/topluluk') {
    const route = parsers.parseCommunityLink(url.href) as CommunityRoute | null;
    if (!route) return page;
    if (route.kind === 'community' && route['topic'] === undefined && query.has('rozet')) {
      return { kind: 'community', route: { ...route, tab: 'about' } };
    }
    return { kind: 'community', route };
  }

  const tool = oneSegmentAfter(path, '/k/');
  if (tool !== undefined) return tool === null ? page : { kind: 'tool', id: `zuv-live:${tool}` };
  if (path === '/skill') {
    const id = linkKey(query.get('id'));
    return id === null ? page : { kind: 'tool', id: `zuv-live:${id}` };
  }

  for (const prefix of ['/u/', '/dev/']) {
    const key = oneSegmentAfter(path, prefix);
    if (key !== undefined) return key === null ? page : { kind: 'profile', key };
  }

  if (path === '/profile' || path === '/profil') {
    if (kind === 'jeton' || kind === 'rozet') return { kind: 'account' };
    const key = linkKey(query.get('id'));
    return key === null ? page : { kind: 'profile', key };
  }

  if (path === '/panel') {
    if (fragment === 'messages' || query.has('to')) return { kind: 'messages', to: linkKey(query.get('to')) };
    if (fragment === 'products' || fragment === 'publish') return { kind: 'developer' };
    return { kind: 'account' };
  }

  if (path === '/studio') return { kind: 'developer' };
  if (['/product', '/urun', '/bundle', '/paket'].includes(path) && (kind === 'inceleme' || kind === 'satis')) {
    return { kind: 'developer' };
  }
  return page;
}
