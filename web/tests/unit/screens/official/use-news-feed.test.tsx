// @vitest-environment jsdom
// The news feed's loads: the refresh only while shown and visible, late answers of an older load
// dropped, a failed refresh or older page keeping the list, and the page limit of "Older".
import { act } from 'react';
import { createRoot, type Root } from 'react-dom/client';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { NewsPage } from '../../../../src/ipc/official-types';
import { NEWS_REFRESH_MS } from '../../../../src/screens/official/news-rules';
import { useNewsFeed, type NewsFeed } from '../../../../src/screens/official/use-news-feed';
import { newsItem } from './news-item';

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

interface Asked {
  page: number;
  answer: (page: NewsPage) => void;
  fail: (error: unknown) => void;
}

let root: Root;
let asked: Asked[];
let feed: NewsFeed;
let written: number[];
let visibility: DocumentVisibilityState;

const load = (page: number) =>
  new Promise<NewsPage>((answer, fail) => {
    asked.push({ page, answer, fail });
  });

function Probe() {
  feed = useNewsFeed({ load, writeSeen: (at) => written.push(at) });
  return null;
}

const page = (ids: string[], next: number | null = null): NewsPage => ({
  items: ids.map((id, index) => newsItem({ kind: 'skill', id, at: 1000 - index })),
  next,
});
const ids = () => feed.items.map((item) => item.id);

async function answerLast(answer: NewsPage) {
  await act(async () => asked.at(-1)!.answer(answer));
}

beforeEach(() => {
  vi.useFakeTimers();
  asked = [];
  written = [];
  visibility = 'visible';
  vi.spyOn(document, 'visibilityState', 'get').mockImplementation(() => visibility);
  root = createRoot(document.createElement('div'));
  act(() => root.render(<Probe />));
});

afterEach(() => {
  act(() => root.unmount());
  vi.restoreAllMocks();
  vi.useRealTimers();
});

describe('useNewsFeed', () => {
  it('loads page 1 and writes the newest time as seen', async () => {
    expect(feed.status).toBe('loading');
    expect(asked.map((call) => call.page)).toEqual([1]);
    await answerLast(page(['a', 'b'], 2));
    expect(feed.status).toBe('ready');
    expect(ids()).toEqual(['a', 'b']);
    expect(written).toEqual([1000]);
  });

  it('refreshes every minute, holds the new items apart and shows them on demand', async () => {
    await answerLast(page(['a']));
    act(() => vi.advanceTimersByTime(NEWS_REFRESH_MS - 1));
    expect(asked).toHaveLength(1);
    act(() => vi.advanceTimersByTime(1));
    expect(asked).toHaveLength(2);
    await answerLast({ items: [newsItem({ kind: 'skill', id: 'n', at: 2000 }), newsItem({ kind: 'skill', id: 'a', at: 1000 })], next: null });
    expect(feed.fresh.map((item) => item.id)).toEqual(['n']);
    expect(ids()).toEqual(['a']);
    act(() => vi.advanceTimersByTime(NEWS_REFRESH_MS));
    await answerLast({ items: [newsItem({ kind: 'skill', id: 'n', at: 2000 })], next: null });
    expect(feed.fresh).toHaveLength(1);
    act(() => feed.showFresh());
    expect(ids()).toEqual(['n', 'a']);
    expect(feed.fresh).toEqual([]);
    expect(written).toEqual([1000, 2000]);
  });

  it('pauses the refresh while the window is hidden and refreshes once on return', async () => {
    await answerLast(page(['a']));
    visibility = 'hidden';
    act(() => vi.advanceTimersByTime(NEWS_REFRESH_MS * 3));
    expect(asked).toHaveLength(1);
    visibility = 'visible';
    act(() => document.dispatchEvent(new Event('visibilitychange')));
    expect(asked).toHaveLength(2);
    act(() => document.dispatchEvent(new Event('visibilitychange')));
    expect(asked).toHaveLength(2);
  });

  it('keeps the list when a refresh fails', async () => {
    await answerLast(page(['a']));
    act(() => vi.advanceTimersByTime(NEWS_REFRESH_MS));
    await act(async () => asked.at(-1)!.fail({ kind: 'unavailable' }));
    expect(feed.status).toBe('ready');
    expect(ids()).toEqual(['a']);
  });

  it('drops the late answer of an older load', async () => {
    await act(async () => asked[0]!.fail({ kind: 'unavailable' }));
    expect(feed.status).toBe('error');
    act(() => feed.retry());
    const first = asked[1]!;
    act(() => feed.retry());
    await answerLast(page(['new']));
    await act(async () => first.answer(page(['old'])));
    expect(ids()).toEqual(['new']);
  });

  it('drops an answer that arrives after the panel closed', async () => {
    const first = asked[0]!;
    act(() => root.unmount());
    await act(async () => first.answer(page(['a'])));
    expect(written).toEqual([]);
    root = createRoot(document.createElement('div'));
    act(() => root.render(<Probe />));
  });

  it('loads older pages until the fifth, even when the site offers a sixth', async () => {
    await answerLast(page(['p1'], 2));
    for (const next of [2, 3, 4, 5]) {
      expect(feed.canLoadOlder).toBe(true);
      act(() => feed.loadOlder());
      expect(asked.at(-1)!.page).toBe(next);
      await answerLast({ items: [newsItem({ kind: 'repo', id: `p${next}`, at: 100 - next })], next: next + 1 });
    }
    expect(ids()).toEqual(['p1', 'p2', 'p3', 'p4', 'p5']);
    expect(feed.canLoadOlder).toBe(false);
  });

  it('keeps the list and says so when an older page fails', async () => {
    await answerLast(page(['a'], 2));
    act(() => feed.loadOlder());
    act(() => feed.loadOlder());
    expect(asked).toHaveLength(2);
    await act(async () => asked.at(-1)!.fail({ kind: 'unavailable' }));
    expect(feed.olderFailed).toBe(true);
    expect(ids()).toEqual(['a']);
    expect(feed.canLoadOlder).toBe(true);
  });
});
