// A link text read as an address on the site: trimmed, taken relative to the site's root, and
// kept only when it is https on the site's own host, with or without "www." in front.
import { SITE_URL } from '../../config/build-settings';

const SITE_HOST = new URL(SITE_URL).host;

export function siteLinkUrl(text: string): URL | null {
  let url: URL;
  try {
    url = new URL(text.trim(), `${SITE_URL}/`);
  } catch {
    return null;
  }
  if (url.protocol !== 'https:') return null;
  if (url.host !== SITE_HOST && url.host !== `www.${SITE_HOST}`) return null;
  return url;
}

/** The path without trailing "/" ("/" when nothing is left). */
export function trimmedPath(url: URL): string {
  return url.pathname.replace(/\/+$/, '') || '/';
}

/** The fragment's first "/"-separated part, without "#". */
export function firstFragmentPart(url: URL): string {
  return url.hash.replace(/^#/, '').split('/')[0] ?? '';
}
