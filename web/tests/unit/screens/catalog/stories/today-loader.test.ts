// Loading the Today content: once per page for the curated items, the leaders kept once loaded,
// the four-second settle and what stopping a showing does.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Item, Query } from '../../../../../src/ipc/types';
import { createTodayLoader, LEADERS_QUERY, SETTLE_MS, type LoadState, type TodayApi } from '../../../../../src/screens/catalog/stories/today-loader';
import { makeItem } from '../../../support/items';
import { deferred, type Deferred } from '../../../support/deferred';

function fakeApi() {
  const items = new Map<string, Deferred<Item | null>>();
  const queries: Array<{ query: Query; answer: Deferred<{ items: Item[] }> }> = [];
  const api: TodayApi = {
    item: (id) => {
      const answer = deferred<Item | null>();
      items.set(id, answer);
      return answer.promise;
    },
    query: (query) => {
      const answer = deferred<{ items: Item[] }>();
      queries.push({ query, answer });
      return answer.promise;
    },
  };
  return { api, items, queries };
}

const flush = () => vi.advanceTimersByTimeAsync(0);

describe('the Today loader', () => {
  beforeEach(() => {
    vi.useFakeTimers();
  });
  afterEach(() => {
    vi.useRealTimers();
  });

  it('settles when both answers are in, counting a wrong or failed item as missing', async () => {
    const fake = fakeApi();
    const loader = createTodayLoader(fake.api, ['a', 'b', 'c']);
    const seen: LoadState[] = [];
    loader.start((state) => seen.push(state));
    expect(seen.at(-1)).toEqual({ curated: null, leaders: null, settled: false });
    expect(fake.queries.map((entry) => entry.query)).toEqual([LEADERS_QUERY]);
    fake.items.get('a')?.resolve(makeItem({ id: 'a' }));
    fake.items.get('b')?.resolve(makeItem({ id: 'other' }));
    fake.items.get('c')?.reject(new Error('offline'));
    await flush();
    expect(seen.at(-1)?.settled).toBe(false);
    expect([...(seen.at(-1)?.curated?.keys() ?? [])]).toEqual(['a']);
    fake.queries[0]?.answer.resolve({ items: [makeItem({ id: 'l', stars: 3 })] });
    await flush();
    expect(seen.at(-1)?.settled).toBe(true);
    expect(seen.at(-1)?.leaders?.map((item) => item.id)).toEqual(['l']);
  });

  it('settles after four seconds with what arrived, and takes a later answer', async () => {
    const fake = fakeApi();
    const loader = createTodayLoader(fake.api, ['a']);
    const seen: LoadState[] = [];
    loader.start((state) => seen.push(state));
    fake.items.get('a')?.resolve(makeItem({ id: 'a' }));
    await vi.advanceTimersByTimeAsync(SETTLE_MS - 1);
    expect(seen.at(-1)).toMatchObject({ leaders: null, settled: false });
    await vi.advanceTimersByTimeAsync(1);
    expect(seen.at(-1)).toMatchObject({ leaders: [], settled: true });
    fake.queries[0]?.answer.resolve({ items: [makeItem({ id: 'late', stars: 9 })] });
    await flush();
    expect(seen.at(-1)?.leaders?.map((item) => item.id)).toEqual(['late']);
  });

  it('stops waiting when the showing stops; what arrived stays for the next one, asked only once', async () => {
    const fake = fakeApi();
    const loader = createTodayLoader(fake.api, ['a']);
    const first: LoadState[] = [];
    const stop = loader.start((state) => first.push(state));
    stop();
    fake.items.get('a')?.resolve(makeItem({ id: 'a' }));
    fake.queries[0]?.answer.resolve({ items: [] });
    await vi.advanceTimersByTimeAsync(SETTLE_MS);
    expect(first).toHaveLength(1);
    const second: LoadState[] = [];
    loader.start((state) => second.push(state));
    expect(second.at(-1)).toMatchObject({ settled: true, leaders: [] });
    expect([...(second.at(-1)?.curated?.keys() ?? [])]).toEqual(['a']);
    expect(fake.queries).toHaveLength(1);
  });

  it('treats failed leaders as none and asks again at the next showing', async () => {
    const fake = fakeApi();
    const loader = createTodayLoader(fake.api, []);
    const seen: LoadState[] = [];
    const stop = loader.start((state) => seen.push(state));
    fake.queries[0]?.answer.reject(new Error('offline'));
    await flush();
    expect(seen.at(-1)).toMatchObject({ leaders: [], settled: true });
    stop();
    loader.start(() => undefined);
    expect(fake.queries).toHaveLength(2);
  });
});
