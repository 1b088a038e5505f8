// The suggestions of a search, one group per looked-up term.
import type { MatchedNeed, Search, Suggestion } from '../../ipc';

export interface SuggestionGroup {
  need: MatchedNeed;
  /** The suggestions with their place in the answer, for stable keys among duplicates. */
  items: { at: number; suggestion: Suggestion }[];
}

/**
 * One group per term of the search, in order, holding the suggestions whose first `fits` index
 * is that term's position; a suggestion whose first index names no term is not shown.
 */
export function groupSuggestions(search: Search): SuggestionGroup[] {
  const groups = search.needs.map((need): SuggestionGroup => ({ need, items: [] }));
  search.items.forEach((suggestion, at) => {
    const first = Array.isArray(suggestion.fits) ? suggestion.fits[0] : undefined;
    const group = first === undefined ? undefined : groups[first];
    group?.items.push({ at, suggestion });
  });
  return groups;
}
