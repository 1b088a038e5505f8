// The Browse screen's rules that hold without a page: the sub-view changes, the type counts
// memory, the pager, the facet options, the chips, the empty states and the status badge.
import { afterEach, describe, expect, it } from 'vitest';
import { setLanguage } from '../../../../../src/i18n';
import type { CatalogPage, Overview, Query } from '../../../../../src/ipc/types';
import { DEFAULT_QUERY } from '../../../../../src/catalog/default-query';
import { subViewChange } from '../../../../../src/screens/catalog/browse/sub-view';
import { createCountsMemory, tabCounts, type ShownAnswer } from '../../../../../src/screens/catalog/browse/type-counts';
import { pagerModel, rankOf } from '../../../../../src/screens/catalog/browse/pager-model';
import { facetOptions, filterOptions, hasFilterField, optionCountText } from '../../../../../src/screens/catalog/browse/facet-options';
import { activeChips } from '../../../../../src/screens/catalog/browse/filter-chips-model';
import { emptyCase } from '../../../../../src/screens/catalog/browse/empty-case';
import { catalogStatus, statusText } from '../../../../../src/screens/catalog/browse/catalog-status';
import { resultCountText } from '../../../../../src/screens/catalog/browse/toolbar';
import { makeItem } from '../../../support/items';

afterEach(() => setLanguage('en'));

const query = (patch: Partial<Query> = {}): Query => ({ ...DEFAULT_QUERY, ...patch });
const items = (count: number) => Array.from({ length: count }, (_, index) => makeItem({ id: `skill:o/r:${index}/SKILL.md` }));
const page = (patch: Partial<CatalogPage> = {}): CatalogPage => ({ items: [], total: 0, page: 0, pageSize: 40, ...patch });

const OVERVIEW: Overview = {
  total: 900, skills: 700, mcp: 200, installable: 500, generatedAt: '', source: 'test', agents: [], installed: [], history: [],
  favorites: [], preferences: { theme: 'system', layout: 'grid', target: '' }, featured: [],
  authors: [['anthropics', 12], ['openai', 4]],
  categories: [['kod', 30], ['guvenlik', 9]],
  tags: [['ai', 50], ['testing', 7], ['design', 3]],
  stateDir: '', backups: 0,
};

describe('sub-view changes', () => {
  it.each([
    ['entering top sorts by stars', 'today', 'top', query(), { sort: 'stars' }],
    ['entering top keeps a stars sort', 'today', 'top', query({ sort: 'stars' }), null],
    ['leaving top gives the order back', 'top', 'today', query({ sort: 'stars' }), { sort: 'recommended' }],
    ['leaving top keeps another sort', 'top', 'today', query({ sort: 'name' }), null],
    ['leaving favorites turns the filter off', 'favorites', 'today', query({ favoritesOnly: true }), { favoritesOnly: false }],
    ['entering favorites turns the filter on', 'today', 'favorites', query(), { favoritesOnly: true }],
    ['from top to favorites does both', 'top', 'favorites', query({ sort: 'stars' }), { sort: 'recommended', favoritesOnly: true }],
    ['opening on top sorts by stars', null, 'top', query(), { sort: 'stars' }],
    ['opening on today changes nothing', null, 'today', query({ favoritesOnly: true, sort: 'stars' }), null],
  ] as const)('%s', (_name, from, to, given, change) => {
    expect(subViewChange(from, to, given)).toEqual(change);
  });
});

