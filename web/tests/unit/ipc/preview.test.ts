// @vitest-environment jsdom
// The browser preview: desktopApi without the shell answers from preview-catalog.json and web
// storage.
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { installShell } from '../support/fake-shell';
import { makeItem } from '../support/items';
import type { DesktopApi } from '../../../src/ipc/desktop-api';
import type { CatalogDocument, Item, Query } from '../../../src/ipc/types';

const SHIPPED: CatalogDocument = JSON.parse(
  readFileSync(resolve(__dirname, 'preview-fixture.json'), 'utf8'),
) as CatalogDocument;

let api: DesktopApi;
let served: { status: number; body: unknown };
let fetches: string[];

async function loadPreview(): Promise<typeof import('../../../src/ipc')> {
  installShell(null);
  const layer = await import('../../../src/ipc');
  api = layer.desktopApi;
  return layer;
}

function serve(document: unknown, status = 200): void {
  served = { status, body: document };
}

function query(fields: Partial<Query> = {}): Query {
  return {
    search: '',
    kind: 'all',
    category: '',
    author: '',
    tag: '',
    onlyReady: false,
    favoritesOnly: false,
    sort: 'recommended',
    page: 0,
    pageSize: 12,
    ...fields,
  };
}

const PICKS = 16;

/** The ids of items that came from the file: the picks copy always leads the preview. */
function fileIds(items: readonly Item[]): string[] {
  return items.map((item) => item.id).filter((id) => !id.startsWith('zuv-pick:'));
}

function catalog(items: Item[]): CatalogDocument {
  return { generatedAt: '2026-11-08T15:58:35.116354Z', source: 'test', items };
}

beforeEach(async () => {
  localStorage.clear();
  fetches = [];
  serve(SHIPPED);
  vi.stubGlobal(
    'fetch',
    vi.fn((url: string) => {
      fetches.push(url);
      return Promise.resolve(new Response(JSON.stringify(served.body), { status: served.status }));
    }),
  );
  await loadPreview();
});

afterEach(() => vi.unstubAllGlobals());

describe('preview catalogue', () => {
  it('loads the file relative to the page once for all callers', async () => {
    await Promise.all([api.overview(), api.query(query()), api.item('x')]);
    expect(fetches).toEqual(['./preview-catalog.json']);
  });

  it('fails with the status and loads again on the next call', async () => {
    serve({}, 404);
    await expect(api.overview()).rejects.toThrow('Catalog could not load (404).');
    serve(SHIPPED);
    await expect(api.overview()).resolves.toMatchObject({ total: SHIPPED.items.length + PICKS });
    expect(fetches).toHaveLength(2);
  });

  it('drops pick ids of the file and derives registry recipes', async () => {
    const layer = await loadPreview();
    serve(
      catalog([
        makeItem({ id: 'zuv-pick:old' }),
        makeItem({ id: 'a', source: 'https://clawhub.ai/Owner_1/skills/good-slug' }),
        makeItem({ id: 'b', source: 'https://clawhub.ai/owner/skills/bad--slug' }),
        makeItem({ id: 'c', type: 'mcp', source: 'https://clawhub.ai/owner/skills/slug' }),
      ]),
    );
    const { items } = await layer.loadPreviewCatalog();
    expect(items.slice(0, PICKS).every((item) => item.id.startsWith('zuv-pick:') && item.install === null)).toBe(true);
    expect(items.slice(PICKS).map((item) => [item.id, item.install])).toEqual([
      ['a', { kind: 'skill', provider: 'clawhub', owner: 'Owner_1', slug: 'good-slug' }],
      ['b', null],
      ['c', null],
    ]);
  });

  it('rejects registry pages with extra text or a slug edge hyphen', async () => {
    const { previewRecipe } = await loadPreview();
    const skill = (source: string) => makeItem({ id: 'x', source });
    expect(previewRecipe(skill('https://clawhub.ai/o/skills/s/'))).toBeNull();
    expect(previewRecipe(skill('https://clawhub.ai/o/skills/-s'))).toBeNull();
    expect(previewRecipe(skill('https://clawhub.ai/o/skills/s-'))).toBeNull();
    expect(previewRecipe(skill('https://clawhub.ai/o/skills/Caps'))).toBeNull();
    expect(previewRecipe(skill(`https://clawhub.ai/${'o'.repeat(65)}/skills/s`))).toBeNull();
  });
});

