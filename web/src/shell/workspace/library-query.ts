// The library's query: its default, the filter reset, when the feature shows, and the runner
// that lets only the newest catalogue query land.
import { DEFAULT_QUERY } from '../../catalog/default-query';
import type { CatalogPage, Query } from '../../ipc/types';

export { DEFAULT_QUERY };

export const SEARCH_PAUSE_MS = 200;

export function emptyPage(pageSize: number): CatalogPage {
  return { items: [], total: 0, page: 0, pageSize };
}

/** The filters cleared, the search kept and favourites-only turned off. */
export function clearedFilters(query: Query): Query {
  return { ...DEFAULT_QUERY, search: query.search, sort: query.sort, pageSize: query.pageSize };
}

/** The feature shows on the plain first page: no search text and no filter. */
export function showsFeature(query: Query, searchText: string): boolean {
  return (
    searchText.trim() === '' &&
    query.kind === 'all' &&
    !query.favoritesOnly &&
    !query.onlyReady &&
    query.category === '' &&
    query.author === '' &&
    query.tag === '' &&
    query.page === 0
  );
}

export function sameQuery(a: Query | null, b: Query): boolean {
  return a !== null && (Object.keys(b) as Array<keyof Query>).every((key) => a[key] === b[key]);
}

export interface QueryResults {
  page: CatalogPage;
  resultsQuery: Query | null;
  querying: boolean;
  error: string;
}

export interface QueryRunner {
  /** Runs the query; earlier runs become stale. */
  run(query: Query): Promise<void>;
  /** Makes every run under way stale. */
  cancel(): void;
}

export function createQueryRunner(
  ask: (query: Query) => Promise<CatalogPage>,
  report: (change: Partial<QueryResults>) => void,
): QueryRunner {
  let sequence = 0;
  return {
    async run(query) {
      sequence += 1;
      const mine = sequence;
      report({ querying: true, error: '' });
      try {
        const page = await ask(query);
        if (mine !== sequence) return;
        report({ page, resultsQuery: query, querying: false });
      } catch (failure) {
        if (mine !== sequence) return;
        const error = failure instanceof Error ? failure.message : String(failure);
        report({ page: emptyPage(query.pageSize), error, resultsQuery: query, querying: false });
      }
    },
    cancel() {
      sequence += 1;
    },
  };
}
