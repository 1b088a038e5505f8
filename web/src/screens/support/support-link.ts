// The support links of the site: a community page ("/c/" and one segment) whose query names a
// ticket ("kayit") or whose fragment begins with "destek".
import { firstFragmentPart, siteLinkUrl } from '../../shell/links/site-link-url';

export interface SupportLinkRoute {
  ticket: string | null;
}

const TICKET_ID = /^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/;

export function parseSupportLink(text: string): SupportLinkRoute | null {
  const url = siteLinkUrl(text);
  if (!url || !/^\/c\/[^/]+\/?$/.test(url.pathname)) return null;
  const ticket = url.searchParams.get('kayit')?.trim().toLowerCase() ?? '';
  if (TICKET_ID.test(ticket)) return { ticket };
  if (firstFragmentPart(url) === 'destek') return { ticket: null };
  return null;
}
