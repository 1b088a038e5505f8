// The news feed's state: the full load, the refresh every minute while the list is shown and the
// window visible (a tick missed while hidden is made up once on return), older pages up to the fifth, and the new items held until the user shows them.
// Every answer carries the generation it was asked in; one that arrives after a newer load, or
// after the panel closed, changes nothing.
import { useCallback, useEffect, useRef, useState } from 'react';
import { loadNews as loadNewsPage, toSiteError, type SiteErrorRecord } from '../../ipc/site';
import type { NewsItem, NewsPage } from '../../ipc/official-types';
import { mergeNewsItems, NEWS_PAGE_LIMIT, NEWS_REFRESH_MS, newsKey, writeSeenMarker } from './news-rules';

export type NewsStatus = 'loading' | 'ready' | 'error';

export interface NewsFeed {
  status: NewsStatus;
  error: SiteErrorRecord | null;
  items: NewsItem[];
  fresh: NewsItem[];
  /** Whether "Older" is offered. */
  canLoadOlder: boolean;
  olderLoading: boolean;
  olderFailed: boolean;
  retry: () => void;
  loadOlder: () => void;
  showFresh: () => void;
}

export interface NewsFeedOptions {
  load?: (page: number) => Promise<NewsPage>;
  writeSeen?: (at: number) => void;
}

export function useNewsFeed(options: NewsFeedOptions = {}): NewsFeed {
  // The loader and the marker's writer of the latest render; changing them starts no new load.
  const calls = useRef(options);
  calls.current = options;
  const load = useCallback((page: number) => (calls.current.load ?? loadNewsPage)(page), []);
  const writeSeen = useCallback((at: number) => (calls.current.writeSeen ?? writeSeenMarker)(at), []);
  const [status, setStatus] = useState<NewsStatus>('loading');
  const [error, setError] = useState<SiteErrorRecord | null>(null);
  const [items, setItems] = useState<NewsItem[]>([]);
  const [fresh, setFresh] = useState<NewsItem[]>([]);
  const [next, setNext] = useState<number | null>(null);
  const [lastPage, setLastPage] = useState(1);
  const [olderLoading, setOlderLoading] = useState(false);
  const [olderFailed, setOlderFailed] = useState(false);
  const generation = useRef(0);
  const known = useRef({ items, fresh });
  known.current = { items, fresh };

  const fullLoad = useCallback(() => {
    const asked = ++generation.current;
    setStatus('loading');
    setError(null);
    setOlderFailed(false);
    setOlderLoading(false);
    load(1).then(
      (page) => {
        if (asked !== generation.current) return;
        const shown = mergeNewsItems([], page.items);
        setItems(shown);
        setFresh([]);
        setNext(page.next);
        setLastPage(1);
        setStatus('ready');
        if (shown[0]) writeSeen(shown[0].at);
      },
      (failure: unknown) => {
        if (asked !== generation.current) return;
        setError(toSiteError(failure));
        setStatus('error');
      },
    );
  }, [load, writeSeen]);

  useEffect(() => {
    fullLoad();
    return () => {
      generation.current += 1;
    };
  }, [fullLoad]);

  useEffect(() => {
    if (status !== 'ready') return undefined;
    // A tick met while the window is hidden is made up once when it shows again.
    let missed = false;
    const refresh = () => {
      if (document.visibilityState === 'hidden') {
        missed = true;
        return;
      }
      missed = false;
      const asked = generation.current;
      load(1).then(
        (page) => {
          if (asked !== generation.current) return;
          const present = new Set([...known.current.items, ...known.current.fresh].map(newsKey));
          const added: NewsItem[] = [];
          for (const item of page.items) {
            const key = newsKey(item);
            if (present.has(key)) continue;
            present.add(key);
            added.push(item);
          }
          if (added.length > 0) setFresh((current) => [...current, ...added]);
        },
        () => undefined,
      );
    };
    const returned = () => {
      if (missed && document.visibilityState !== 'hidden') refresh();
    };
    const timer = setInterval(refresh, NEWS_REFRESH_MS);
    document.addEventListener('visibilitychange', returned);
    return () => {
      clearInterval(timer);
      document.removeEventListener('visibilitychange', returned);
    };
  }, [status, load]);

  const loadOlder = useCallback(() => {
    if (next === null || olderLoading) return;
    const asked = generation.current;
    const page = next;
    setOlderLoading(true);
    setOlderFailed(false);
    load(page).then(
      (answer) => {
        if (asked !== generation.current) return;
        setItems((current) => mergeNewsItems(current, answer.items));
        setNext(answer.next);
        setLastPage(page);
        setOlderLoading(false);
      },
      () => {
        if (asked !== generation.current) return;
        setOlderFailed(true);
        setOlderLoading(false);
      },
    );
  }, [load, next, olderLoading]);

  const showFresh = useCallback(() => {
    const shown = mergeNewsItems(known.current.items, known.current.fresh);
    setItems(shown);
    setFresh([]);
    if (shown[0]) writeSeen(shown[0].at);
  }, [writeSeen]);

  return {
    status,
    error,
    items,
    fresh,
    canLoadOlder: status === 'ready' && next !== null && lastPage < NEWS_PAGE_LIMIT,
    olderLoading,
    olderFailed,
    retry: fullLoad,
    loadOlder,
    showFresh,
  };
}
