// The cached loader of update lists against a fake fetch whose answers the test settles, a
// storage of its own and fake time: four fetches at once in order, joined asks, the hour's life
// in memory and storage, the 300-entry cap, the pauses by kind of failure, a throwing storage
// and a foreign stored value.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { SiteErrorKind } from '../../../../src/ipc/site-errors';
import type { UpdateRow } from '../../../../src/ipc/update-types';
import {
  createUpdateLoader,
  ENTRY_LIFE_MS,
  OFFLINE_PAUSE_MS,
  UPDATES_STORAGE_KEY,
  type UpdateLoader,
} from '../../../../src/screens/updates/update-cache';

const START = Date.parse('2026-12-19T12:00:00Z');

class MemoryStorage implements Storage {
  values = new Map<string, string>();
  writes = 0;
  get length() {
    return this.values.size;
  }
  clear() {
    this.values.clear();
  }
  getItem(key: string) {
    return this.values.get(key) ?? null;
  }
  key(index: number) {
    return [...this.values.keys()][index] ?? null;
  }
  removeItem(key: string) {
    this.values.delete(key);
  }
  setItem(key: string, value: string) {
    this.writes += 1;
    this.values.set(key, value);
  }
}

class ThrowingStorage extends MemoryStorage {
  override getItem(): string | null {
    throw new Error('storage is closed');
  }
  override setItem(): void {
    throw new Error('storage is closed');
  }
}

interface Pending {
  key: string;
  resolve: (rows: UpdateRow[]) => void;
  reject: (kind: SiteErrorKind) => void;
}

function row(version: string, at: number | null): UpdateRow {
  return { skill: 'k:x', title: 'X', version, at, note: null, auto: false, measure: null, measuredAt: null, before: null, after: null, post: null };
}

function harness(storage: Storage = new MemoryStorage(), online = () => true) {
  const pending: Pending[] = [];
  const fetch = vi.fn(
    (key: string) =>
      new Promise<UpdateRow[]>((resolve, reject) => {
        pending.push({ key, resolve, reject: (kind) => reject({ kind }) });
      }),
  );
  const loader = createUpdateLoader({
    fetch,
    errorKind: (failure) => (failure as { kind: SiteErrorKind }).kind,
    storage: () => storage,
    now: () => Date.now(),
    online,
  });
  return { loader, fetch, pending, storage };
}

const settle = () => vi.advanceTimersByTimeAsync(0);

function stored(storage: Storage): { v: number; entries: Record<string, { t: number; l: { version: string; at: number } | null }>; down?: number } {
  return JSON.parse(storage.getItem(UPDATES_STORAGE_KEY) ?? 'null');
}

beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(START);
});
afterEach(() => {
  vi.useRealTimers();
});

describe('the fetch queue', () => {
  it('runs at most four fetches, the rest in order of asking', async () => {
    const { loader, fetch, pending } = harness();
    const keys = ['k:a', 'k:b', 'k:c', 'k:d', 'k:e', 'k:f'];
    for (const key of keys) void loader.load(key, 'latest');
    expect(fetch.mock.calls.map(([key]) => key)).toEqual(['k:a', 'k:b', 'k:c', 'k:d']);
    pending[2]?.resolve([]);
    await settle();
    expect(fetch.mock.calls.map(([key]) => key)).toEqual(['k:a', 'k:b', 'k:c', 'k:d', 'k:e']);
    pending[0]?.reject('rateLimited');
    await settle();
    expect(fetch).toHaveBeenCalledTimes(6);
    expect(fetch.mock.calls[5]?.[0]).toBe('k:f');
  });

  it('joins a second ask for a key under way', async () => {
    const { loader, fetch, pending } = harness();
    const first = loader.load('k:a', 'items');
    const second = loader.load('k:a', 'latest');
    expect(fetch).toHaveBeenCalledTimes(1);
    pending[0]?.resolve([row('1.0', 1_700_000_000)]);
    const [one, two] = await Promise.all([first, second]);
    expect(one).toBe(two);
    expect(one?.latest).toEqual({ version: '1.0', at: 1_700_000_000_000 });
  });

  it('writes the stored value once for a settled batch, not once per key', async () => {
    const storage = new MemoryStorage();
    const { loader, pending } = harness(storage);
    const loads = ['k:a', 'k:b', 'k:c', 'k:d', 'k:e', 'k:f'].map((key) => loader.load(key, 'latest'));
    for (let index = 0; index < 6; index += 1) {
      pending[index]?.resolve([row('1', 1_700_000_000)]);
      await settle();
    }
    await Promise.all(loads);
    expect(storage.writes).toBe(1);
    expect(Object.keys(stored(storage).entries).sort()).toEqual(['k:a', 'k:b', 'k:c', 'k:d', 'k:e', 'k:f']);
  });
});

