// The installed records the frame publishes from each overview, for screens that read them
// without holding the overview (the skill-update panels).
import { useSyncExternalStore } from 'react';
import type { InstalledRecord } from '../../ipc/types';

export interface InstalledListStore {
  get(): readonly InstalledRecord[];
  publish(records: readonly InstalledRecord[]): void;
  subscribe(listener: () => void): () => void;
}

export function createInstalledListStore(): InstalledListStore {
  let records: readonly InstalledRecord[] = [];
  const listeners = new Set<() => void>();
  return {
    get: () => records,
    publish(next) {
      if (next === records) return;
      records = next;
      for (const listener of [...listeners]) listener();
    },
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
  };
}

/** The page's one store. */
export const installedListStore: InstalledListStore = createInstalledListStore();

export function useInstalledList(store: InstalledListStore = installedListStore): readonly InstalledRecord[] {
  return useSyncExternalStore(store.subscribe, store.get, store.get);
}
