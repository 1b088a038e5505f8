// @vitest-environment jsdom
// The Browse screen on the frame's query cycle in jsdom, with a fake clock and scripted answers:
// typing draws no card until the debounced query answers and sends one query on page 0, an
// older answer that arrives late is ignored, the top chart ranks by the answer's page size and a
// page that only knows more exists shows its number alone.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { act, Profiler, type ComponentProps } from 'react';
import { desktopApi } from '../../../../../src/ipc';
import type { CatalogPage, Query } from '../../../../../src/ipc/types';
import { setLanguage } from '../../../../../src/i18n';
import { LibraryScreen } from '../../../../../src/screens/catalog/browse/library-screen';
import { useLibraryQuery } from '../../../../../src/shell/workspace/use-library-query';
import { deferred, type Deferred } from '../../../support/deferred';
import { makeItem } from '../../../support/items';
import { type Rendered, renderElement } from '../../../support/render-element';

const renders = vi.hoisted(() => ({ cards: 0 }));

vi.mock('../../../../../src/screens/catalog/cards', async (original) => {
  const cards = await original<typeof import('../../../../../src/screens/catalog/cards')>();
  const counted = (Card: typeof cards.ItemCard) =>
    function CountedCard(props: ComponentProps<typeof cards.ItemCard>) {
      return (
        <Profiler id="card" onRender={() => (renders.cards += 1)}>
          <Card {...props} />
        </Profiler>
      );
    };
  return { ...cards, ItemCard: counted(cards.ItemCard), ItemRow: counted(cards.ItemRow) };
});

const pageOf = (count: number, patch: Partial<CatalogPage> = {}): CatalogPage => ({
  items: Array.from({ length: count }, (_, index) => makeItem({ id: `skill:o/r:${patch.page ?? 0}-${index}/SKILL.md`, name: `tool ${index + 1}` })),
  total: 500,
  page: 0,
  pageSize: 24,
  origin: 'live',
  ...patch,
});

let asked: Array<{ query: Query; answer: Deferred<CatalogPage> }> = [];
let rendered: Rendered | null = null;

beforeEach(() => {
  vi.useFakeTimers();
  asked = [];
  renders.cards = 0;
  vi.spyOn(desktopApi, 'query').mockImplementation((query) => {
    const answer = deferred<CatalogPage>();
    asked.push({ query, answer });
    return answer.promise;
  });
});

afterEach(() => {
  rendered?.unmount();
  rendered = null;
  vi.useRealTimers();
  setLanguage('en');
});

function Host({ section, openedId = null }: { section: string; openedId?: string | null }) {
  const library = useLibraryQuery({ active: true, accountKey: 'preview', reloadCounter: 0, favorites: [] });
  // As the frame does: a new actions object and new closures on every render.
  const handed = {
    library: {
      ...library,
      checkedIds: [],
      setCheckedIds: () => undefined,
      checked: [],
      showFeature: false,
      retry: () => undefined,
      clearFilters: () => undefined,
      resetAll: () => undefined,
      addChecked: () => undefined,
      addToCart: () => undefined,
      jobProgress: () => null,
      installOne: () => undefined,
      setTarget: () => undefined,
      setLayout: () => undefined,
    },
    workspace: {
      overview: null,
      preferences: { theme: 'light', layout: 'grid', target: '' },
      queue: { jobs: [] },
      favorites: { toggle: () => Promise.resolve() },
    },
    section,
    onSection: () => undefined,
    openItem: () => undefined,
    openedId,
    scanning: false,
  };
  return <LibraryScreen {...handed} />;
}

async function answer(index: number, page: CatalogPage): Promise<void> {
  await act(async () => {
    asked[index]?.answer.resolve(page);
    await Promise.resolve();
  });
}

function type(text: string): void {
  const input = rendered?.container.querySelector<HTMLInputElement>('input[type="search"]');
  if (!input) throw new Error('no search field');
  const setValue = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value')?.set;
  for (const character of text) {
    act(() => {
      setValue?.call(input, input.value + character);
      input.dispatchEvent(new Event('input', { bubbles: true }));
    });
    act(() => vi.advanceTimersByTime(50));
  }
}

