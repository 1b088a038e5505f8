// The storefront's rules: the staff picks and their reasons, the remembered chart answers, what a
// chart shows, the lead story and how Browse is opened.
import { afterEach, describe, expect, it } from 'vitest';
import { formatCompact, setLanguage } from '../../../../../src/i18n';
import type { CatalogPage, Item } from '../../../../../src/ipc/types';
import { browseRequest } from '../../../../../src/screens/catalog/collections/browse-request';
import { chartQuery, chartView, createAnswerMemory } from '../../../../../src/screens/catalog/collections/chart-answers';
import { chooseLead } from '../../../../../src/screens/catalog/collections/lead-story';
import { choosePicks, pickReason } from '../../../../../src/screens/catalog/collections/staff-picks';
import type { Story } from '../../../../../src/screens/catalog/stories/story-types';
import { makeItem } from '../../../support/items';

const item = (id: string, repo: string, fields: Partial<Item> = {}): Item => makeItem({ id, repo, author: repo.split('/')[0] ?? '', ...fields });
const page = (items: Item[]): CatalogPage => ({ items, total: items.length, page: 0, pageSize: 60 });

afterEach(() => setLanguage('en'));

describe('staff picks', () => {
  it('never shows two tools of one publisher, even when every featured item shares one', () => {
    const featured = [item('f1', 'acme/tools', { featured: true }), item('f2', 'acme/tools', { featured: true }), item('f3', 'acme/tools', { featured: true })];
    const recommended = [item('r1', 'acme/tools'), item('r2', 'beta/x'), item('r3', 'beta/x'), item('r4', 'gamma/y')];
    expect(choosePicks(featured, recommended).map((pick) => pick.id)).toEqual(['f1', 'r2', 'r4']);
  });

  it('keeps what it found when there are fewer publishers', () => {
    expect(choosePicks([item('f1', 'a/x')], []).map((pick) => pick.id)).toEqual(['f1']);
  });
});

describe('the reason of a pick', () => {
  const authors: Array<[string, number]> = [
    ['many', 12],
    ['single', 1],
  ];
  const pinned = { kind: 'skill', repo: 'o/r', directory: 'd', revision: 'abc' };
  const http = { kind: 'mcp', config: { url: 'https://example.com/mcp' } };

  it.each<[string, Item, string, string]>([
    ['featured', item('a', 'many/x', { featured: true, stars: 5000 }), 'Picked by the zuv.example editors this week.', 'Bu hafta zuv.example editörleri seçti.'],
    ['stars of 1000 or more', item('b', 'many/x', { stars: 1000 }), '{k} developers starred the repository.', 'Depoyu {k} geliştirici yıldızladı.'],
    ['a publisher with more than one tool', item('c', 'many/x', { stars: 999, install: pinned }), 'One of 12 tools from many.', 'many yayıncısının 12 araç içinden biri.'],
    ['a pinned recipe', item('d', 'single/x', { install: pinned }), 'Installs from one pinned commit you can read first.', 'Önce okuyabileceğin tek bir sabit commit’ten kurulur.'],
    ['a pinned recipe of an unlisted publisher', item('e', 'unlisted/x', { install: pinned }), 'Installs from one pinned commit you can read first.', 'Önce okuyabileceğin tek bir sabit commit’ten kurulur.'],
    ['an MCP server with a recipe', item('f', 'single/x', { type: 'mcp', install: http }), 'Connects over a readable HTTPS recipe.', 'Okunabilir bir HTTPS tarifiyle bağlanır.'],
    ['anything else', item('g', 'single/x', { type: 'mcp' }), 'Open source: read every file before you install.', 'Açık kaynak: kurmadan önce her dosyayı oku.'],
  ])('%s', (_rule, pick, english, turkish) => {
    setLanguage('en');
    expect(pickReason(pick, authors, 'zuv.example')).toBe(english.replace('{k}', formatCompact(1000)));
    setLanguage('tr');
    expect(pickReason(pick, authors, 'zuv.example')).toBe(turkish.replace('{k}', formatCompact(1000)));
  });
});

