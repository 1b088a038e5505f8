// @vitest-environment jsdom
// desktopApi inside the desktop shell: each method calls its command with exactly its keys.
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { createFakeShell, installShell, type FakeShell } from '../support/fake-shell';
import type { DesktopApi } from '../../../src/ipc/desktop-api';
import type { Item, Preferences, Query } from '../../../src/ipc/types';
import { makeItem } from '../support/items';

let shell: FakeShell;
let api: DesktopApi;

beforeEach(async () => {
  shell = createFakeShell();
  installShell(shell);
  const layer = await import('../../../src/ipc');
  expect(layer.isDesktop).toBe(true);
  api = layer.desktopApi;
});

afterEach(() => installShell(null));

const QUERY: Query = {
  search: 'pdf',
  kind: 'all',
  category: '',
  author: '',
  tag: '',
  onlyReady: false,
  favoritesOnly: false,
  sort: 'recommended',
  page: 0,
  pageSize: 12,
};
const PREFERENCES: Preferences = { theme: 'dark', layout: 'grid', target: '' };
const ITEM: Item = makeItem({ id: 'zuv-live:pdf' });

type Case = readonly [method: string, call: () => Promise<unknown>, command: string, args: object];

const cases: Case[] = [
  ['benchmark', () => api.benchmark({ search: 'pdf', agent: '', page: 2 }), 'read_benchmark', { query: { search: 'pdf', agent: '', page: 2 } }],
  ['benchmarkMarket', () => api.benchmarkMarket(), 'benchmark_market', {}],
  ['community', () => api.community({ b: 2 }), 'read_community', { query: { b: 2 } }],
  ['communityComments', () => api.communityComments(), 'read_community_comments', { topic: null }],
  ['communityComments topic', () => api.communityComments('t1'), 'read_community_comments', { topic: 't1' }],
  [
    'source defaults',
    () => api.source('id', 'files'),
    'source_read',
    { id: 'id', section: 'files', path: '', revision: '', page: 1, refresh: false },
  ],
  [
    'source all',
    () => api.source('id', 'file', 'a.md', 'abc', 3, true),
    'source_read',
    { id: 'id', section: 'file', path: 'a.md', revision: 'abc', page: 3, refresh: true },
  ],
  ['overview', () => api.overview(), 'overview', {}],
  ['query', () => api.query(QUERY), 'query_catalog', { query: QUERY }],
  ['item', () => api.item('x'), 'get_item', { id: 'x' }],
  ['resolveItem', () => api.resolveItem(ITEM), 'resolve_catalog_item', { id: 'zuv-live:pdf' }],
  ['install', () => api.install('x', 'codex'), 'install_item', { id: 'x', agentId: 'codex' }],
  ['remove', () => api.remove('x'), 'remove_item', { id: 'x' }],
  ['setEnabled', () => api.setEnabled('x', false), 'set_install_enabled', { id: 'x', enabled: false }],
  ['favorite', () => api.favorite('x'), 'toggle_favorite', { id: 'x' }],
  ['preferences', () => api.preferences(PREFERENCES), 'save_preferences', { preferences: PREFERENCES }],
  ['openSource', () => api.openSource('x'), 'open_source', { id: 'x' }],
  ['openFolder', () => api.openFolder('x'), 'open_folder', { id: 'x' }],
  ['appUpdate.info', () => api.appUpdate.info(), 'app_update_info', {}],
  ['appUpdate.check', () => api.appUpdate.check(), 'app_update_check', {}],
  ['appUpdate.download', () => api.appUpdate.download(), 'app_update_download', {}],
  ['appUpdate.install', () => api.appUpdate.install(), 'app_update_install', {}],
  ['appUpdate.setAuto', () => api.appUpdate.setAuto(true), 'app_update_set_auto', { enabled: true }],
  ['window maximize', () => api.window('maximize'), 'window_toggle_maximize', {}],
  ['reportSetup', () => api.reportSetup(), 'report_setup', {}],
  ['setReportCollect', () => api.setReportCollect(true), 'set_report_collect', { enabled: true }],
  ['setReportAgent', () => api.setReportAgent('codex', false), 'set_report_agent', { agentId: 'codex', enabled: false }],
  ['reportsSummary', () => api.reportsSummary(), 'reports_summary', {}],
  ['reportsList', () => api.reportsList(20), 'reports_list', { limit: 20 }],
  ['reportsSync', () => api.reportsSync(), 'reports_sync', {}],
  ['setReportUpload', () => api.setReportUpload(true), 'set_report_upload', { enabled: true }],
  ['findAgents', () => api.findAgents(), 'find_agents', {}],
  ['findPickFolder', () => api.findPickFolder(), 'find_pick_folder', {}],
  [
    'findInspect scan',
    () => api.findInspect('projects/app', null, false, false),
    'find_inspect',
    { folder: 'projects/app', agent: null, resume: false, useSkill: false },
  ],
  [
    'findInspect agent',
    () => api.findInspect('projects/app', 'claude', true, true),
    'find_inspect',
    { folder: 'projects/app', agent: 'claude', resume: true, useSkill: true },
  ],
  [
    'findLookup sends terms and types only',
    () =>
      api.findLookup('projects/app', 'codex', [
        { q: 'stripe payments', why: 'Checkout uses Stripe.', type: 'mcp' },
        { q: 'nextjs seo', type: 'any' },
      ]),
    'find_lookup',
    { folder: 'projects/app', agent: 'codex', needs: [{ q: 'stripe payments', type: 'mcp' }, { q: 'nextjs seo', type: 'any' }] },
  ],
];

