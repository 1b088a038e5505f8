// The library's catalogue query as the frame holds it: the query, the search text applied after
// a pause, and the shown page, asked again whenever its inputs change.
import { startTransition, useCallback, useEffect, useMemo, useState } from 'react';
import { desktopApi } from '../../ipc';
import type { Item, Query } from '../../ipc/types';
import { createQueryRunner, DEFAULT_QUERY, emptyPage, SEARCH_PAUSE_MS, sameQuery, type QueryResults } from './library-query';

export interface LibraryQueryInputs {
  /** The view is the library and an account or the preview is active. */
  active: boolean;
  accountKey: string;
  reloadCounter: number;
  favorites: readonly string[];
}

export interface LibraryQuery extends QueryResults {
  query: Query;
  searchText: string;
  /** The shown results belong to another query than the current one. */
  stale: boolean;
  setSearchText: (text: string) => void;
  /** Merges a change into the query, back on its first page. */
  patchQuery: (patch: Partial<Query>) => void;
  setPage: (page: number) => void;
  setQuery: (query: Query) => void;
  /** Puts a newer copy of an item (its resolved recipe) into the shown page. */
  replaceItem: (item: Item) => void;
}

export function useLibraryQuery({ active, accountKey, reloadCounter, favorites }: LibraryQueryInputs): LibraryQuery {
  const [query, setQuery] = useState<Query>(DEFAULT_QUERY);
  const [searchText, setSearchText] = useState('');
  const [results, setResults] = useState<QueryResults>({
    page: emptyPage(12),
    resultsQuery: null,
    querying: false,
    error: '',
  });
  const runner = useMemo(
    () =>
      createQueryRunner(
        (asked) => desktopApi.query(asked),
        // A page of results renders as a transition, in slices that let frames go out between them.
        (change) => startTransition(() => setResults((shown) => ({ ...shown, ...change }))),
      ),
    [],
  );

  useEffect(() => {
    if (searchText === query.search) return undefined;
    const timer = setTimeout(() => setQuery((current) => (current.search === searchText ? current : { ...current, search: searchText, page: 0 })), SEARCH_PAUSE_MS);
    return () => clearTimeout(timer);
  }, [query.search, searchText]);

  // The favourites count only while the query keeps favourites alone.
  const favoritesKey = query.favoritesOnly ? favorites.join('\n') : '';
  useEffect(() => {
    if (!active || accountKey === '') {
      runner.cancel();
      return;
    }
    void runner.run(query);
  }, [active, accountKey, favoritesKey, query, reloadCounter, runner]);

  const patchQuery = useCallback((patch: Partial<Query>) => setQuery((current) => ({ ...current, ...patch, page: 0 })), []);
  const setPage = useCallback((page: number) => setQuery((current) => ({ ...current, page })), []);
  const replaceItem = useCallback(
    (item: Item) =>
      setResults((shown) =>
        shown.page.items.some((entry) => entry.id === item.id)
          ? { ...shown, page: { ...shown.page, items: shown.page.items.map((entry) => (entry.id === item.id ? item : entry)) } }
          : shown,
      ),
    [],
  );

  return {
    ...results,
    query,
    searchText,
    stale: !sameQuery(results.resultsQuery, query),
    setSearchText,
    patchQuery,
    setPage,
    setQuery,
    replaceItem,
  };
}
