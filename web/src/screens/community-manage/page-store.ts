// The management page of each community, kept in memory for every screen: one load at a time per
// community, and an unforced load skipped while the last one ended less than 30 seconds ago.
import { useEffect, useSyncExternalStore } from 'react';
import type { ManagePage } from '../../ipc/manage-types';
import { siteManagePage } from '../../ipc/site';
import { toSiteError } from '../../ipc/site-call';
import type { SiteErrorRecord } from '../../ipc/site-errors';

export const MANAGE_PAGE_FRESH_MS = 30_000;

export interface ManagePageEntry {
  data: ManagePage | null;
  error: SiteErrorRecord | null;
  loading: boolean;
  /** When the last load ended (ms), or null before any did. */
  endedAt: number | null;
}

const EMPTY: ManagePageEntry = { data: null, error: null, loading: false, endedAt: null };

export interface ManagePageStore {
  entry(id: string): ManagePageEntry;
  load(id: string, force?: boolean): void;
  subscribe(listener: () => void): () => void;
}

export function createManagePageStore(fetchPage: (id: string) => Promise<ManagePage> = siteManagePage, now: () => number = Date.now): ManagePageStore {
  const entries = new Map<string, ManagePageEntry>();
  const listeners = new Set<() => void>();
  const put = (id: string, entry: ManagePageEntry) => {
    entries.set(id, entry);
    for (const listener of [...listeners]) listener();
  };
  const entry = (id: string) => entries.get(id) ?? EMPTY;
  return {
    entry,
    load(id, force = false) {
      const current = entry(id);
      if (current.loading) return;
      if (!force && current.endedAt !== null && now() - current.endedAt < MANAGE_PAGE_FRESH_MS) return;
      put(id, { ...current, loading: true, error: null });
      fetchPage(id).then(
        (data) => put(id, { data, error: null, loading: false, endedAt: now() }),
        (failure: unknown) => put(id, { ...entry(id), error: toSiteError(failure), loading: false, endedAt: now() }),
      );
    },
    subscribe(listener) {
      listeners.add(listener);
      return () => {
        listeners.delete(listener);
      };
    },
  };
}

export const managePageStore = createManagePageStore();

/** The management page of a community while the viewer may manage it; loads it when shown. */
export function useManagePage(id: string, mayManage: boolean, store: ManagePageStore = managePageStore): ManagePageEntry & { reload: () => void } {
  const entry = useSyncExternalStore(
    store.subscribe,
    () => (mayManage ? store.entry(id) : EMPTY),
    () => EMPTY,
  );
  useEffect(() => {
    if (mayManage) store.load(id);
  }, [id, mayManage, store]);
  return { ...entry, reload: () => store.load(id, true) };
}
