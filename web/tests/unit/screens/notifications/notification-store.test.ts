// The notifications store with fake timers: its poll delays after failures and a retry-after,
// stopping and resuming, key changes, page visibility, mark all read while a poll is in flight
// and the count overrides.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { SiteFailure } from '../../../../src/ipc/site';
import type { SiteErrorRecord } from '../../../../src/ipc/site-errors';
import { createNotificationStore, type NotificationSources } from '../../../../src/screens/notifications/notification-store';
import { pollDelay } from '../../../../src/screens/notifications/poll-delay';

interface Pending {
  resolve: (value: unknown) => void;
  reject: (error: unknown) => void;
}

/** A site whose answers the test gives, one pending call at a time. */
function fakeSite() {
  const calls: Pending[] = [];
  const marks: Pending[] = [];
  let hidden = false;
  let visibility: () => void = () => undefined;
  const sources: NotificationSources = {
    fetch: () => new Promise((resolve, reject) => calls.push({ resolve, reject })),
    markRead: () => new Promise((resolve, reject) => marks.push({ resolve, reject })),
    now: () => Date.now(),
    setTimer: (run, ms) => setTimeout(run, ms),
    clearTimer: (handle) => clearTimeout(handle as ReturnType<typeof setTimeout>),
    isHidden: () => hidden,
    onVisibilityChange: (listener) => {
      visibility = listener;
      return () => undefined;
    },
  };
  return {
    sources,
    calls,
    marks,
    setHidden(value: boolean) {
      hidden = value;
      visibility();
    },
  };
}

const ANSWER = {
  unread: 2,
  dm: 1,
  communities: 0,
  items: [
    { id: 2, kind: 'yanit', text: 'B', link: '/k/x', route: null, at: '2026-12-17T10:00:00Z', read: false },
    { id: 1, kind: 'takip', text: 'A', link: '', route: null, at: '2026-12-16T10:00:00Z', read: true },
  ],
};

const failure = (error: SiteErrorRecord) => new SiteFailure(error);

beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(new Date('2026-12-17T12:00:00Z'));
});
afterEach(() => vi.useRealTimers());

/** Lets the store's promise chains settle. */
const settle = () => vi.advanceTimersByTimeAsync(0);

/** A store with the key "u1" set, its first poll waiting for the site. */
function signedInStore() {
  const site = fakeSite();
  const store = createNotificationStore(site.sources);
  store.setAccountKey('u1');
  return { site, store };
}

/** A store whose first poll has answered ANSWER. */
async function loadedStore() {
  const started = signedInStore();
  started.site.calls[0]?.resolve(ANSWER);
  await settle();
  return started;
}

describe('the poll delay', () => {
  it.each<[number, number | null, number]>([
    [0, null, 45_000],
    [1, null, 90_000],
    [2, null, 180_000],
    [3, null, 360_000],
    [4, null, 600_000],
    [12, null, 600_000],
    [1, 900, 900_000],
    [1, 10, 90_000],
    [1, 0, 90_000],
  ])('%i failures, retry-after %s', (failures, retryAfter, delay) => {
    expect(pollDelay(failures, retryAfter)).toBe(delay);
  });
});

