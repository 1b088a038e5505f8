// Which links open inside the application: pages of the site go to the site-flow window (only
// inside the desktop, and never its sign-in pages), everything else to the user's browser.
import { SITE_URL } from '../../config/build-settings';

export type LinkClass = { kind: 'site'; path: string } | { kind: 'browser'; host: string };

const SITE_HOSTNAME = new URL(SITE_URL).hostname;

const AUTH_PAGES = 'auth/';

/**
 * The class of an absolute address. A text that does not parse throws (callers catch it). The
 * site path is the address's path without its leading slashes, then its query and fragment.
 */
export function classifyLink(address: string, inDesktop: boolean): LinkClass {
  const url = new URL(address);
  const host = url.hostname;
  const onSite = host === SITE_HOSTNAME || host === `www.${SITE_HOSTNAME}`;
  const path = url.pathname.replace(/^\/+/, '');
  // Compared after the leading slashes are gone, so "//auth/…" is a sign-in page as well.
  if (!inDesktop || !onSite || path.startsWith(AUTH_PAGES)) return { kind: 'browser', host };
  return { kind: 'site', path: `${path}${url.search}${url.hash}` };
}