describe('remembered chart answers', () => {
  it('asks again after a failure while the other chart stays remembered', async () => {
    const asked: string[] = [];
    let failMcp = true;
    const memory = createAnswerMemory((query) => {
      asked.push(query.kind);
      if (query.kind === 'mcp' && failMcp) return Promise.reject(new Error('offline'));
      return Promise.resolve(page([item(query.kind, 'a/x')]));
    });
    await memory.ask(chartQuery('skill'));
    await expect(memory.ask(chartQuery('mcp'))).rejects.toThrow('offline');
    failMcp = false;
    await memory.ask(chartQuery('mcp'));
    await memory.ask(chartQuery('skill'));
    expect(asked).toEqual(['skill', 'mcp', 'mcp']);
    expect(memory.known(chartQuery('skill'))?.items[0]?.id).toBe('skill');
  });

  it('keys by kind and sort', async () => {
    const asked: string[] = [];
    const memory = createAnswerMemory((query) => {
      asked.push(`${query.kind}/${query.sort}`);
      return Promise.resolve(page([]));
    });
    await memory.ask(chartQuery('skill'));
    await memory.ask({ ...chartQuery('skill'), sort: 'recommended' });
    await memory.ask(chartQuery('skill'));
    expect(asked).toEqual(['skill/stars', 'skill/recommended']);
  });
});

describe('what a chart shows', () => {
  it('gives fewer rows for fewer than five publishers, one per publisher', () => {
    const view = chartView(page([item('a1', 'a/x', { stars: 9 }), item('a2', 'a/x', { stars: 8 }), item('b1', 'b/x'), item('c1', 'c/x', { stars: 0 })]));
    expect(view.kind === 'rows' ? view.rows.map((row) => row.id) : view.kind).toEqual(['a1', 'b1', 'c1']);
  });

  it('keeps five rows at most', () => {
    const view = chartView(page(Array.from({ length: 9 }, (_, index) => item(`i${index}`, `o${index}/x`))));
    expect(view.kind === 'rows' ? view.rows : []).toHaveLength(5);
  });

  it('says nothing is ranked only for an answer without items', () => {
    expect(chartView(page([])).kind).toBe('empty');
    expect(chartView(page([item('a', 'a/x')])).kind).toBe('rows');
    expect(chartView(null).kind).toBe('loading');
    expect(chartView('failed').kind).toBe('failed');
  });
});

describe('opening Browse', () => {
  it('opens the MCP chart with kind mcp and sort stars, keeping the sub-view', () => {
    const request = browseRequest({ kind: 'mcp', sort: 'stars' }, false);
    expect(request.section).toBeNull();
    expect(request.query).toMatchObject({ kind: 'mcp', sort: 'stars', page: 0, search: '', category: '' });
    expect(request.searchText).toBe('');
  });

  it.each<[string, Parameters<typeof browseRequest>[0], 'top' | 'favorites' | 'today']>([
    ['a story sorted by stars', { sort: 'stars' }, 'top'],
    ['the favourites', { favoritesOnly: true }, 'favorites'],
    ['anything else', { category: 'icerik' }, 'today'],
  ])('picks the sub-view for %s from the lead story', (_what, parts, section) => {
    expect(browseRequest(parts, true).section).toBe(section);
  });

  it('puts the search into the search text', () => {
    expect(browseRequest({ search: 'rea' }, true)).toMatchObject({ searchText: 'rea', query: { search: '' } });
  });
});

describe('the lead story', () => {
  const make = (id: string, source: Story['source']): Story => ({
    id,
    source,
    kicker: { en: '', tr: '' },
    title: { en: '', tr: '' },
    blurb: { en: '', tr: '' },
    items: [],
    art: 'workbench',
    action: 'get-all',
  });

  it.each<[string, Story[], string | null]>([
    ['the first curated story that does not lead', [make('c1', 'evergreen'), make('a1', 'auto'), make('c2', 'evergreen')], 'c2'],
    ['the curated story after an automatic first', [make('a1', 'auto'), make('c1', 'evergreen')], 'c1'],
    ['the only curated story, even when it leads', [make('c1', 'evergreen'), make('a1', 'auto')], 'c1'],
    ['the first story when none is curated', [make('a1', 'auto'), make('a2', 'auto')], 'a1'],
    ['nothing without stories', [], null],
  ])('%s', (_what, stories, lead) => {
    expect(chooseLead(stories)?.id ?? null).toBe(lead);
  });
});
