// A community list loaded a cursor page at a time. The first page loads when the list is shown
// and again when its key (the query) changes; further pages are appended without the ids
// already listed. Every request takes a number and only the latest one's answer is used, so a
// slow answer to an old query never replaces a newer one.
import { useCallback, useEffect, useRef, useState } from 'react';
import { toSiteError } from '../../ipc/site-call';
import type { SiteErrorRecord } from '../../ipc/site-errors';

export interface CursorPage<T> {
  items: T[];
  next: string | null;
}

export type ListStatus = 'loading' | 'more' | 'ready' | 'error';

export interface ListState<T> {
  items: T[];
  next: string | null;
  status: ListStatus;
  error: SiteErrorRecord | null;
  /** The failed request was a further page (the items are kept). */
  failedMore: boolean;
  /** The key the items belong to. */
  itemsKey: string | null;
}

export interface ListLoader<T> extends ListState<T> {
  /** The items belong to an earlier key than the one asked for. */
  stale: boolean;
  loadMore(): void;
  reload(): void;
  /** Changes the items in place, without a request. */
  setItems(change: (items: T[]) => T[]): void;
}

const EMPTY: ListState<never> = { items: [], next: null, status: 'loading', error: null, failedMore: false, itemsKey: null };

/** `items` with those of `page` whose id is not among them yet. */
export function appendNew<T extends { id: string }>(items: readonly T[], page: readonly T[]): T[] {
  const seen = new Set(items.map((item) => item.id));
  const added: T[] = [];
  for (const item of page) {
    if (seen.has(item.id)) continue;
    seen.add(item.id);
    added.push(item);
  }
  return [...items, ...added];
}

/** Loads the list of `key`; a null key loads nothing. */
export function useListLoader<T extends { id: string }>(
  key: string | null,
  fetchPage: (before: string | null) => Promise<CursorPage<T>>,
): ListLoader<T> {
  const [state, setState] = useState<ListState<T>>(EMPTY);
  const latest = useRef(0);
  const fetchRef = useRef(fetchPage);
  fetchRef.current = fetchPage;
  const stateRef = useRef(state);
  stateRef.current = state;

  const loadFirst = useCallback((wanted: string) => {
    const number = ++latest.current;
    setState((current) => ({ ...current, status: 'loading', error: null, failedMore: false }));
    fetchRef.current(null).then(
      (page) => {
        if (number !== latest.current) return;
        setState({ items: appendNew([], page.items), next: page.next, status: 'ready', error: null, failedMore: false, itemsKey: wanted });
      },
      (failure: unknown) => {
        if (number !== latest.current) return;
        setState({ items: [], next: null, status: 'error', error: toSiteError(failure), failedMore: false, itemsKey: wanted });
      },
    );
  }, []);

  useEffect(() => {
    if (key === null) return undefined;
    loadFirst(key);
    return () => {
      latest.current += 1;
    };
  }, [key, loadFirst]);

  const loadMore = useCallback(() => {
    const current = stateRef.current;
    if (key === null || current.next === null || current.status === 'loading' || current.status === 'more') return;
    if (current.itemsKey !== key) return;
    const number = ++latest.current;
    const before = current.next;
    stateRef.current = { ...current, status: 'more', error: null, failedMore: false };
    setState(stateRef.current);
    fetchRef.current(before).then(
      (page) => {
        if (number !== latest.current) return;
        setState((now) => ({ ...now, items: appendNew(now.items, page.items), next: page.next, status: 'ready', error: null, failedMore: false }));
      },
      (failure: unknown) => {
        if (number !== latest.current) return;
        setState((now) => ({ ...now, status: 'error', error: toSiteError(failure), failedMore: true }));
      },
    );
  }, [key]);

  const reload = useCallback(() => {
    if (key !== null) loadFirst(key);
  }, [key, loadFirst]);

  const setItems = useCallback((change: (items: T[]) => T[]) => {
    setState((now) => ({ ...now, items: change(now.items) }));
  }, []);

  return { ...state, stale: state.itemsKey !== key, loadMore, reload, setItems };
}