describe('the type counts memory', () => {
  const answer = (patch: Partial<ShownAnswer>): ShownAnswer => ({
    page: page({ total: 1200, origin: 'live' }),
    shownQuery: query(),
    current: true,
    failed: false,
    native: true,
    ...patch,
  });
  const counts = (memory: ReturnType<typeof createCountsMemory>, shown: ShownAnswer, overview: Overview | null = OVERVIEW) =>
    tabCounts({ ...shown, memory, overview, subView: 'today', favorites: 0 });

  it('keeps totals by origin and kind, capped ones with their mark', () => {
    const memory = createCountsMemory();
    expect(memory.record(answer({ page: page({ total: 24000, totalCapped: true, origin: 'live' }) }))).toBe(true);
    expect(memory.record(answer({ page: page({ total: 300, origin: 'live' }), shownQuery: query({ kind: 'mcp', sort: 'stars', page: 3 }) }))).toBe(true);
    const live = counts(memory, answer({}));
    expect(live).toEqual({ all: { count: 24000, capped: true }, skill: null, mcp: { count: 300, capped: false } });
    // A local answer has its own entries and falls back to the overview's counts.
    const local = counts(memory, answer({ page: page({ origin: 'local' }) }));
    expect(local).toEqual({ all: { count: 900, capped: false }, skill: { count: 700, capped: false }, mcp: { count: 200, capped: false } });
  });

  it.each([
    ['a filtered answer', { shownQuery: query({ author: 'openai' }) }],
    ['a search', { shownQuery: query({ search: 'git' }) }],
    ['a favourites answer', { shownQuery: query({ favoritesOnly: true }) }],
    ['a stale answer', { current: false }],
    ['a failure', { failed: true }],
    ['nothing shown yet', { shownQuery: null }],
  ] as const)('does not record %s', (_name, patch) => {
    const memory = createCountsMemory();
    expect(memory.record(answer(patch))).toBe(false);
    expect(memory.get('live:all')).toBeUndefined();
  });

  it('files an answer without origin under "local" in the app and "preview" in a browser', () => {
    const memory = createCountsMemory();
    memory.record(answer({ page: page({ total: 7 }), native: true }));
    memory.record(answer({ page: page({ total: 260 }), native: false }));
    expect(memory.get('local:all')).toEqual({ count: 7, capped: false });
    expect(memory.get('preview:all')).toEqual({ count: 260, capped: false });
  });

  it('gives live answers no overview fallback', () => {
    expect(counts(createCountsMemory(), answer({}))).toEqual({ all: null, skill: null, mcp: null });
  });

  it('counts favourites in the favorites sub-view, and the kind tab of a current favourites answer', () => {
    const memory = createCountsMemory();
    const shown = answer({ page: page({ total: 2, origin: 'local' }), shownQuery: query({ favoritesOnly: true, kind: 'skill' }) });
    expect(tabCounts({ ...shown, memory, overview: OVERVIEW, subView: 'favorites', favorites: 5 })).toEqual({
      all: { count: 5, capped: false },
      skill: { count: 2, capped: false },
      mcp: null,
    });
    expect(tabCounts({ ...shown, current: false, memory, overview: OVERVIEW, subView: 'favorites', favorites: 5 }).skill).toBeNull();
  });
});

describe('the pager', () => {
  it.each([
    ['a live second page of 24', page({ items: items(24), total: 500, page: 1, pageSize: 24 }), '25–48 of 500', 'Page 2 of 21', true, false],
    ['a local last page of 40', page({ items: items(10), total: 90, page: 2, pageSize: 40 }), '81–90 of 90', 'Page 3 of 3', false, false],
    ['a page that only knows more exists', page({ items: items(24), total: 48, page: 1, pageSize: 24, hasMore: true }), '25–48', 'Page 2', true, false],
    ['a first page alone', page({ items: items(3), total: 3 }), '1–3 of 3', 'Page 1 of 1', false, true],
    ['a first live page with picks on top', page({ items: items(27), total: 400, page: 0, pageSize: 24 }), '1–27 of 400', 'Page 1 of 17', true, false],
  ] as const)('%s', (_name, given, range, pageText, hasNext, hidden) => {
    const model = pagerModel(given);
    expect([model.rangeText, model.pageText, model.hasNext, model.hidden]).toEqual([range, pageText, hasNext, hidden]);
  });

  it('reads in Turkish with the total first', () => {
    setLanguage('tr');
    const model = pagerModel(page({ items: items(24), total: 1500, page: 1, pageSize: 24 }));
    expect([model.rangeText, model.pageText]).toEqual(['1.500 sonuçtan 25–48', 'Sayfa 2 / 63']);
    expect(pagerModel(page({ items: items(24), total: 48, page: 1, pageSize: 24, hasMore: false })).pageText).toBe('Sayfa 2');
  });

  it('ranks by the answer’s page size: 25 for live, 41 for local on page 2', () => {
    expect(rankOf(page({ page: 1, pageSize: 24 }), 0)).toBe(25);
    expect(rankOf(page({ page: 1, pageSize: 40 }), 0)).toBe(41);
  });
});

