// The address of a suggestion's page on the site.
import { SITE_URL } from '../../config/build-settings';
import type { Suggestion } from '../../ipc';

/**
 * The site's base, then "/product" for a marketplace product, "/skill" for a skill published on
 * the site, else "/k/" and the listing slug; a suggestion with a source also names its id.
 */
export function siteItemLink(suggestion: Pick<Suggestion, 'source' | 'id' | 'slug'>, base: string = SITE_URL): string {
  const source = suggestion.source ?? '';
  const path =
    source === 'product' ? '/product' : source === 'zuv' ? '/skill' : `/k/${encodeURIComponent(suggestion.slug ?? '')}`;
  const query = source !== '' ? `?id=${encodeURIComponent(suggestion.id ?? '')}` : '';
  return `${base}${path}${query}`;
}
