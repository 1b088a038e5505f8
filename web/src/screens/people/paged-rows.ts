// A list of people read page by page: the first page on arrival and whenever `fetchPage`
// changes, "more" for the page after the last cursor, people already listed left out by id, a
// retry of the page that failed, and only the newest request's answer used.
import { useCallback, useEffect, useRef, useState, type Dispatch, type SetStateAction } from 'react';
import { toSiteError } from '../../ipc/site-call';
import type { SiteErrorRecord } from '../../ipc/site-errors';

export interface Page<T> {
  items: T[];
  next: string | null;
}

export interface PagedRows<T> {
  status: 'idle' | 'loading' | 'more' | 'ready' | 'error';
  items: readonly T[];
  next: string | null;
  error: SiteErrorRecord | null;
  more: () => void;
  retry: () => void;
  /** Changes the listed rows after a step on one of them. */
  setItems: Dispatch<SetStateAction<readonly T[]>>;
}

function appendNew<T extends { id: string }>(items: readonly T[], page: readonly T[]): T[] {
  const ids = new Set(items.map((item) => item.id));
  const added = [...items];
  for (const item of page) {
    if (ids.has(item.id)) continue;
    ids.add(item.id);
    added.push(item);
  }
  return added;
}

/** `fetchPage` null: nothing is read and the list stays empty (nobody signed in). */
export function usePagedRows<T extends { id: string }>(fetchPage: ((before: string | null) => Promise<Page<T>>) | null): PagedRows<T> {
  const [status, setStatus] = useState<PagedRows<T>['status']>('idle');
  const [items, setItems] = useState<readonly T[]>([]);
  const [next, setNext] = useState<string | null>(null);
  const [error, setError] = useState<SiteErrorRecord | null>(null);
  const round = useRef(0);
  const failedBefore = useRef<string | null>(null);

  const read = useCallback(
    (before: string | null) => {
      round.current += 1;
      if (fetchPage === null) return;
      const mine = round.current;
      failedBefore.current = before;
      setStatus(before === null ? 'loading' : 'more');
      setError(null);
      fetchPage(before).then(
        (page) => {
          if (mine !== round.current) return;
          setItems((held) => appendNew(before === null ? [] : held, page.items));
          setNext(page.next === '' ? null : page.next);
          setStatus('ready');
        },
        (failure: unknown) => {
          if (mine !== round.current) return;
          setError(toSiteError(failure));
          setStatus('error');
        },
      );
    },
    [fetchPage],
  );

  useEffect(() => {
    setItems([]);
    setNext(null);
    setStatus('idle');
    read(null);
  }, [read]);

  return {
    status,
    items,
    next,
    error,
    more: () => {
      if (next !== null && status === 'ready') read(next);
    },
    retry: () => read(failedBefore.current),
    setItems,
  };
}
