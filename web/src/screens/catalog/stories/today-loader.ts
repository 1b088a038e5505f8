// Loading what the Today stories are built from: the curated items through `get_item` (the whole
// set once per page life) and the leaders through a stars query (kept once loaded; a failure is
// tried again the next time the content is shown). The content settles when both have finished
// or four seconds have passed; stopping (the landing hides) ends the waiting, and what arrived
// stays for the next showing.
import type { Item, Query } from '../../../ipc/types';
import { DEFAULT_QUERY } from '../../../catalog/default-query';
import { curatedIds } from './curated-stories';

export const SETTLE_MS = 4000;

export const LEADERS_QUERY: Query = { ...DEFAULT_QUERY, sort: 'stars', page: 0, pageSize: 24 };

export interface TodayApi {
  item: (id: string) => Promise<Item | null>;
  query: (query: Query) => Promise<{ items: Item[] }>;
}

export interface LoadState {
  /** Null while not yet resolved. */
  curated: ReadonlyMap<string, Item> | null;
  leaders: readonly Item[] | null;
  settled: boolean;
}

export interface TodayLoader {
  /** Starts a showing; `onChange` hears every change until the returned stop is called. */
  start: (onChange: (state: LoadState) => void) => () => void;
  /** What is known now, as a showing would begin with it. */
  current: () => LoadState;
}

async function resolveCurated(api: TodayApi, ids: readonly string[]): Promise<Map<string, Item>> {
  const answers = await Promise.all(
    ids.map(async (id) => {
      try {
        const item = await api.item(id);
        return item && item.id === id ? item : null;
      } catch {
        return null;
      }
    }),
  );
  const found = new Map<string, Item>();
  for (const item of answers) if (item) found.set(item.id, item);
  return found;
}

export function createTodayLoader(api: TodayApi, ids: readonly string[] = curatedIds()): TodayLoader {
  let curated: Map<string, Item> | null = null;
  let curatedAsk: Promise<void> | null = null;
  let leaders: Item[] | null = null;
  let leadersAsk: Promise<void> | null = null;
  const listeners = new Set<() => void>();
  const changed = () => listeners.forEach((listener) => listener());

  const askCurated = () => {
    curatedAsk ??= resolveCurated(api, ids).then((found) => {
      curated = found;
      changed();
    });
    return curatedAsk;
  };
  const askLeaders = () => {
    if (leaders !== null) return Promise.resolve();
    leadersAsk ??= api.query(LEADERS_QUERY).then(
      (page) => {
        leaders = page.items;
        leadersAsk = null;
        changed();
      },
      () => {
        leadersAsk = null;
        changed();
      },
    );
    return leadersAsk;
  };

  return {
    current: () => ({ curated, leaders, settled: curated !== null && leaders !== null }),
    start(onChange) {
      let settled = curated !== null && leaders !== null;
      let failedLeaders = false;
      const report = () => onChange({ curated, leaders: leaders ?? (failedLeaders || settled ? [] : null), settled });
      const listener = () => report();
      listeners.add(listener);
      const timer = setTimeout(() => {
        settled = true;
        report();
      }, SETTLE_MS);
      const leadersDone = askLeaders().then(() => {
        if (leaders === null) failedLeaders = true;
      });
      void Promise.all([askCurated(), leadersDone]).then(() => {
        if (!listeners.has(listener)) return;
        settled = true;
        clearTimeout(timer);
        report();
      });
      report();
      return () => {
        listeners.delete(listener);
        clearTimeout(timer);
      };
    },
  };
}