describe('preview query', () => {
  const thirty = Array.from({ length: 30 }, (_, index) =>
    makeItem({ id: `i${index + 1}`, name: `Item ${index + 1}`, author: 'same' }),
  );

  it('answers the last page for a page past the end', async () => {
    serve(catalog(thirty));
    const page = await api.query(query({ author: 'same', page: 9, pageSize: 12 }));
    expect(page.page).toBe(2);
    expect(page.total).toBe(30);
    expect(page.items.map((item) => item.id)).toEqual(['i25', 'i26', 'i27', 'i28', 'i29', 'i30']);
    expect(page).not.toHaveProperty('origin');
  });

  it('answers page 0 and no items when nothing matches', async () => {
    serve(catalog(thirty));
    const page = await api.query(query({ search: 'zzzz', page: 3 }));
    expect(page).toEqual({ items: [], total: 0, page: 0, pageSize: 12 });
  });

  it('filters by kind, category, author, tag, readiness and favourites', async () => {
    serve(
      catalog([
        makeItem({ id: 's1', type: 'skill', category: 'kod', author: 'a', tags: ['x'], install: { kind: 'skill' } }),
        makeItem({ id: 's2', type: 'skill', category: 'veri', author: 'b', tags: ['y'] }),
        makeItem({ id: 'm1', type: 'mcp', category: 'kod', author: 'a', tags: ['x'], install: { kind: 'mcp' } }),
      ]),
    );
    const ids = async (fields: Partial<Query>) => fileIds((await api.query(query({ pageSize: 100, ...fields }))).items);
    expect(await ids({ kind: 'mcp' })).toEqual(['m1']);
    expect(await ids({ kind: 'All' })).toEqual([]);
    expect(await ids({ category: 'kod' })).toEqual(['s1', 'm1']);
    expect(await ids({ author: 'b' })).toEqual(['s2']);
    expect(await ids({ tag: 'x', kind: 'skill' })).toEqual(['s1']);
    expect(await ids({ onlyReady: true })).toEqual(['s1', 'm1']);
    await api.favorite('s2');
    expect(await ids({ favoritesOnly: true })).toEqual(['s2']);
  });

  it('sorts by relevance with words, by stars, by name', async () => {
    serve(
      catalog([
        makeItem({ id: 'desc', name: 'Tools', description: 'pdf helper', stars: 5 }),
        makeItem({ id: 'none', name: 'pdf', repo: 'r/one' }),
        makeItem({ id: 'zero', name: 'pdf-kit', stars: 0, repo: 'r/two' }),
      ]),
    );
    const ids = async (fields: Partial<Query>) => fileIds((await api.query(query({ pageSize: 100, ...fields }))).items);
    expect(await ids({ search: 'PDF' })).toEqual(['none', 'zero', 'desc']);
    expect(await ids({ sort: 'stars' })).toEqual(['desc', 'zero', 'none']);
    expect(await ids({ sort: 'name' })).toEqual(['none', 'zero', 'desc']);
    expect(await ids({ sort: 'other' })).toEqual(['desc', 'none', 'zero']);
  });
});

