// @vitest-environment jsdom
// The day's stories as a screen holds them: skeleton time until the content settles, then the
// build of what arrived, and a later answer taken by the stability rule.
import { act } from 'react';
import { createRoot, type Root } from 'react-dom/client';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Item } from '../../../../../src/ipc/types';
import { createTodayLoader, SETTLE_MS } from '../../../../../src/screens/catalog/stories/today-loader';
import { type TodayStories, useTodayStories } from '../../../../../src/screens/catalog/stories/use-today-stories';
import { makeItem } from '../../../support/items';

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

const star = (id: string, repo: string, stars: number): Item => makeItem({ id, repo, stars });
const FEATURED = [makeItem({ id: 'f1', repo: 'a/x' }), makeItem({ id: 'f2', repo: 'b/x' })];

let root: Root;
let host: HTMLElement;
let seen: TodayStories[];

function Probe(props: Parameters<typeof useTodayStories>[0]) {
  seen.push(useTodayStories(props));
  return null;
}

beforeEach(() => {
  vi.useFakeTimers();
  seen = [];
  host = document.createElement('div');
  root = createRoot(host);
});

afterEach(() => {
  act(() => root.unmount());
  vi.useRealTimers();
});

describe('useTodayStories', () => {
  it('waits for the settle, then shows what arrived and takes later leaders', async () => {
    let answerLeaders: (items: Item[]) => void = () => undefined;
    const loader = createTodayLoader(
      {
        item: () => Promise.resolve(null),
        query: () => new Promise((resolve) => (answerLeaders = (items) => resolve({ items }))),
      },
      ['skill:none'],
    );
    const now = () => new Date(2026, 2, 10, 12);
    act(() => root.render(<Probe active page={[]} featured={FEATURED} loader={loader} now={now} />));
    await act(() => vi.advanceTimersByTimeAsync(0));
    expect(seen.at(-1)).toMatchObject({ ready: false, stories: [], trending: [] });

    await act(() => vi.advanceTimersByTimeAsync(SETTLE_MS));
    expect(seen.at(-1)?.ready).toBe(true);
    expect(seen.at(-1)?.stories.map((story) => story.id)).toEqual(['auto-staff-picks']);

    await act(async () => {
      answerLeaders([star('l1', 'c/x', 30), star('l2', 'd/x', 20), star('l3', 'e/x', 10)]);
      await vi.advanceTimersByTimeAsync(0);
    });
    const last = seen.at(-1);
    expect(last?.trending.map((item) => item.id)).toEqual(['l1', 'l2', 'l3']);
    expect(last?.stories.map((story) => story.id).sort()).toEqual(['auto-staff-picks', 'auto-star-leaders']);
  });

  it('loads nothing while not shown', async () => {
    const query = vi.fn(() => Promise.resolve({ items: [] as Item[] }));
    const loader = createTodayLoader({ item: () => Promise.resolve(null), query }, []);
    act(() => root.render(<Probe active={false} page={[]} featured={FEATURED} loader={loader} />));
    await act(() => vi.advanceTimersByTimeAsync(SETTLE_MS));
    expect(query).not.toHaveBeenCalled();
    expect(seen.at(-1)?.ready).toBe(false);
  });
});
