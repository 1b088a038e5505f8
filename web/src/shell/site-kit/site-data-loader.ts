// A record of the signed-in account, loaded while someone is signed in: no call while signed
// out, a fresh load when the signed-in e-mail changes (another account's data is cleared first),
// the data kept through a failed reload, and only the latest request's answer used.
import { useMemo, useSyncExternalStore } from 'react';
import { sessionStore, type SessionSnapshot, type SessionStore } from '../../ipc/session-store';
import { toSiteError } from '../../ipc/site-call';
import type { SiteErrorRecord } from '../../ipc/site-errors';

export type SiteDataStatus = 'signed-out' | 'loading' | 'ready' | 'error';

export interface SiteDataState<T> {
  status: SiteDataStatus;
  data: T | null;
  /** The data arrived and the emptiness test holds for it. */
  empty: boolean;
  error: SiteErrorRecord | null;
}

export interface SiteDataLoader<T> {
  snapshot(): SiteDataState<T>;
  /** The first subscriber starts following the session; the last one stops it. */
  subscribe(listener: () => void): () => void;
  /** Loads again for the signed-in account; nothing while signed out. */
  reload(): void;
}

const SIGNED_OUT: SiteDataState<never> = { status: 'signed-out', data: null, empty: false, error: null };

/** The signed-in account's e-mail in lower case; null while nobody is signed in. */
export function signedInEmail(snapshot: SessionSnapshot): string | null {
  if (snapshot.user === null || snapshot.status === 'signed-out' || snapshot.status === 'error') return null;
  return snapshot.user.email ? snapshot.user.email.toLowerCase() : null;
}

export function siteDataLoader<T>(load: () => Promise<T>, isEmpty: (data: T) => boolean, store: SessionStore = sessionStore): SiteDataLoader<T> {
  let state: SiteDataState<T> = SIGNED_OUT;
  let email: string | null = null;
  let request = 0;
  let stopSession: (() => void) | null = null;
  const listeners = new Set<() => void>();

  const publish = (next: SiteDataState<T>) => {
    state = next;
    for (const listener of [...listeners]) listener();
  };

  const fetchNow = () => {
    const number = ++request;
    publish({ ...state, status: 'loading', error: null });
    load().then(
      (data) => {
        if (number === request) publish({ status: 'ready', data, empty: isEmpty(data), error: null });
      },
      (failure: unknown) => {
        if (number === request) publish({ ...state, status: 'error', error: toSiteError(failure) });
      },
    );
  };

  const follow = () => {
    const now = signedInEmail(store.snapshot());
    if (now === email) return;
    email = now;
    request += 1;
    if (now === null) {
      publish(SIGNED_OUT);
      return;
    }
    state = { status: 'loading', data: null, empty: false, error: null };
    fetchNow();
  };

  return {
    snapshot: () => state,
    subscribe(listener) {
      listeners.add(listener);
      if (stopSession === null) {
        stopSession = store.subscribe(follow);
        follow();
      }
      return () => {
        listeners.delete(listener);
        if (listeners.size > 0 || stopSession === null) return;
        stopSession();
        stopSession = null;
        // Answers on their way are dropped, and the next subscriber loads afresh.
        request += 1;
        email = null;
        state = SIGNED_OUT;
      };
    },
    reload() {
      if (email !== null && stopSession !== null) fetchNow();
    },
  };
}

export interface SiteData<T> extends SiteDataState<T> {
  reload(): void;
}

/**
 * The hook of `siteDataLoader`: a new `key` (a person's id, for example) makes a new loader.
 * `load` and `isEmpty` are read when the key changes.
 */
export function useSiteData<T>(key: string, load: () => Promise<T>, isEmpty: (data: T) => boolean, store: SessionStore = sessionStore): SiteData<T> {
  // eslint-disable-next-line react-hooks/exhaustive-deps -- the loader belongs to the key
  const loader = useMemo(() => siteDataLoader(load, isEmpty, store), [key, store]);
  const state = useSyncExternalStore(loader.subscribe, loader.snapshot, loader.snapshot);
  return { ...state, reload: loader.reload };
}
