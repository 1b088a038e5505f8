// The hooks of the update pieces over the shared loader: the updates of one item (the tool
// page's card, the dialog's fact) and the latest updates of many (the installed table). Each
// piece advances the loader's change counter when a load it started finishes, so that every
// piece shows the cache's new state; a load that ends after its piece is gone only fills the cache.
import { useEffect, useMemo, useState, useSyncExternalStore } from 'react';
import type { InstalledRecord } from '../../ipc/types';
import type { UpdateRow } from '../../ipc/update-types';
import type { UpdateLoader } from './update-cache';
import { updatesLoader } from './updates-loader';
import { skillKeyOf } from './skill-key';
import { latestOf, type LatestUpdate } from './update-time';

export type ItemUpdates =
  | { state: 'none' }
  | { state: 'loading' }
  | { state: 'unavailable' }
  | { state: 'ready'; items: readonly UpdateRow[]; latest: { row: UpdateRow; at: number } | null };

function useChanges(loader: UpdateLoader): number {
  return useSyncExternalStore(loader.changes.subscribe, loader.changes.get, loader.changes.get);
}

/** The item's full update list, loaded once per hour through the loader. */
export function useItemUpdates(itemId: string, loader: UpdateLoader = updatesLoader): ItemUpdates {
  const key = skillKeyOf(itemId);
  const changes = useChanges(loader);
  const [finished, setFinished] = useState<string | null>(null);
  const entry = key === null ? null : loader.cached(key);
  const items = entry?.items ?? null;

  useEffect(() => {
    if (key === null || items !== null) return undefined;
    let shown = true;
    void loader.load(key, 'items').then(() => {
      if (!shown) return;
      setFinished(key);
      loader.changes.bump();
    });
    return () => {
      shown = false;
    };
  }, [key, items, loader]);

  return useMemo<ItemUpdates>(() => {
    if (key === null) return { state: 'none' };
    if (items !== null) return { state: 'ready', items, latest: latestOf(items) };
    return finished === key ? { state: 'unavailable' } : { state: 'loading' };
    // `changes` makes a settled load of another piece read the cache again.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [key, items, finished, changes]);
}

const uniqueSorted = (ids: readonly string[]) => [...new Set(ids)].sort();

/** The latest update of each installed item that has one cached; missing ones are asked for. */
export function useLatestUpdates(records: readonly Pick<InstalledRecord, 'itemId'>[], loader: UpdateLoader = updatesLoader): ReadonlyMap<string, LatestUpdate> {
  const changes = useChanges(loader);
  const idList = uniqueSorted(records.map((record) => record.itemId)).join('\n');

  useEffect(() => {
    let shown = true;
    const loads: Promise<unknown>[] = [];
    for (const id of idList === '' ? [] : idList.split('\n')) {
      const key = skillKeyOf(id);
      if (key !== null && loader.cached(key) === null) loads.push(loader.load(key, 'latest'));
    }
    for (const load of loads) {
      void load.then(() => {
        if (shown) loader.changes.bump();
      });
    }
    return () => {
      shown = false;
    };
  }, [idList, loader]);

  return useMemo(() => {
    const latest = new Map<string, LatestUpdate>();
    for (const id of idList === '' ? [] : idList.split('\n')) {
      const key = skillKeyOf(id);
      const entry = key === null ? null : loader.cached(key);
      if (entry?.latest) latest.set(id, entry.latest);
    }
    return latest;
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [idList, loader, changes]);
}

