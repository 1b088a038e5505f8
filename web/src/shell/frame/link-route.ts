// Where `openLink` sends an address, in order: a people or messages link of the site, a support
// link, a community link, a site page for the site-flow window inside the desktop application,
// and anything else to the confirmation of an outside link.
import { classifyLink } from '../links';
import type { NavigationRequest } from '../navigation';
import type { CommunityRoute } from './notification-routes';
import type { LinkParser } from './slot-contract';

export type LinkRoute =
  | { kind: 'people'; request: NavigationRequest }
  | { kind: 'support'; ticket: string | null }
  | { kind: 'community'; route: CommunityRoute }
  | { kind: 'site-page'; path: string }
  | { kind: 'confirm' };

export interface LinkParsers {
  parsePeopleLink: LinkParser;
  parseSupportLink: LinkParser;
  parseCommunityLink: LinkParser;
}

export function routeLink(url: string, parsers: LinkParsers, inDesktop: boolean): LinkRoute {
  const people = parsers.parsePeopleLink(url) as NavigationRequest | null;
  if (people) return { kind: 'people', request: people };
  const support = parsers.parseSupportLink(url) as { ticket?: string | null } | null;
  if (support) return { kind: 'support', ticket: support.ticket ?? null };
  const community = parsers.parseCommunityLink(url) as CommunityRoute | null;
  if (community) return { kind: 'community', route: community };
  try {
    const link = classifyLink(url, inDesktop);
    if (link.kind === 'site') return { kind: 'site-page', path: link.path };
  } catch {
    // A text that is no address falls through to the confirmation, which refuses it.
  }
  return { kind: 'confirm' };
}