describe('the cache', () => {
  it('answers a fresh entry without a fetch, and fetches again after the hour', async () => {
    const { loader, fetch, pending } = harness();
    void loader.load('k:a', 'items');
    pending[0]?.resolve([row('1', 1_700_000_000)]);
    await settle();
    await vi.advanceTimersByTimeAsync(ENTRY_LIFE_MS - 1);
    expect((await loader.load('k:a', 'items'))?.items).toHaveLength(1);
    expect(fetch).toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(1);
    expect(loader.cached('k:a')).toBeNull();
    void loader.load('k:a', 'items');
    expect(fetch).toHaveBeenCalledTimes(2);
  });

  it('serves the latest update from storage after a restart, but fetches the full list', async () => {
    const storage = new MemoryStorage();
    storage.setItem(
      UPDATES_STORAGE_KEY,
      JSON.stringify({
        v: 1,
        entries: {
          'k:fresh': { t: START - 59 * 60_000, l: { version: '2.0', at: START - 3_600_000 } },
          'k:old': { t: START - 61 * 60_000, l: { version: '1.0', at: START - 7_200_000 } },
          'k:future': { t: START + 60_000, l: { version: '9.9', at: START } },
        },
      }),
    );
    const { loader, fetch } = harness(storage);
    expect(await loader.load('k:fresh', 'latest')).toEqual({ t: START - 59 * 60_000, latest: { version: '2.0', at: START - 3_600_000 }, items: null });
    expect(fetch).not.toHaveBeenCalled();
    void loader.load('k:fresh', 'items');
    void loader.load('k:old', 'latest');
    void loader.load('k:future', 'latest');
    expect(fetch.mock.calls.map(([key]) => key)).toEqual(['k:fresh', 'k:old', 'k:future']);
  });

  it('keeps the 300 newest stored entries and drops the oldest', async () => {
    const storage = new MemoryStorage();
    const { loader, pending } = harness(storage);
    for (let index = 0; index < 301; index += 1) {
      void loader.load(`k:s${index}`, 'latest');
      await settle();
      pending[index]?.resolve([]);
      await vi.advanceTimersByTimeAsync(1);
    }
    const entries = stored(storage).entries;
    expect(Object.keys(entries)).toHaveLength(300);
    expect(entries['k:s0']).toBeUndefined();
    expect(entries['k:s300']).toEqual({ t: START + 300, l: null });
  });

  it('replaces a stored value of another version', async () => {
    const storage = new MemoryStorage();
    storage.setItem(UPDATES_STORAGE_KEY, JSON.stringify({ v: 2, entries: { 'k:a': { t: START, l: null } } }));
    const { loader, fetch, pending } = harness(storage);
    expect(loader.cached('k:a')).toBeNull();
    void loader.load('k:a', 'latest');
    expect(fetch).toHaveBeenCalledTimes(1);
    pending[0]?.resolve([row('1', 1_700_000_000)]);
    await settle();
    expect(stored(storage)).toEqual({ v: 1, entries: { 'k:a': { t: START, l: { version: '1', at: 1_700_000_000_000 } } } });
  });

  it('ignores a broken stored value', () => {
    const storage = new MemoryStorage();
    storage.setItem(UPDATES_STORAGE_KEY, '{not json');
    const { loader } = harness(storage);
    expect(loader.cached('k:a')).toBeNull();
  });

  it('keeps working from memory when the storage throws', async () => {
    const { loader, fetch, pending } = harness(new ThrowingStorage());
    void loader.load('k:a', 'items');
    pending[0]?.resolve([row('1', 1_700_000_000)]);
    await settle();
    expect(loader.cached('k:a')?.items).toHaveLength(1);
    await loader.load('k:a', 'items');
    expect(fetch).toHaveBeenCalledTimes(1);
  });
});

