// The quick search's query cycle: a search for the current text 150 ms after the last change (at
// once for an empty text), numbered so that a stale answer changes nothing.
import { useEffect, useRef, useState } from 'react';
import type { CatalogPage, Item, Query } from '../../ipc/types';

export const SEARCH_DELAY_MS = 150;
export const TOOL_ROWS = 6;

export interface SearchFilters {
  kind: 'all' | 'skill' | 'mcp';
  onlyReady: boolean;
  favoritesOnly: boolean;
}

export const NO_FILTERS: SearchFilters = { kind: 'all', onlyReady: false, favoritesOnly: false };

export type SearchResult =
  | { status: 'loading'; query: string }
  | { status: 'ready'; query: string; data: Item[] }
  | { status: 'error'; query: string; message: string };

export function filtersActive(filters: SearchFilters): boolean {
  return filters.kind !== 'all' || filters.onlyReady || filters.favoritesOnly;
}

export function quickSearchQuery(text: string, filters: SearchFilters): Query {
  return {
    search: text,
    kind: filters.kind,
    category: '',
    author: '',
    tag: '',
    onlyReady: filters.onlyReady,
    favoritesOnly: filters.favoritesOnly,
    sort: 'recommended',
    page: 0,
    pageSize: TOOL_ROWS,
  };
}

function failureMessage(failure: unknown): string {
  return failure instanceof Error ? failure.message : String(failure);
}

/**
 * The result shown for `text`: the search reruns on a change of the text, the filters or the
 * retry counter; an answer whose query is not the current text shows as loading.
 */
export function useQuickSearch(text: string, filters: SearchFilters, retry: number, runQuery: (query: Query) => Promise<CatalogPage>): SearchResult {
  const [result, setResult] = useState<SearchResult>({ status: 'loading', query: '' });
  const sequence = useRef(0);
  const searchedText = useRef<string | null>(null);
  const run = useRef(runQuery);
  run.current = runQuery;

  useEffect(() => {
    const number = ++sequence.current;
    // Typing waits for a pause; an empty text, a filter or a retry searches at once.
    const waits = text !== '' && text !== searchedText.current;
    searchedText.current = text;
    const start = () => {
      if (number !== sequence.current) return;
      setResult({ status: 'loading', query: text });
      run.current(quickSearchQuery(text, filters)).then(
        (page) => {
          if (number === sequence.current) setResult({ status: 'ready', query: text, data: page.items.slice(0, TOOL_ROWS) });
        },
        (failure: unknown) => {
          if (number === sequence.current) setResult({ status: 'error', query: text, message: failureMessage(failure) });
        },
      );
    };
    const timer = waits ? setTimeout(start, SEARCH_DELAY_MS) : null;
    if (!waits) start();
    return () => {
      if (timer !== null) clearTimeout(timer);
      sequence.current += 1;
    };
  }, [text, filters, retry]);

  return result.query === text ? result : { status: 'loading', query: text };
}

/** The next active row for Down (+1) or Up (-1), with wrap-around; none without rows. */
export function movedRow(active: number | null, count: number, step: 1 | -1): number | null {
  if (count === 0) return null;
  if (active === null || active < 0 || active >= count) return step === 1 ? 0 : count - 1;
  return (active + step + count) % count;
}