describe('preview overview and reads', () => {
  it('counts the catalogue and lists the agents as not detected', async () => {
    const overview = await api.overview();
    expect(overview.total).toBe(SHIPPED.items.length + PICKS);
    expect(overview.skills + overview.mcp).toBe(SHIPPED.items.length + PICKS);
    expect(overview.installable).toBe(SHIPPED.items.filter((item) => item.install !== null).length);
    expect(overview.generatedAt).toBe(SHIPPED.generatedAt);
    expect(overview.source).toBe('Browser preview catalog');
    expect(overview.agents.map((agent) => agent.id)).toEqual([
      'codex',
      'claude',
      'omp',
      'cursor',
      'opencode',
      'antigravity',
      'gemini',
    ]);
    expect(overview.agents[1]).toEqual({
      id: 'claude',
      name: 'Claude Code',
      command: 'claude',
      detected: false,
      evidence: 'Detected on desktop',
      skillCount: 0,
      root: '',
      skills: '',
      config: '',
      binary: null,
    });
    expect(overview.featured.every((item) => item.featured)).toBe(true);
    expect(overview).toMatchObject({ installed: [], history: [], favorites: [], stateDir: '', backups: 0 });
    expect(overview.preferences).toEqual({ theme: 'system', layout: 'grid', target: '' });
  });

  it('counts authors, categories and tags, most first and ties in first appearance', async () => {
    serve(
      catalog([
        makeItem({ id: '1', author: 'b', category: '', tags: ['t2'] }),
        makeItem({ id: '2', author: 'a', category: 'kod', tags: ['t1', 't2'] }),
        makeItem({ id: '3', author: 'a', category: 'veri', tags: ['t1'] }),
      ]),
    );
    const overview = await api.overview();
    const mine = (pairs: Array<[string, number]>, keys: string[]) => pairs.filter(([key]) => keys.includes(key));
    expect(mine(overview.authors, ['a', 'b'])).toEqual([
      ['a', 2],
      ['b', 1],
    ]);
    expect(overview.categories.map(([key]) => key)).not.toContain('');
    expect(overview.tags).toEqual([
      ['t2', 2],
      ['t1', 2],
    ]);
  });

  it('finds an item by id, answers null for an unknown one, resolves to itself', async () => {
    const first = SHIPPED.items[0] as Item;
    await expect(api.item(first.id)).resolves.toEqual(first);
    await expect(api.item('nope')).resolves.toBeNull();
    await expect(api.resolveItem(first)).resolves.toBe(first);
  });

  it('answers source sections from the item', async () => {
    const first = SHIPPED.items[0] as Item;
    const overview = await api.source(first.id, 'overview');
    expect(overview.stale).toBe(false);
    expect(overview.warning).toBe('Browser preview. Live GitHub content loads in the desktop app.');
    expect(overview.data).toMatchObject({ repo: first.repo, pinned: true, defaultBranch: 'Preview', url: first.source });
    const files = await api.source(first.id, 'files');
    expect(files.data).toEqual([
      { name: 'SKILL.md', path: 'skills/pdf-tools/SKILL.md', type: 'file', size: 0, url: first.source },
    ]);
    const readme = await api.source(first.id, 'repo-readme');
    expect(readme.data).toMatchObject({ path: 'README.md', size: 0 });
    expect((readme.data as { text: string }).text.split('\n\n')).toHaveLength(4);
    const mcp = SHIPPED.items.find((item) => item.type === 'mcp') as Item;
    const external = await api.source(mcp.id, 'external');
    expect(external.data).toMatchObject({ kind: 'registry', remotes: [{ type: 'streamable-http', url: 'https://weather.example/mcp' }] });
    await expect(api.source(first.id, 'commits')).resolves.toMatchObject({ data: [] });
    await expect(api.source('nope', 'files')).rejects.toThrow();
  });
});

