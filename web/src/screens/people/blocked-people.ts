// The people the signed-in user has blocked or muted, by id: every page of the block list,
// loaded once per account; empty when signed out and when the list cannot be loaded. A block
// set or lifted on a profile changes the list at once.
import { useEffect, useSyncExternalStore } from 'react';
import type { BlockPage } from '../../ipc/people-types';
import { sessionStore, type SessionStore } from '../../ipc/session-store';
import { siteCall } from '../../ipc/site-call';
import { useAccountKey } from '../../shell/site-kit';

const NO_IDS: readonly string[] = [];

/** More pages than this are not asked for: a site that keeps handing cursors stops here. */
const PAGE_LIMIT = 100;

export interface BlockedPeople {
  /** The ids for this account key, empty until they are loaded; starts the load once. */
  idsFor(accountKey: string | null): readonly string[];
  /** Loads the list of the account once; later calls for the same key do nothing. */
  load(accountKey: string | null): void;
  /** A block of `id` was set (a kind) or lifted (null) by the account of this key. */
  note(accountKey: string | null, id: string, kind: string | null): void;
  /** Reads the list of the current account again, after a change made elsewhere. */
  reload(): void;
  subscribe(listener: () => void): () => void;
}

export function createBlockedPeople(fetchPage: (before: string | null) => Promise<BlockPage>): BlockedPeople {
  let key: string | null = null;
  let ids: readonly string[] = NO_IDS;
  const listeners = new Set<() => void>();
  const changed = () => {
    for (const listener of [...listeners]) listener();
  };

  const loadAll = async (forKey: string) => {
    const found: string[] = [];
    const seen = new Set<string>();
    let before: string | null = null;
    for (let page = 0; page < PAGE_LIMIT; page += 1) {
      const answer: BlockPage = await fetchPage(before);
      for (const item of answer.items) if (item.id && !found.includes(item.id)) found.push(item.id);
      const next = answer.next;
      if (next === null || next === '' || seen.has(next)) break;
      seen.add(next);
      before = next;
    }
    if (key === forKey) {
      ids = found;
      changed();
    }
  };

  return {
    idsFor: (accountKey) => (accountKey !== null && accountKey === key ? ids : NO_IDS),
    load(accountKey) {
      if (accountKey === key) return;
      key = accountKey;
      ids = NO_IDS;
      changed();
      if (accountKey === null) return;
      loadAll(accountKey).catch(() => {
        // A list that cannot be loaded stays empty for this account.
      });
    },
    note(accountKey, id, kind) {
      if (accountKey === null || accountKey !== key) return;
      const without = ids.filter((entry) => entry !== id);
      ids = kind === null ? without : [...without, id];
      changed();
    },
    reload() {
      if (key === null) return;
      loadAll(key).catch(() => {
        // A list that cannot be read again keeps what it held.
      });
    },
    subscribe(listener) {
      listeners.add(listener);
      return () => {
        listeners.delete(listener);
      };
    },
  };
}

/** The page's one list. */
export const blockedPeople: BlockedPeople = createBlockedPeople((before) => siteCall('site_people_blocks', { before }));

/** The ids of the people the signed-in user blocked, for the screens that hide their items. */
export function useBlockedPeople(list: BlockedPeople = blockedPeople, store: SessionStore = sessionStore): readonly string[] {
  const accountKey = useAccountKey(store);
  useEffect(() => list.load(accountKey), [list, accountKey]);
  return useSyncExternalStore(
    list.subscribe,
    () => list.idsFor(accountKey),
    () => list.idsFor(accountKey),
  );
}