describe('failures', () => {
  it.each<SiteErrorKind>(['offline', 'timeout'])('a %s failure pauses loading for five minutes, in memory only', async (kind) => {
    const storage = new MemoryStorage();
    const { loader, fetch, pending } = harness(storage);
    const failed = loader.load('k:a', 'items');
    pending[0]?.reject(kind);
    expect(await failed).toBeNull();
    expect(await loader.load('k:b', 'items')).toBeNull();
    expect(fetch).toHaveBeenCalledTimes(1);
    expect(storage.getItem(UPDATES_STORAGE_KEY)).toBeNull();
    // A restart forgets the pause.
    void harness(storage).loader.load('k:b', 'items');
    await vi.advanceTimersByTimeAsync(OFFLINE_PAUSE_MS);
    void loader.load('k:b', 'items');
    expect(fetch).toHaveBeenCalledTimes(2);
  });

  it('a validation failure stores an empty list and answers it', async () => {
    const storage = new MemoryStorage();
    const { loader, fetch, pending } = harness(storage);
    const failed = loader.load('k:a', 'items');
    pending[0]?.reject('validation');
    expect(await failed).toEqual({ t: START, latest: null, items: [] });
    expect(stored(storage).entries['k:a']).toEqual({ t: START, l: null });
    await loader.load('k:a', 'items');
    expect(fetch).toHaveBeenCalledTimes(1);
  });

  it('a rate-limited failure changes nothing', async () => {
    const storage = new MemoryStorage();
    const { loader, fetch, pending } = harness(storage);
    const failed = loader.load('k:a', 'items');
    pending[0]?.reject('rateLimited');
    expect(await failed).toBeNull();
    expect(loader.paused()).toBe(false);
    void loader.load('k:a', 'items');
    expect(fetch).toHaveBeenCalledTimes(2);
    expect(storage.getItem(UPDATES_STORAGE_KEY)).toBeNull();
  });

  it.each<SiteErrorKind>(['server', 'unavailable', 'desktopOnly'])('a %s failure stops every fetch for an hour, also after a restart', async (kind) => {
    const storage = new MemoryStorage();
    const { loader, fetch, pending } = harness(storage);
    const failed = loader.load('k:a', 'items');
    pending[0]?.reject(kind);
    expect(await failed).toBeNull();
    expect(stored(storage).down).toBe(START + 3_600_000);
    const restarted = harness(storage);
    expect(await restarted.loader.load('k:b', 'latest')).toBeNull();
    expect(restarted.fetch).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(3_600_000);
    void restarted.loader.load('k:b', 'latest');
    expect(restarted.fetch).toHaveBeenCalledTimes(1);
    expect(fetch).toHaveBeenCalledTimes(1);
  });

  it('a queued fetch whose turn comes during a pause answers the cache instead', async () => {
    const { loader, fetch, pending } = harness();
    const loads = ['k:a', 'k:b', 'k:c', 'k:d', 'k:e'].map((key) => loader.load(key, 'latest'));
    pending[0]?.reject('server');
    await settle();
    expect(await loads[4]).toBeNull();
    expect(fetch).toHaveBeenCalledTimes(4);
  });

  it('fetches nothing while the browser is offline', async () => {
    let online = false;
    const { loader, fetch } = harness(new MemoryStorage(), () => online);
    expect(await loader.load('k:a', 'items')).toBeNull();
    expect(fetch).not.toHaveBeenCalled();
    online = true;
    void loader.load('k:a', 'items');
    expect(fetch).toHaveBeenCalledTimes(1);
  });
});

describe('the change counter', () => {
  it('tells its listeners of each advance', () => {
    const { loader }: { loader: UpdateLoader } = harness();
    const heard = vi.fn();
    const stop = loader.changes.subscribe(heard);
    loader.changes.bump();
    stop();
    loader.changes.bump();
    expect(heard).toHaveBeenCalledTimes(1);
    expect(loader.changes.get()).toBe(2);
  });
});
