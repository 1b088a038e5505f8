// Opening Browse from Collections: the query is the default one with the given parts, the search
// text the given search or empty; the lead story and "Browse everything" also pick Browse's
// sub-view, the search form, a publisher and a chart keep the one it had.
import type { Query } from '../../../ipc/types';
import { DEFAULT_QUERY } from '../../../catalog/default-query';
import type { StoryQuery } from '../stories/story-types';

export interface BrowseRequest {
  query: Query;
  searchText: string;
  /** The sub-view Browse switches to; none keeps the one it had. */
  section: 'today' | 'top' | 'favorites' | null;
}

export function browseRequest(parts: StoryQuery & { favoritesOnly?: boolean }, picksSection: boolean): BrowseRequest {
  const { search = '', ...rest } = parts;
  const query: Query = { ...DEFAULT_QUERY, ...rest };
  const section = !picksSection ? null : query.sort === 'stars' ? 'top' : query.favoritesOnly ? 'favorites' : 'today';
  return { query, searchText: search, section };
}