describe('desktopApi in the desktop', () => {
  it.each(cases)('%s sends its command with exactly its arguments', async (_method, call, command, args) => {
    await call();
    expect(shell.calls).toEqual([{ command, args }]);
  });

  it('answers the command result unchanged', async () => {
    shell.answer('toggle_favorite', ['a', 'b']);
    await expect(api.favorite('b')).resolves.toEqual(['a', 'b']);
  });

  it('passes a command failure on unchanged', async () => {
    shell.answer('install_item', '[no-recipe] Bu öğenin kurulum tarifi yok.', true);
    await expect(api.install('x', 'codex')).rejects.toBe('[no-recipe] Bu öğenin kurulum tarifi yok.');
  });

  it('checks a document link before opening it', async () => {
    await api.openDocument('https://example.com/a b');
    expect(shell.calls).toEqual([{ command: 'open_document_link', args: { url: 'https://example.com/a%20b' } }]);
    await expect(api.openDocument('http://example.com/')).rejects.toThrow('Invalid source link.');
    await expect(api.openDocument('https://user:secret@example.com/')).rejects.toThrow('Invalid source link.');
    await expect(api.openDocument('not an address')).rejects.toThrow('Invalid source link.');
    expect(shell.calls).toHaveLength(1);
  });

  it('drives the window through the shell', async () => {
    await api.window('close');
    await api.window('minimize');
    await api.window('drag');
    await api.window('fullscreen');
    expect(shell.windowCalls).toEqual(['close', 'minimize', 'startDragging']);
    expect(shell.calls).toEqual([]);
  });

  it('delivers install and update progress until unsubscribed', async () => {
    const install: unknown[] = [];
    const update: unknown[] = [];
    const stopInstall = await api.onProgress((progress) => install.push(progress));
    const stopUpdate = await api.appUpdate.onProgress((progress) => update.push(progress));
    shell.emit('install-progress', { itemId: 'x', stage: 'download' });
    shell.emit('app-update-progress', { version: '1.2.0', downloaded: 5, total: 10 });
    stopInstall();
    stopUpdate();
    shell.emit('install-progress', { itemId: 'x', stage: 'done' });
    expect(install).toEqual([{ itemId: 'x', stage: 'download' }]);
    expect(update).toEqual([{ version: '1.2.0', downloaded: 5, total: 10 }]);
    expect(shell.listenerCount('install-progress')).toBe(0);
  });
});
