// The links of the leaderboard's rows and podium: only addresses on the site's own origin, without
// a user name or password, are opened; any other address leaves the tool as plain text.
import { SITE_URL } from '../../config/build-settings';

const SITE_ORIGIN = new URL(SITE_URL).origin;

/** The absolute address of `href` read against the site, when it stays on the site; else null. */
export function siteLink(href: string): string | null {
  if (href.trim() === '') return null;
  let address: URL;
  try {
    address = new URL(href, `${SITE_URL}/`);
  } catch {
    return null;
  }
  if (address.origin !== SITE_ORIGIN || address.username !== '' || address.password !== '') return null;
  return address.href;
}

/** The site's methodology page. */
export const METHODOLOGY_URL = `${SITE_URL}/benchmark`;
