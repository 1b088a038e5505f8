// The cached loader of per-skill update lists, shared by the tool page's card, the tool dialog's
// fact and the installed table. Full lists live in memory; the latest update of each list is
// kept in web storage for an hour so that the installed table needs no request after a restart.
// At most four fetches run at once, in the order asked; a second ask for a key joins its fetch.
// Failures pause loading instead of showing anything: offline and time-outs for five minutes
// (in memory), any other failure but a refused or rate-limited ask for an hour (stored).
import type { UpdateRow } from '../../ipc/update-types';
import type { SiteErrorKind } from '../../ipc/site-errors';
import { latestUpdateOf, type LatestUpdate } from './update-time';

export const UPDATES_STORAGE_KEY = 'zuv.updates.v1';
export const ENTRY_LIFE_MS = 3_600_000;
export const OFFLINE_PAUSE_MS = 300_000;
export const DOWN_PAUSE_MS = 3_600_000;
export const STORED_ENTRY_LIMIT = 300;
export const FETCHES_AT_ONCE = 4;

/** A key's cached updates: the fetch time, the latest update, and the full list when in memory. */
export interface CachedUpdates {
  t: number;
  latest: LatestUpdate | null;
  items: readonly UpdateRow[] | null;
}

export type LoadMode = 'latest' | 'items';

interface StoredEntry {
  t: number;
  l: LatestUpdate | null;
}

interface StoredValue {
  v: 1;
  entries: Record<string, StoredEntry>;
  down?: number;
}

export interface UpdateLoaderOptions {
  fetch: (key: string) => Promise<readonly UpdateRow[]>;
  /** The kind of a failed fetch's error. */
  errorKind: (failure: unknown) => SiteErrorKind;
  /** The web storage; it may be missing or throw on any use. */
  storage: () => Storage | null;
  now?: () => number;
  online?: () => boolean;
}

export interface ChangeCounter {
  get: () => number;
  bump: () => void;
  subscribe: (listener: () => void) => () => void;
}

export interface UpdateLoader {
  /** The key's cached entry, from memory or storage; none when nothing fresh is kept. */
  cached: (key: string) => CachedUpdates | null;
  load: (key: string, mode: LoadMode) => Promise<CachedUpdates | null>;
  paused: () => boolean;
  /** Advanced by the pieces when a load they started finishes. */
  changes: ChangeCounter;
}

export function createChangeCounter(): ChangeCounter {
  let count = 0;
  const listeners = new Set<() => void>();
  return {
    get: () => count,
    bump() {
      count += 1;
      for (const listener of [...listeners]) listener();
    },
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
  };
}

const isRecord = (value: unknown): value is Record<string, unknown> => typeof value === 'object' && value !== null && !Array.isArray(value);

function readLatest(value: unknown): LatestUpdate | null | undefined {
  if (value === null) return null;
  if (!isRecord(value) || typeof value.version !== 'string' || typeof value.at !== 'number' || !Number.isFinite(value.at)) return undefined;
  return { version: value.version, at: value.at };
}

/** The stored value; an unreadable, broken or foreign one counts as empty. */
function readStored(storage: Storage | null): StoredValue {
  const empty: StoredValue = { v: 1, entries: {} };
  let parsed: unknown;
  try {
    const text = storage?.getItem(UPDATES_STORAGE_KEY);
    if (text === null || text === undefined) return empty;
    parsed = JSON.parse(text);
  } catch {
    return empty;
  }
  if (!isRecord(parsed) || parsed.v !== 1 || !isRecord(parsed.entries)) return empty;
  const entries: Record<string, StoredEntry> = {};
  for (const [key, entry] of Object.entries(parsed.entries)) {
    if (!isRecord(entry) || typeof entry.t !== 'number' || !Number.isFinite(entry.t)) continue;
    const latest = readLatest(entry.l);
    if (latest !== undefined) entries[key] = { t: entry.t, l: latest };
  }
  const down = typeof parsed.down === 'number' && Number.isFinite(parsed.down) ? parsed.down : undefined;
  return down === undefined ? { v: 1, entries } : { v: 1, entries, down };
}