describe('facet options', () => {
  it('lists a set category unknown to the overview first, without a count', () => {
    const options = facetOptions('category', OVERVIEW, 'modelleme');
    expect(options[0]).toEqual({ value: 'modelleme', label: '3D and visual design', count: null });
    expect(options.slice(1).map((option) => [option.value, option.count])).toEqual([['kod', 30], ['guvenlik', 9]]);
  });

  it('lists tags without the generic ones and an unknown set publisher first with its own text', () => {
    expect(facetOptions('tag', OVERVIEW, '').map((option) => option.label)).toEqual(['Testing', 'Design']);
    expect(facetOptions('author', OVERVIEW, 'nobody')[0]).toEqual({ value: 'nobody', label: 'nobody', count: null });
  });

  it('filters by folded labels', () => {
    setLanguage('tr');
    const options = facetOptions('category', OVERVIEW, '');
    expect(filterOptions(options, 'GÜVEN').map((option) => option.value)).toEqual(['guvenlik']);
    expect(filterOptions(options, 'KODLAMA').map((option) => option.value)).toEqual(['kod']);
    expect(filterOptions(options, 'zzz')).toEqual([]);
  });

  it('offers the category filter field only above eight options', () => {
    expect([hasFilterField('category', 8), hasFilterField('category', 9), hasFilterField('tag', 1)]).toEqual([false, true, true]);
    expect([optionCountText(1), optionCountText(2)]).toEqual(['1 option', '2 options']);
  });
});

describe('chips, empty states, counts and the status badge', () => {
  it('lists the active parts in their order', () => {
    const chips = activeChips(query({ search: '  git  ', category: 'kod', author: 'openai', tag: 'testing', onlyReady: true }));
    expect(chips.map((chip) => [chip.facet, chip.label])).toEqual([
      ['Search', '“git”'],
      ['Category', 'Coding'],
      ['Publisher', 'openai'],
      ['Tag', 'Testing'],
      [null, 'Ready to install'],
    ]);
  });

  it.each([
    ['favorites sub-view, no favourites', query({ favoritesOnly: true }), 'favorites', 'No favorites yet', null],
    ['favourites elsewhere', query({ favoritesOnly: true }), 'today', 'No favorites yet', 'Browse marketplace'],
    ['narrowed favourites', query({ favoritesOnly: true, kind: 'mcp' }), 'favorites', 'No matching tools', 'Show all favorites'],
    ['a search without match', query({ search: 'zz' }), 'today', 'No matching tools', 'Clear search and filters'],
  ] as const)('empty state: %s', (_name, given, view, title, action) => {
    const shown = emptyCase(given, view);
    expect([shown.title, shown.action]).toEqual([title, action]);
  });

  it('words the favorites sub-view’s own body', () => {
    expect(emptyCase(query({ favoritesOnly: true }), 'favorites').body).toBe('Star a tool in Today or Top charts and it will wait for you here.');
  });

  it.each([
    [{ firstLoading: true, failed: false, total: 0, capped: false }, 'Loading…'],
    [{ firstLoading: false, failed: true, total: 0, capped: false }, 'Results unavailable'],
    [{ firstLoading: false, failed: false, total: 1, capped: false }, '1 result'],
    [{ firstLoading: false, failed: false, total: 1, capped: true }, '1+ results'],
    [{ firstLoading: false, failed: false, total: 2400, capped: false }, '2,400 results'],
  ])('result count %j', (input, text) => {
    expect(resultCountText(input)).toBe(text);
  });

  it.each([
    [{ failed: true, answered: true, pageOrigin: 'live', origin: 'live' }, 'failed'],
    [{ failed: false, answered: false, pageOrigin: undefined, origin: 'local' }, 'loading'],
    [{ failed: false, answered: true, pageOrigin: 'live', origin: 'live' }, 'live'],
    [{ failed: false, answered: true, pageOrigin: 'offline', origin: 'offline' }, 'offline'],
    [{ failed: false, answered: true, pageOrigin: undefined, origin: 'preview' }, 'preview'],
    [{ failed: false, answered: true, pageOrigin: 'local', origin: 'local' }, 'local'],
  ] as const)('status of %j', (input, status) => {
    expect(catalogStatus(input)).toBe(status);
  });

  it('names the host in the live and offline texts in both languages', () => {
    expect(statusText('live', 'site.test').label).toBe('Live from site.test');
    setLanguage('tr');
    expect(statusText('live', 'site.test').label).toBe('Canlı · site.test');
    expect(statusText('offline', 'site.test')).toMatchObject({ label: 'Çevrimdışı katalog', retry: true });
  });
});
