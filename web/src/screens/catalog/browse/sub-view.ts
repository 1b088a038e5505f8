// The sub-views of Browse and what entering or leaving one does to the query.
import type { Query } from '../../../ipc/types';
import type { BrowseSubView } from './landing-slot';

export const SUB_VIEWS: readonly BrowseSubView[] = ['today', 'top', 'favorites'];

/** The frame's chosen sub-tab as a sub-view; anything else is Today. */
export function asSubView(section: unknown): BrowseSubView {
  return SUB_VIEWS.find((view) => view === section) ?? 'today';
}

/**
 * The query change of moving from one sub-view to another (`previous` null: the screen just
 * opened on `next`), or null when the query stays. Top charts sort by stars and give the order
 * back on leaving; Favorites keeps the favourites filter on and drops it on leaving.
 */
export function subViewChange(previous: BrowseSubView | null, next: BrowseSubView, query: Query): Partial<Query> | null {
  const patch: Partial<Query> = {};
  if (next === 'top' && previous !== 'top' && query.sort !== 'stars') patch.sort = 'stars';
  if (previous === 'top' && next !== 'top' && query.sort === 'stars') patch.sort = 'recommended';
  if (previous === 'favorites' && next !== 'favorites' && query.favoritesOnly) patch.favoritesOnly = false;
  if (next === 'favorites' && !query.favoritesOnly) patch.favoritesOnly = true;
  return Object.keys(patch).length > 0 ? patch : null;
}
