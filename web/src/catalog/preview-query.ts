// The browser preview's catalogue query: which items pass a query's filters and words, and in
// which order they come. Matching and ranking are the program's rules (./search.ts); the name
// and author orders follow the page's locale and an unknown sort keeps catalogue order.
import type { Item, Query } from '../ipc/types';
import { hasRecipe } from './item-rules';
import { compareByStars, matchesWords, recommendedOrder, relevanceScore, searchWords } from './search';

export { hasRecipe };

function matchesFilters(item: Item, query: Query, words: readonly string[], favorites: readonly string[]): boolean {
  if (query.kind !== '' && query.kind !== 'all' && query.kind !== item.type) return false;
  if (query.category !== '' && query.category !== item.category) return false;
  if (query.author !== '' && query.author !== item.author) return false;
  if (query.tag !== '' && !item.tags.includes(query.tag)) return false;
  if (query.onlyReady && !hasRecipe(item)) return false;
  if (query.favoritesOnly && !favorites.includes(item.id)) return false;
  return matchesWords(item, words);
}

function ordered(items: Item[], sort: string, words: readonly string[]): Item[] {
  switch (sort) {
    case 'recommended': {
      if (words.length === 0) return recommendedOrder(items);
      const scored = items.map((item, index) => ({ item, index, score: relevanceScore(item, words) }));
      scored.sort((a, b) => b.score - a.score || a.index - b.index);
      return scored.map((entry) => entry.item);
    }
    case 'name':
      return [...items].sort((a, b) => a.name.localeCompare(b.name));
    case 'author':
      return [...items].sort((a, b) => a.author.localeCompare(b.author));
    case 'stars':
      return [...items].sort(compareByStars);
    default:
      return items;
  }
}

/** Every item that passes the query, in the query's order (before cutting out a page). */
export function queryPreviewItems(items: readonly Item[], query: Query, favorites: readonly string[]): Item[] {
  const words = searchWords(query.search);
  const kept = items.filter((item) => matchesFilters(item, query, words, favorites));
  return ordered(kept, query.sort, words);
}