const fresh = (t: number, now: number) => t <= now && now - t < ENTRY_LIFE_MS;

interface Waiting {
  key: string;
  resolve: (entry: CachedUpdates | null) => void;
}

export function createUpdateLoader(options: UpdateLoaderOptions): UpdateLoader {
  const now = options.now ?? Date.now;
  const online = options.online ?? (() => typeof navigator === 'undefined' || navigator.onLine !== false);
  const memory = new Map<string, CachedUpdates>();
  const running = new Map<string, Promise<CachedUpdates | null>>();
  const waiting: Waiting[] = [];
  let active = 0;
  let offlineUntil = 0;
  let stored: StoredValue | null = null;
  let unwritten = false;

  const storage = (): Storage | null => {
    try {
      return options.storage();
    } catch {
      return null;
    }
  };
  const storedValue = (): StoredValue => (stored ??= readStored(storage()));

  /** Keeps the fresh entries, at most the newest STORED_ENTRY_LIMIT of them. */
  const prune = (value: StoredValue, at: number) => {
    const kept = Object.entries(value.entries)
      .filter(([, entry]) => fresh(entry.t, at))
      .sort((a, b) => b[1].t - a[1].t)
      .slice(0, STORED_ENTRY_LIMIT);
    value.entries = Object.fromEntries(kept);
  };

  const write = () => {
    unwritten = false;
    prune(storedValue(), now());
    try {
      storage()?.setItem(UPDATES_STORAGE_KEY, JSON.stringify(storedValue()));
    } catch {
      // A full or closed storage leaves the memory map alone in charge.
    }
  };

  const remember = (key: string, items: readonly UpdateRow[]): CachedUpdates => {
    const t = now();
    const entry: CachedUpdates = { t, latest: latestUpdateOf(items), items };
    memory.set(key, entry);
    const value = storedValue();
    value.entries[key] = { t, l: entry.latest };
    unwritten = true;
    return entry;
  };

  const cached = (key: string): CachedUpdates | null => {
    const at = now();
    const inMemory = memory.get(key);
    if (inMemory && fresh(inMemory.t, at)) return inMemory;
    const entry = storedValue().entries[key];
    return entry && fresh(entry.t, at) ? { t: entry.t, latest: entry.l, items: null } : null;
  };

  const paused = () => {
    const at = now();
    return !online() || at < offlineUntil || at < (storedValue().down ?? 0);
  };

  const failed = (key: string, failure: unknown): CachedUpdates | null => {
    const kind = options.errorKind(failure);
    switch (kind) {
      case 'offline':
      case 'timeout':
        offlineUntil = now() + OFFLINE_PAUSE_MS;
        return null;
      case 'validation':
        return remember(key, []);
      case 'rateLimited':
        return null;
      default:
        storedValue().down = now() + DOWN_PAUSE_MS;
        write();
        return null;
    }
  };

  const fetchOne = async (key: string): Promise<CachedUpdates | null> => {
    if (paused()) return cached(key);
    try {
      return remember(key, await options.fetch(key));
    } catch (failure) {
      return failed(key, failure);
    }
  };

  const pump = () => {
    while (active < FETCHES_AT_ONCE && waiting.length > 0) {
      const next = waiting.shift() as Waiting;
      active += 1;
      void fetchOne(next.key).then((entry) => {
        active -= 1;
        running.delete(next.key);
        next.resolve(entry);
        pump();
        // One write for the whole batch, once nothing is left to fetch.
        if (active === 0 && waiting.length === 0 && unwritten) write();
      });
    }
  };

  const load = (key: string, mode: LoadMode): Promise<CachedUpdates | null> => {
    const entry = cached(key);
    if (entry && (mode === 'latest' || entry.items !== null)) return Promise.resolve(entry);
    const joined = running.get(key);
    if (joined) return joined;
    if (paused()) return Promise.resolve(entry);
    const started = new Promise<CachedUpdates | null>((resolve) => waiting.push({ key, resolve }));
    running.set(key, started);
    pump();
    return started;
  };

  return { cached, load, paused, changes: createChangeCounter() };
}