const names = () => [...(rendered?.container.querySelectorAll('[role="listitem"]') ?? [])].map((item) => item.getAttribute('aria-label'));
const text = (selector: string) => rendered?.container.querySelector(selector)?.textContent ?? '';

// Each case draws dozens of cards; under a loaded machine that outlasts the default time limit.
describe('the Browse screen on the query cycle', { timeout: 30_000 }, () => {
  it('draws no card while ten characters are typed, then sends one query on page 0', async () => {
    rendered = renderElement(<Host section="today" />);
    await answer(0, pageOf(12));
    expect(names()).toHaveLength(12);
    expect(renders.cards).toBeGreaterThan(0);

    renders.cards = 0;
    type('typescript');
    expect(renders.cards).toBe(0);
    expect(asked).toHaveLength(1);
    act(() => vi.advanceTimersByTime(150));
    expect(asked).toHaveLength(2);
    expect(asked[1]?.query).toMatchObject({ search: 'typescript', page: 0 });
    // Stale results are inert and drawn faded; the cards themselves are not drawn again.
    expect(rendered.container.querySelector('.br-results-wrap')?.hasAttribute('data-stale')).toBe(true);
    expect(renders.cards).toBe(0);

    await answer(1, pageOf(3, { total: 3 }));
    expect(names()).toEqual(['tool 1', 'tool 2', 'tool 3']);
    expect(renders.cards).toBeGreaterThan(0);
  });

  it('ignores an answer to an older query that arrives after the newer one', async () => {
    rendered = renderElement(<Host section="today" />);
    type('a');
    act(() => vi.advanceTimersByTime(200));
    expect(asked).toHaveLength(2);
    await answer(1, pageOf(2, { total: 2 }));
    await answer(0, pageOf(24));
    expect(names()).toEqual(['tool 1', 'tool 2']);
    expect(text('.br-result-count')).toBe('2 results');
  });

  it.each([
    ['a live answer', 24, 25],
    ['a local answer', 40, 41],
  ])('ranks the top chart’s second page of %s (pages of %i)', async (_name, pageSize, first) => {
    rendered = renderElement(<Host section="top" />);
    // Entering the top chart sorts by stars: the first query is overtaken by that one.
    expect(asked.at(-1)?.query).toMatchObject({ sort: 'stars', page: 0 });
    await answer(asked.length - 1, pageOf(pageSize, { pageSize, total: 500, origin: pageSize === 24 ? 'live' : 'local' }));
    expect(rendered.container.querySelector('.cc-rank')?.getAttribute('aria-label')).toBe('Rank 1');
    const next = [...rendered.container.querySelectorAll('button')].find((button) => button.textContent === 'Next');
    act(() => next?.click());
    expect(asked.at(-1)?.query).toMatchObject({ sort: 'stars', page: 1, pageSize: 40 });
    await answer(asked.length - 1, pageOf(pageSize, { page: 1, pageSize, total: 500 }));
    expect(rendered.container.querySelector('.cc-rank')?.getAttribute('aria-label')).toBe(`Rank ${first}`);
  });

  it('shows the page number alone and a range without total when the answer only knows more exists', async () => {
    rendered = renderElement(<Host section="today" />);
    await answer(0, pageOf(24, { hasMore: true, totalCapped: true, total: 1000 }));
    const next = [...rendered.container.querySelectorAll('button')].find((button) => button.textContent === 'Next');
    act(() => next?.click());
    await answer(1, pageOf(24, { page: 1, hasMore: true, totalCapped: true, total: 1000 }));
    expect(text('.br-pager-range')).toBe('25–48');
    expect(text('.br-pager-page')).toBe('Page 2');
    expect(text('.br-result-count')).toBe('1,000+ results');
  });

  it('marks the item open in the tool dialog', async () => {
    rendered = renderElement(<Host section="today" openedId="skill:o/r:0-1/SKILL.md" />);
    await answer(0, pageOf(3));
    const opened = [...rendered.container.querySelectorAll('[data-opened]')].map((item) => item.getAttribute('aria-label'));
    expect(opened).toEqual(['tool 2']);
  });
});
