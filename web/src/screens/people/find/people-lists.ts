// The loaders of Find people. The directory holds the pages of one view, asks for a further
// page by the previous page's cursor and leaves out people already listed; the search asks for
// a settled text (60 characters at most) a moment after typing stops. Every request takes a new
// number and only the answer of the newest request is used, so a late answer never replaces
// the list of a later view or text.
import { useCallback, useEffect, useRef, useState } from 'react';
import { toSiteError } from '../../../ipc/site-call';
import type { SiteErrorRecord } from '../../../ipc/site-errors';
import type { PeoplePage, PeopleSearchPage, PeopleView, PersonCard } from '../../../ipc/people-types';

export const SEARCH_LIMIT = 60;
export const SEARCH_DELAY_MS = 300;

export type ListStatus = 'loading' | 'more' | 'ready' | 'error';

export interface PeopleList {
  status: ListStatus;
  items: readonly PersonCard[];
  next: string | null;
  error: SiteErrorRecord | null;
  /** Whether the failed request was a further page. */
  failedMore: boolean;
  more: () => void;
  retry: () => void;
}

/** `items` followed by those of `page` whose key is not listed yet. */
export function appendNew(items: readonly PersonCard[], page: readonly PersonCard[]): PersonCard[] {
  const keys = new Set(items.map((person) => person.key));
  const added: PersonCard[] = [...items];
  for (const person of page) {
    if (keys.has(person.key)) continue;
    keys.add(person.key);
    added.push(person);
  }
  return added;
}

interface ListState {
  status: ListStatus;
  items: readonly PersonCard[];
  next: string | null;
  error: SiteErrorRecord | null;
  failedMore: boolean;
}

const LOADING: ListState = { status: 'loading', items: [], next: null, error: null, failedMore: false };

export function useDirectory(view: PeopleView, fetchPage: (view: PeopleView, after: string | null) => Promise<PeoplePage>): PeopleList {
  const [state, setState] = useState<ListState>(LOADING);
  const counter = useRef(0);
  const shown = useRef(state);
  shown.current = state;

  const load = useCallback(
    (after: string | null) => {
      counter.current += 1;
      const number = counter.current;
      setState((current) => (after === null ? LOADING : { ...current, status: 'more', error: null }));
      fetchPage(view, after).then(
        (page) => {
          if (number !== counter.current) return;
          setState((current) => ({
            status: 'ready',
            items: after === null ? appendNew([], page.items) : appendNew(current.items, page.items),
            // Only "Everyone" pages on.
            next: view === 'all' ? page.next : null,
            error: null,
            failedMore: false,
          }));
        },
        (failure: unknown) => {
          if (number !== counter.current) return;
          setState((current) => ({
            status: 'error',
            items: after === null ? [] : current.items,
            next: after === null ? null : current.next,
            error: toSiteError(failure),
            failedMore: after !== null,
          }));
        },
      );
    },
    [fetchPage, view],
  );

  useEffect(() => {
    load(null);
  }, [load]);

  const more = useCallback(() => {
    const current = shown.current;
    if (current.next === null || current.status === 'more' || current.status === 'loading') return;
    load(current.next);
  }, [load]);

  const retry = useCallback(() => {
    const current = shown.current;
    if (current.failedMore && current.next !== null) load(current.next);
    else load(null);
  }, [load]);

  return { ...state, more, retry };
}

export interface PeopleSearch {
  /** The text asked for; empty while no search is shown. */
  query: string;
  status: 'idle' | 'loading' | 'ready' | 'error';
  items: readonly PersonCard[];
  suggest: boolean;
  error: SiteErrorRecord | null;
  retry: () => void;
}

interface SearchState {
  query: string;
  status: PeopleSearch['status'];
  items: readonly PersonCard[];
  suggest: boolean;
  error: SiteErrorRecord | null;
}

const IDLE: SearchState = { query: '', status: 'idle', items: [], suggest: false, error: null };

/** The text a search asks for: trimmed, then its first 60 characters. */
export function searchText(text: string): string {
  return Array.from(text.trim()).slice(0, SEARCH_LIMIT).join('');
}

export function usePeopleSearch(text: string, search: (q: string) => Promise<PeopleSearchPage>): PeopleSearch {
  const [state, setState] = useState<SearchState>(IDLE);
  const [attempt, setAttempt] = useState(0);
  const counter = useRef(0);
  const query = searchText(text);

  useEffect(() => {
    counter.current += 1;
    const number = counter.current;
    if (query === '') {
      setState(IDLE);
      return undefined;
    }
    setState((current) => ({ ...current, query, status: 'loading', error: null }));
    const timer = setTimeout(() => {
      search(query).then(
        (page) => {
          if (number === counter.current) setState({ query, status: 'ready', items: appendNew([], page.items), suggest: page.suggest, error: null });
        },
        (failure: unknown) => {
          if (number === counter.current) setState({ query, status: 'error', items: [], suggest: false, error: toSiteError(failure) });
        },
      );
    }, SEARCH_DELAY_MS);
    return () => clearTimeout(timer);
  }, [query, search, attempt]);

  return { ...state, retry: () => setAttempt((n) => n + 1) };
}
