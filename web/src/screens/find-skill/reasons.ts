// The site's terms replace the local ones after a search; the user's reasons are put back.
import type { MatchedNeed, Need } from '../../ipc';

/**
 * The site's needs, each with the reason of its local need: by position when both lists are as
 * long, else the local need whose term, lower-cased, equals the site's term; without one the
 * site's own reason stays.
 */
export function withLocalReasons(site: readonly MatchedNeed[], local: readonly Need[]): Need[] {
  const samePlaces = site.length === local.length;
  return site.map((matched, index) => {
    const own = samePlaces ? local[index] : local.find((need) => need.q.toLowerCase() === matched.q);
    const why = own ? (own.why ?? '') : (matched.why ?? '');
    return why !== '' ? { q: matched.q, why, type: matched.type } : { q: matched.q, type: matched.type };
  });
}
