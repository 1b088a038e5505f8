// The notifications store: polls `site_notifications` while an account key is set and the page
// is visible, slows down after failures, stops after unauthenticated or desktopOnly until a
// refresh or a new key, and keeps local marks (mark all read, count overrides) that win over
// the answer of any poll that started before them.
import { siteNotifications, siteNotificationsRead, toSiteError, type SiteErrorRecord } from '../../ipc/site';
import { normaliseAnswer, wholeCount, type NotificationAnswer, type NotificationItem } from './notification-answer';
import { pollDelay } from './poll-delay';

export type NotificationStatus = 'off' | 'loading' | 'ready' | 'error';

export interface NotificationState {
  status: NotificationStatus;
  unread: number;
  dm: number;
  communities: number;
  items: readonly NotificationItem[];
  error: SiteErrorRecord | null;
  loadedAt: number | null;
}

export interface NotificationSources {
  fetch(): Promise<unknown>;
  markRead(): Promise<unknown>;
  now(): number;
  setTimer(run: () => void, ms: number): unknown;
  clearTimer(handle: unknown): void;
  isHidden(): boolean;
  /** Calls the listener whenever the page's visibility changes; answers the unsubscribe. */
  onVisibilityChange(listener: () => void): () => void;
}

export type CountOverride = Partial<Record<'dm' | 'communities', number>>;

export interface NotificationStore {
  state(): NotificationState;
  subscribe(listener: () => void): () => void;
  /** The signed-in user's key, or null when nobody is signed in. */
  setAccountKey(key: string | null): void;
  pollNow(): Promise<void>;
  requestRefresh(delayMs?: number): void;
  markAllRead(): Promise<void>;
  overrideCounts(counts: CountOverride): void;
}

const OFF: NotificationState = { status: 'off', unread: 0, dm: 0, communities: 0, items: [], error: null, loadedAt: null };

const STOPPING_KINDS: ReadonlySet<string> = new Set(['unauthenticated', 'desktopOnly']);

interface Flight {
  again: boolean;
  done: Promise<void>;
}

interface Mark {
  value: number;
  at: number;
}

export function createNotificationStore(sources: NotificationSources): NotificationStore {
  let current = OFF;
  const listeners = new Set<() => void>();
  let key: string | null = null;
  let generation = 0;
  let failures = 0;
  let retryAfter: number | null = null;
  let stopped = false;
  let flight: Flight | null = null;
  let pollTimer: unknown = null;
  let refreshTimer: unknown = null;
  let readAt: number | null = null;
  let marks: Partial<Record<'dm' | 'communities', Mark>> = {};

  const write = (change: Partial<NotificationState>) => {
    current = { ...current, ...change };
    for (const listener of [...listeners]) listener();
  };

  const cancelPollTimer = () => {
    if (pollTimer !== null) sources.clearTimer(pollTimer);
    pollTimer = null;
  };
  const cancelRefreshTimer = () => {
    if (refreshTimer !== null) sources.clearTimer(refreshTimer);
    refreshTimer = null;
  };

  const schedule = () => {
    cancelPollTimer();
    if (stopped || key === null || sources.isHidden()) return;
    pollTimer = sources.setTimer(() => {
      pollTimer = null;
      void poll();
    }, pollDelay(failures, retryAfter));
  };

  /** The answer with the local marks made at or after the poll's start `started`. */
  const merge = (answer: NotificationAnswer, started: number): NotificationAnswer => {
    const markedRead = readAt !== null && readAt >= started;
    const marked = (name: 'dm' | 'communities') => {
      const mark = marks[name];
      return mark !== undefined && mark.at >= started ? mark.value : answer[name];
    };
    return {
      unread: markedRead ? 0 : answer.unread,
      dm: marked('dm'),
      communities: marked('communities'),
      items: markedRead ? answer.items.map((entry) => ({ ...entry, read: true })) : answer.items,
    };
  };

  const run = async (noted: number, started: number, own: Flight) => {
    try {
      const answer = normaliseAnswer(await sources.fetch());
      if (noted !== generation) return;
      failures = 0;
      retryAfter = null;
      stopped = false;
      write({ ...merge(answer, started), status: 'ready', error: null, loadedAt: sources.now() });
    } catch (failure) {
      if (noted !== generation) return;
      const error = toSiteError(failure);
      failures += 1;
      retryAfter = error.kind === 'rateLimited' ? (error.retryAfter ?? null) : null;
      if (STOPPING_KINDS.has(error.kind)) stopped = true;
      write({ error, status: current.loadedAt !== null ? 'ready' : 'error' });
    }
    if (noted !== generation) return;
    flight = null;
    if (own.again && !stopped) void poll();
    else schedule();
  };

  const poll = (): Promise<void> => {
    if (key === null) return Promise.resolve();
    if (flight) {
      flight.again = true;
      return flight.done;
    }
    const noted = generation;
    const started = sources.now();
    cancelPollTimer();
    const own: Flight = { again: false, done: Promise.resolve() };
    flight = own;
    own.done = run(noted, started, own);
    return own.done;
  };

  const requestRefresh = (delayMs = 0) => {
    if (key === null) return;
    stopped = false;
    cancelRefreshTimer();
    refreshTimer = sources.setTimer(() => {
      refreshTimer = null;
      void poll();
    }, Math.max(0, delayMs));
  };

  let watching = false;
  const watchVisibility = () => {
    if (watching) return;
    watching = true;
    sources.onVisibilityChange(() => {
      if (sources.isHidden()) cancelPollTimer();
      else if (key !== null && !stopped) void poll();
    });
  };

  return {
    state: () => current,
    subscribe(listener) {
      const entry = () => listener();
      listeners.add(entry);
      return () => {
        listeners.delete(entry);
      };
    },
    setAccountKey(next) {
      if (next === key) return;
      watchVisibility();
      generation += 1;
      key = next;
      failures = 0;
      retryAfter = null;
      stopped = false;
      readAt = null;
      marks = {};
      cancelPollTimer();
      cancelRefreshTimer();
      flight = null;
      write({ ...OFF, status: next === null ? 'off' : 'loading' });
      if (next !== null) void poll();
    },
    pollNow: poll,
    requestRefresh,
    async markAllRead() {
      if (key === null) return;
      const noted = generation;
      readAt = sources.now();
      if (current.unread > 0 || current.items.some((entry) => !entry.read)) {
        write({ unread: 0, items: current.items.map((entry) => ({ ...entry, read: true })) });
      }
      try {
        await sources.markRead();
      } catch {
        if (noted !== generation) return;
        readAt = null;
        requestRefresh(0);
      }
    },
    overrideCounts(counts) {
      const change: Partial<NotificationState> = {};
      for (const name of ['dm', 'communities'] as const) {
        const value = counts[name];
        if (typeof value !== 'number' || !Number.isFinite(value)) continue;
        const count = wholeCount(value);
        marks[name] = { value: count, at: sources.now() };
        change[name] = count;
      }
      write(change);
    },
  };
}

const browserSources: NotificationSources = {
  fetch: siteNotifications,
  markRead: siteNotificationsRead,
  now: () => Date.now(),
  setTimer: (run, ms) => window.setTimeout(run, ms),
  clearTimer: (handle) => window.clearTimeout(handle as number),
  isHidden: () => document.visibilityState === 'hidden',
  onVisibilityChange(listener) {
    document.addEventListener('visibilitychange', listener);
    return () => document.removeEventListener('visibilitychange', listener);
  },
};

/** The page's one notifications store. */
export const notificationStore: NotificationStore = createNotificationStore(browserSources);
