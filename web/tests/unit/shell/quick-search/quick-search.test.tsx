// @vitest-environment jsdom
// The quick search's pages, its row moves and its query cycle: the pause after typing, searches
// at once for an empty text or a filter, and stale answers that change nothing.
import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setLanguage } from '../../../../src/i18n';
import type { CatalogPage, Item, Query } from '../../../../src/ipc/types';
import { matchingPages } from '../../../../src/shell/quick-search/pages';
import { movedRow, NO_FILTERS, quickSearchQuery, SEARCH_DELAY_MS, useQuickSearch, type SearchFilters } from '../../../../src/shell/quick-search/search-state';
import { renderHook } from '../../support/render';

describe('the pages', () => {
  afterEach(() => setLanguage('en'));

  it.each<[string, 'en' | 'tr', string, string[]]>([
    ['every page for an empty text', 'en', '  ', ['agents', 'favorites', 'installed', 'support', 'messages', 'people']],
    ['"mess" finds Messages by its label', 'en', 'mess', ['messages']],
    ['a word of a description', 'en', 'REQUESTS', ['support', 'messages', 'people']],
    ['Turkish lower-casing of a dotted capital', 'tr', 'KİŞİ', ['people']],
    ['nothing', 'en', 'zebra', []],
  ])('%s', (_name, language, text, ids) => {
    setLanguage(language);
    expect(matchingPages(text).map((page) => page.id)).toEqual(ids);
  });
});

describe('moving the active row', () => {
  it.each<[string, number | null, number, 1 | -1, number | null]>([
    ['down', 0, 4, 1, 1],
    ['down from the last wraps to the first', 3, 4, 1, 0],
    ['up from the first wraps to the last', 0, 4, -1, 3],
    ['down from no row goes to the first', null, 4, 1, 0],
    ['up from no row goes to the last', null, 4, -1, 3],
    ['up with no rows does nothing', null, 0, -1, null],
    ['an index past the rows counts as none', 9, 3, 1, 0],
  ])('%s', (_name, active, count, step, moved) => {
    expect(movedRow(active, count, step)).toBe(moved);
  });
});

const item = (id: string): Item => ({ id, name: id, description: '', type: 'skill', author: '', repo: '', source: '', tags: [], install: null, featured: false, license: null, category: '' });
const page = (ids: string[]): CatalogPage => ({ items: ids.map(item), total: ids.length, page: 0, pageSize: 6, origin: 'local', hasMore: false, totalCapped: false }) as CatalogPage;

interface Pending {
  query: Query;
  resolve: (answer: CatalogPage) => void;
  reject: (failure: Error) => void;
}

describe('the query cycle', () => {
  let pending: Pending[];
  const runQuery = (query: Query) =>
    new Promise<CatalogPage>((resolve, reject) => {
      pending.push({ query, resolve, reject });
    });
  const render = (text: string, filters: SearchFilters = NO_FILTERS, retry = 0) => renderHook(({ t, f, r }: { t: string; f: SearchFilters; r: number }) => useQuickSearch(t, f, r, runQuery), { t: text, f: filters, r: retry });

  beforeEach(() => {
    pending = [];
    vi.useFakeTimers();
  });
  afterEach(() => vi.useRealTimers());

  it('asks for six recommended tools at once for the empty text', async () => {
    const hook = render('');
    expect(pending.map((entry) => entry.query)).toEqual([quickSearchQuery('', NO_FILTERS)]);
    expect(pending[0]?.query).toMatchObject({ search: '', sort: 'recommended', page: 0, pageSize: 6, author: '', tag: '' });
    await act(async () => pending[0]?.resolve(page(['a', 'b', 'c', 'd', 'e', 'f', 'g'])));
    expect(hook.value).toEqual({ status: 'ready', query: '', data: ['a', 'b', 'c', 'd', 'e', 'f'].map(item) });
    hook.unmount();
  });

  it('waits for a pause in typing and sends one search for the last text', async () => {
    const hook = render('');
    for (const text of ['r', 're', 'rea']) {
      hook.rerender({ t: text, f: NO_FILTERS, r: 0 });
      act(() => vi.advanceTimersByTime(SEARCH_DELAY_MS - 1));
    }
    expect(hook.value).toEqual({ status: 'loading', query: 'rea' });
    expect(pending.map((entry) => entry.query.search)).toEqual(['']);
    act(() => vi.advanceTimersByTime(1));
    expect(pending.map((entry) => entry.query.search)).toEqual(['', 'rea']);
    hook.unmount();
  });

  it('drops a slow answer for an earlier text', async () => {
    const hook = render('old');
    act(() => vi.advanceTimersByTime(SEARCH_DELAY_MS));
    hook.rerender({ t: 'new', f: NO_FILTERS, r: 0 });
    act(() => vi.advanceTimersByTime(SEARCH_DELAY_MS));
    const [first, second] = pending;
    await act(async () => second?.resolve(page(['fresh'])));
    await act(async () => first?.resolve(page(['stale'])));
    expect(hook.value).toEqual({ status: 'ready', query: 'new', data: [item('fresh')] });
    hook.unmount();
  });

  it('searches again at once for a filter or a retry, and reports a failure by its message', async () => {
    const hook = render('');
    await act(async () => pending[0]?.reject(new Error('offline')));
    expect(hook.value).toEqual({ status: 'error', query: '', message: 'offline' });
    hook.rerender({ t: '', f: NO_FILTERS, r: 1 });
    expect(hook.value.status).toBe('loading');
    const skills: SearchFilters = { ...NO_FILTERS, kind: 'skill', onlyReady: true };
    hook.rerender({ t: '', f: skills, r: 1 });
    expect(pending.map((entry) => [entry.query.kind, entry.query.onlyReady])).toEqual([
      ['all', false],
      ['all', false],
      ['skill', true],
    ]);
    hook.unmount();
  });
});
