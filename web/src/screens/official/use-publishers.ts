// The publishers directory's state: pages of one filter merged by id, the follow state of the
// listed publishers (at most 50 ids a request), and the optimistic follow that is undone when
// the site refuses it. Answers of an older filter or load are dropped by the generation.
import { useCallback, useEffect, useRef, useState } from 'react';
import { pickText } from '../../i18n/text';
import type { FollowResult, FollowState, Publisher, PublisherCounts, PublisherPage } from '../../ipc/official-types';
import { loadFollows, loadPublishers, setFollow, toSiteError, type SiteErrorRecord } from '../../ipc/site';
import { followErrorText, FOLLOW_STATE_LIMIT } from './publisher-rules';

export type PublishersStatus = 'loading' | 'more' | 'ready' | 'error';

export interface PublisherCalls {
  loadPage?: (filter: string, page: number) => Promise<PublisherPage>;
  loadFollowing?: (users: readonly string[]) => Promise<FollowState>;
  follow?: (user: string, on: boolean) => Promise<FollowResult>;
}

export interface PublishersState {
  filter: string;
  status: PublishersStatus;
  items: Publisher[];
  next: number | null;
  counts: PublisherCounts | null;
  error: SiteErrorRecord | null;
  /** Whether the error came from a later page (the list stays). */
  laterError: boolean;
  following: ReadonlySet<string>;
  me: string | null;
  changing: string | null;
  message: { text: string; danger: boolean } | null;
  chooseFilter: (filter: string) => void;
  retry: () => void;
  loadMore: () => void;
  toggleFollow: (publisher: Publisher) => void;
}

export function usePublishers(canFollow: boolean, onSignIn: () => void, options: PublisherCalls = {}): PublishersState {
  const calls = useRef(options);
  calls.current = options;
  const [filter, setFilter] = useState('hepsi');
  const [status, setStatus] = useState<PublishersStatus>('loading');
  const [items, setItems] = useState<Publisher[]>([]);
  const [next, setNext] = useState<number | null>(null);
  const [counts, setCounts] = useState<PublisherCounts | null>(null);
  const [error, setError] = useState<SiteErrorRecord | null>(null);
  const [laterError, setLaterError] = useState(false);
  const [following, setFollowing] = useState<ReadonlySet<string>>(new Set());
  const [me, setMe] = useState<string | null>(null);
  const [changing, setChanging] = useState<string | null>(null);
  const [message, setMessage] = useState<{ text: string; danger: boolean } | null>(null);
  const generation = useRef(0);
  const canFollowNow = useRef(canFollow);
  canFollowNow.current = canFollow;
  const shown = useRef(items);
  shown.current = items;

  const askFollowState = useCallback((publishers: readonly Publisher[]) => {
    if (!canFollowNow.current) return;
    const ids = publishers.map((publisher) => publisher.id).slice(0, FOLLOW_STATE_LIMIT);
    if (ids.length === 0) return;
    (calls.current.loadFollowing ?? loadFollows)(ids).then(
      (state) => {
        setFollowing((current) => new Set([...current, ...state.following]));
        if (state.me) setMe(state.me);
      },
      () => undefined,
    );
  }, []);

  const loadPage = useCallback(
    (forFilter: string, page: number) => {
      const asked = ++generation.current;
      setStatus(page > 1 ? 'more' : 'loading');
      setError(null);
      setLaterError(false);
      if (page === 1) setItems([]);
      (calls.current.loadPage ?? loadPublishers)(forFilter, page).then(
        (answer) => {
          if (asked !== generation.current) return;
          if (answer.counts) setCounts(answer.counts);
          setItems((current) => {
            if (page === 1) return answer.items;
            const present = new Set(current.map((publisher) => publisher.id));
            return [...current, ...answer.items.filter((publisher) => !present.has(publisher.id))];
          });
          setNext(answer.next);
          setStatus('ready');
          askFollowState(answer.items);
        },
        (failure: unknown) => {
          if (asked !== generation.current) return;
          setError(toSiteError(failure));
          setLaterError(page > 1);
          if (page === 1) setItems([]);
          setStatus('error');
        },
      );
    },
    [askFollowState],
  );

  useEffect(() => {
    loadPage(filter, 1);
  }, [filter, loadPage]);

  useEffect(
    () => () => {
      generation.current += 1;
    },
    [],
  );

  useEffect(() => {
    if (canFollow) askFollowState(shown.current);
  }, [canFollow, askFollowState]);

  const lastPage = useRef(1);
  const loadMore = useCallback(() => {
    if (next === null) return;
    lastPage.current = next;
    loadPage(filter, next);
  }, [filter, loadPage, next]);

  const retry = useCallback(() => {
    if (laterError) loadPage(filter, lastPage.current);
    else loadPage(filter, 1);
  }, [filter, laterError, loadPage]);

  const chooseFilter = useCallback((chosen: string) => {
    setMessage(null);
    lastPage.current = 1;
    setFilter(chosen);
  }, []);

  const toggleFollow = useCallback(
    (publisher: Publisher) => {
      if (!canFollowNow.current) {
        onSignIn();
        setMessage({ text: pickText('Sign in to follow publishers.', 'Yayıncıları takip etmek için giriş yap.'), danger: false });
        return;
      }
      if (changing !== null) return;
      const on = !following.has(publisher.id);
      const flip = (follow: boolean) =>
        setFollowing((current) => {
          const changed = new Set(current);
          if (follow) changed.add(publisher.id);
          else changed.delete(publisher.id);
          return changed;
        });
      flip(on);
      setChanging(publisher.id);
      (calls.current.follow ?? setFollow)(publisher.id, on).then(
        (result) => {
          setItems((current) => current.map((row) => (row.id === publisher.id ? { ...row, followers: result.followers } : row)));
          setMessage({
            text: on
              ? pickText(`You follow ${publisher.name}.`, `${publisher.name} takip ediliyor.`)
              : pickText(`You no longer follow ${publisher.name}.`, `${publisher.name} artık takip edilmiyor.`),
            danger: false,
          });
          setChanging(null);
        },
        (failure: unknown) => {
          const record = toSiteError(failure);
          flip(!on);
          if (record.kind === 'unauthenticated') onSignIn();
          setMessage({ text: followErrorText(record), danger: true });
          setChanging(null);
        },
      );
    },
    [changing, following, onSignIn],
  );

  return { filter, status, items, next, counts, error, laterError, following, me, changing, message, chooseFilter, retry, loadMore, toggleFollow };
}