describe('the notifications store', () => {
  it('polls at once for a key, keeps the answer and polls again after 45 s', async () => {
    const site = fakeSite();
    const store = createNotificationStore(site.sources);
    expect(store.state().status).toBe('off');
    store.setAccountKey('u1');
    expect(store.state().status).toBe('loading');
    expect(site.calls).toHaveLength(1);
    site.calls[0]?.resolve({ unread: 2.7, dm: -1, topluluk: 3, items: [...ANSWER.items, { id: 'x', text: 5 }] });
    await settle();
    const state = store.state();
    expect(state).toMatchObject({ status: 'ready', unread: 2, dm: 0, communities: 3, error: null });
    expect(state.items.map((item) => [item.id, item.link])).toEqual([
      [2, '/k/x'],
      [1, null],
    ]);
    expect(state.items[0]).not.toHaveProperty('route');
    await vi.advanceTimersByTimeAsync(44_999);
    expect(site.calls).toHaveLength(1);
    await vi.advanceTimersByTimeAsync(1);
    expect(site.calls).toHaveLength(2);
  });

  it('backs off after failures, keeps a longer retry-after and returns to 45 s after a success', async () => {
    const { site, store } = signedInStore();
    const waits: number[] = [];
    for (const error of [{ kind: 'offline' }, { kind: 'timeout' }, { kind: 'server', status: 500 }, { kind: 'offline' }] as const) {
      site.calls[site.calls.length - 1]?.reject(failure(error));
      await settle();
      const before = site.calls.length;
      const started = Date.now();
      while (site.calls.length === before) await vi.advanceTimersByTimeAsync(10_000);
      waits.push(Date.now() - started);
    }
    expect(waits).toEqual([90_000, 180_000, 360_000, 600_000]);
    expect(store.state()).toMatchObject({ status: 'error', error: { kind: 'offline' } });

    site.calls[site.calls.length - 1]?.reject(failure({ kind: 'rateLimited', retryAfter: 900 }));
    await settle();
    const before = site.calls.length;
    await vi.advanceTimersByTimeAsync(899_999);
    expect(site.calls).toHaveLength(before);
    await vi.advanceTimersByTimeAsync(1);
    expect(site.calls).toHaveLength(before + 1);

    site.calls[site.calls.length - 1]?.resolve(ANSWER);
    await settle();
    expect(store.state()).toMatchObject({ status: 'ready', error: null, unread: 2 });
    await vi.advanceTimersByTimeAsync(45_000);
    expect(site.calls).toHaveLength(before + 2);
  });

  it('keeps what it had when a later poll fails', async () => {
    const { site, store } = await loadedStore();
    store.requestRefresh();
    await settle();
    site.calls[1]?.reject(failure({ kind: 'offline' }));
    await settle();
    expect(store.state()).toMatchObject({ status: 'ready', unread: 2, error: { kind: 'offline' } });
    expect(store.state().items).toHaveLength(2);
  });

  it.each(['unauthenticated', 'desktopOnly'] as const)('stops after %s until a refresh is asked for', async (kind) => {
    const { site, store } = signedInStore();
    site.calls[0]?.reject(failure({ kind }));
    await settle();
    await vi.advanceTimersByTimeAsync(3_600_000);
    site.setHidden(true);
    site.setHidden(false);
    expect(site.calls).toHaveLength(1);
    store.requestRefresh(4_000);
    await vi.advanceTimersByTimeAsync(3_999);
    expect(site.calls).toHaveLength(1);
    await vi.advanceTimersByTimeAsync(1);
    expect(site.calls).toHaveLength(2);
    site.calls[1]?.resolve(ANSWER);
    await settle();
    await vi.advanceTimersByTimeAsync(45_000);
    expect(site.calls).toHaveLength(3);
  });

  it('starts afresh on a key change and drops the answer of the old key', async () => {
    const { site, store } = signedInStore();
    site.calls[0]?.reject(failure({ kind: 'unauthenticated' }));
    await settle();
    store.setAccountKey('u2');
    expect(site.calls).toHaveLength(2);
    store.setAccountKey('u3');
    expect(site.calls).toHaveLength(3);
    site.calls[1]?.resolve(ANSWER);
    await settle();
    expect(store.state()).toMatchObject({ status: 'loading', unread: 0, items: [] });
    site.calls[2]?.resolve({ ...ANSWER, unread: 7 });
    await settle();
    expect(store.state()).toMatchObject({ status: 'ready', unread: 7 });
    store.setAccountKey(null);
    expect(store.state()).toMatchObject({ status: 'off', unread: 0, items: [] });
    await vi.advanceTimersByTimeAsync(3_600_000);
    expect(site.calls).toHaveLength(3);
  });

  it('runs a poll asked for during another once more right after it', async () => {
    const { site, store } = signedInStore();
    void store.pollNow();
    void store.pollNow();
    expect(site.calls).toHaveLength(1);
    site.calls[0]?.resolve(ANSWER);
    await settle();
    expect(site.calls).toHaveLength(2);
  });

  it('holds no timer while the page is hidden and polls when it shows again', async () => {
    const { site } = await loadedStore();
    site.setHidden(true);
    await vi.advanceTimersByTimeAsync(3_600_000);
    expect(site.calls).toHaveLength(1);
    site.setHidden(false);
    expect(site.calls).toHaveLength(2);
  });

  it('shows everything read when marked while a poll that started before was in flight', async () => {
    const { site, store } = await loadedStore();
    store.requestRefresh();
    await settle();
    expect(site.calls).toHaveLength(2);
    await vi.advanceTimersByTimeAsync(1);
    void store.markAllRead();
    expect(store.state().unread).toBe(0);
    expect(site.marks).toHaveLength(1);
    site.calls[1]?.resolve(ANSWER);
    await settle();
    expect(store.state().unread).toBe(0);
    expect(store.state().items.every((item) => item.read)).toBe(true);
    site.marks[0]?.resolve(null);
    await settle();
    // A poll that starts after the mark shows the site's answer again.
    await vi.advanceTimersByTimeAsync(45_000);
    site.calls[2]?.resolve({ ...ANSWER, unread: 1 });
    await settle();
    expect(store.state().unread).toBe(1);
  });

  it('undoes a failed mark and asks the site again', async () => {
    const { site, store } = await loadedStore();
    const marked = store.markAllRead();
    site.marks[0]?.reject(failure({ kind: 'offline' }));
    await marked;
    await settle();
    expect(site.calls).toHaveLength(2);
    site.calls[1]?.resolve(ANSWER);
    await settle();
    expect(store.state().unread).toBe(2);
  });

  it('shows count overrides at once and keeps them over polls that started before', async () => {
    const { site, store } = signedInStore();
    await vi.advanceTimersByTimeAsync(1);
    store.overrideCounts({ dm: 4.8, communities: Number.NaN });
    expect(store.state()).toMatchObject({ dm: 4, communities: 0 });
    store.overrideCounts({ communities: -2 });
    expect(store.state().communities).toBe(0);
    site.calls[0]?.resolve({ ...ANSWER, dm: 9, communities: 5 });
    await settle();
    expect(store.state()).toMatchObject({ dm: 4, communities: 0 });
    await vi.advanceTimersByTimeAsync(45_000);
    site.calls[1]?.resolve({ ...ANSWER, dm: 9, communities: 5 });
    await settle();
    expect(store.state()).toMatchObject({ dm: 9, communities: 5 });
  });
});