describe('preview storage and desktop-only operations', () => {
  it('toggles favourites in web storage', async () => {
    await expect(api.favorite('a')).resolves.toEqual(['a']);
    await expect(api.favorite('b')).resolves.toEqual(['a', 'b']);
    await expect(api.favorite('a')).resolves.toEqual(['b']);
    expect(JSON.parse(localStorage.getItem('zuv-preview-favorites') ?? '')).toEqual(['b']);
  });

  it('keeps the old favourites when the storage refuses', async () => {
    await api.favorite('a');
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new Error('full');
    });
    await expect(api.favorite('b')).rejects.toThrow('Could not save favorites. Try again.');
    expect((await api.overview()).favorites).toEqual(['a']);
  });

  it('stores preferences unchanged, or keeps the old ones', async () => {
    const record = { theme: 'dark', layout: 'list', target: 'codex' };
    await expect(api.preferences(record)).resolves.toEqual(record);
    expect((await api.overview()).preferences).toEqual(record);
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new Error('full');
    });
    await expect(api.preferences({ theme: 'light', layout: 'grid', target: '' })).rejects.toThrow(
      'Could not save preferences in this browser.',
    );
    expect((await api.overview()).preferences).toEqual(record);
  });

  it('reads stored favourites and preferences when the layer loads', async () => {
    localStorage.setItem('zuv-preview-favorites', JSON.stringify(['x', 2]));
    localStorage.setItem('zuv-preview-preferences', JSON.stringify({ theme: 'light', layout: 'list' }));
    await loadPreview();
    const overview = await api.overview();
    expect(overview.favorites).toEqual(['x']);
    expect(overview.preferences).toEqual({ theme: 'light', layout: 'list', target: '' });
  });

  it('opens documents and sources in a new tab without opener', async () => {
    const open = vi.fn();
    vi.stubGlobal('open', open);
    await api.openDocument('https://example.com/doc');
    await api.openSource('website');
    const first = SHIPPED.items[0] as Item;
    await api.openSource(first.id);
    expect(open.mock.calls).toEqual([
      ['https://example.com/doc', '_blank', 'noopener,noreferrer'],
      ['https://zuvskills.example', '_blank', 'noopener,noreferrer'],
      [first.source, '_blank', 'noopener,noreferrer'],
    ]);
    await expect(api.openDocument('http://example.com/')).rejects.toThrow('Invalid source link.');
    await expect(api.openSource('nope')).rejects.toThrow();
  });

  it.each([
    ['javascript:', 'javascript:alert(document.domain)'],
    ['data:', 'data:text/html;base64,PHNjcmlwdD5hbGVydCgxKTwvc2NyaXB0Pg=='],
    ['http', 'http://github.com/example/skill'],
    ['a user name', 'https://user:secret@github.com/example/skill'],
    ['a relative address', 'example/skill'],
    ['no address', ''],
  ])('refuses to open a %s source and opens nothing', async (_what, source) => {
    const open = vi.fn();
    vi.stubGlobal('open', open);
    serve(catalog([makeItem({ id: 'hostile', source })]));
    await expect(api.openSource('hostile')).rejects.toThrow('Invalid source link.');
    expect(open).not.toHaveBeenCalled();
  });

  it('opens a source as its normalised https address and refuses in Turkish', async () => {
    const open = vi.fn();
    vi.stubGlobal('open', open);
    serve(catalog([makeItem({ id: 'plain', source: ' HTTPS://GitHub.com/a b ' }), makeItem({ id: 'bad', source: 'javascript:x' })]));
    await api.openSource('plain');
    expect(open.mock.calls).toEqual([['https://github.com/a%20b', '_blank', 'noopener,noreferrer']]);
    localStorage.setItem('zuv.desktop.language', 'tr');
    const { reloadLanguageForTests } = await import('../../../src/i18n/language');
    reloadLanguageForTests();
    await expect(api.openSource('bad')).rejects.toThrow('Geçersiz kaynak bağlantısı.');
  });

  it('answers the report operations with the empty setup, summary and list, and never shares', async () => {
    await expect(api.reportSetup()).resolves.toEqual({ collect: null, off: [], agents: [] });
    const summary = await api.reportsSummary();
    expect(summary).toEqual({
      uploadEnabled: false, registered: false, inbox: '', total: 0, pending: 0, sent: 0, rejected: 0, local: 0, invalidLines: 0,
      lastIngest: null, lastSync: null, overall: { key: 'all', reports: 0, success: null, rating: null, tokens: null }, agents: [], skills: [],
    });
    // Each call answers a fresh record: a screen that changes one leaves the next untouched.
    summary.skills.push(summary.overall);
    await expect(api.reportsSummary()).resolves.toMatchObject({ skills: [] });
    await expect(api.reportsList(20)).resolves.toEqual([]);
    await expect(api.setReportUpload(true)).resolves.toBe(false);
    await expect(api.reportsSync()).rejects.toThrow('Available in the desktop app.');
    await expect(api.setReportCollect(true)).rejects.toThrow('Available in the desktop app.');
    await expect(api.setReportAgent('codex', true)).rejects.toThrow('Available in the desktop app.');
  });

  it('rejects the operations that need the desktop, ignores window actions', async () => {
    await expect(api.install('x', 'codex')).rejects.toThrow('Available in the desktop app.');
    await expect(api.remove('x')).rejects.toThrow();
    await expect(api.setEnabled('x', true)).rejects.toThrow();
    await expect(api.openFolder('x')).rejects.toThrow();
    await expect(api.benchmark({ search: '', agent: '', page: 1 })).rejects.toThrow();
    await expect(api.benchmarkMarket()).rejects.toThrow();
    await expect(api.appUpdate.info()).rejects.toThrow();
    await expect(api.window('maximize')).resolves.toBeUndefined();
    const stop = await api.onProgress(() => undefined);
    expect(stop()).toBeUndefined();
    await expect(api.appUpdate.onProgress(() => undefined)).resolves.toBeTypeOf('function');
  });
});
