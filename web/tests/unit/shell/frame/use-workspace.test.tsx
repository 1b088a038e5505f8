// @vitest-environment jsdom
// The frame's workspace hook inside a fake desktop shell: an install lands in the held overview
// and the installed-list store, progress reaches the running job, a star of a live item while
// signed in is mirrored to the shelf, and a preference save reaches the overview.
import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createFakeShell, installShell, type FakeShell } from '../../support/fake-shell';
import { renderHook, type HookHandle } from '../../support/render';
import type { Workspace } from '../../../../src/shell/frame/use-workspace';
import type { SessionSnapshot } from '../../../../src/ipc/session-store';
import type { Agent, InstalledRecord, Overview } from '../../../../src/ipc/types';
import { makeItem } from '../../support/items';

const CODEX: Agent = { id: 'codex', name: 'Codex', command: 'codex', detected: true, evidence: '', skillCount: 0, root: '', skills: '', config: '', binary: null };
const OVERVIEW: Overview = {
  total: 1, skills: 1, mcp: 0, installable: 1, generatedAt: '', source: 'test', agents: [CODEX], installed: [], history: [],
  favorites: [], preferences: { theme: 'light', layout: 'grid', target: 'codex' }, featured: [], authors: [], categories: [],
  tags: [], stateDir: '', backups: 0,
};
const ITEM = makeItem({ id: 'skill:a', name: 'Alpha', install: { kind: 'skill' } });
const RECORD: InstalledRecord = { id: 'r1', itemId: 'skill:a', agentId: 'codex', name: 'Alpha', type: 'skill', at: '', path: '', createdMap: false, disabled: false, verified: true };
const SIGNED_IN: SessionSnapshot = {
  status: 'signed-in',
  user: { id: 'u', name: 'Ada', email: 'ada@example.com', joined: null, emailVerified: true, locale: null },
  me: null,
  error: null,
  protected: true,
};

let shell: FakeShell;
let hook: HookHandle<SessionSnapshot | null, Workspace>;
let store: typeof import('../../../../src/shell/workspace/installed-list-store');

const settle = () => act(() => new Promise((resolve) => setTimeout(resolve, 0)));

beforeEach(async () => {
  localStorage.clear();
  shell = createFakeShell();
  installShell(shell);
  shell.answer('overview', OVERVIEW);
  shell.answer('site_shelf', [{ id: 'on-shelf' }]);
  const { useWorkspace } = await import('../../../../src/shell/frame/use-workspace');
  store = await import('../../../../src/shell/workspace/installed-list-store');
  hook = renderHook((session: SessionSnapshot | null) => useWorkspace(session), null);
  await act(() => hook.value.load());
});

afterEach(() => hook.unmount());

const commands = () => shell.calls.map((call) => call.command);

describe('the workspace hook', () => {
  it('installs into the held overview, publishes the installed list and counts the install', async () => {
    shell.answer('install_item', RECORD);
    shell.answer('overview', { ...OVERVIEW, installed: [RECORD] });
    act(() => hook.value.queue.install([ITEM], ['codex']));
    await vi.waitFor(() => expect(hook.value.queue.jobs[0]?.status).toBe('done'));
    await vi.waitFor(() => expect(hook.value.installCounter).toBe(1));
    expect(commands()).toContain('install_item');
    expect(hook.value.queue.jobs[0]).toMatchObject({ status: 'done', message: 'Kuruldu. Ajanında yeni bir oturum aç.' });
    expect(hook.value.overview?.installed).toEqual([RECORD]);
    expect(store.installedListStore.get()).toEqual([RECORD]);
    expect(hook.value.installCounter).toBe(1);
  });

  it('merges install progress into the running job only', async () => {
    // The install stays under way until the test lets it end.
    let finish: (value: InstalledRecord) => void = () => undefined;
    const answer = shell.invoke.bind(shell);
    shell.invoke = (command, args) =>
      command === 'install_item' ? new Promise<InstalledRecord>((resolve) => (finish = resolve)) : answer(command, args);
    act(() => hook.value.queue.install([ITEM], ['codex']));
    await settle();
    act(() => shell.emit('install-progress', { itemId: 'skill:a', agentId: 'codex', stage: 'download', message: 'm', bytes: 5, total: 10 }));
    expect(hook.value.queue.jobs[0]).toMatchObject({ status: 'running', stage: 'download', bytes: 5, total: 10 });
    finish(RECORD);
    await settle();
  });

  it('mirrors a live star to the shelf while signed in, and merges once', async () => {
    shell.answer('toggle_favorite', ['zuv-live:beta']);
    hook.rerender(SIGNED_IN);
    // The merge runs once the signed-in session has reached the hook, however many turns that
    // takes on a busy machine; once it has run, later turns ask for the shelf no more.
    const shelfCalls = () => commands().filter((command) => command === 'site_shelf');
    await vi.waitFor(() => expect(shelfCalls()).toHaveLength(1));
    await settle();
    await settle();
    expect(shelfCalls()).toHaveLength(1);
    await act(() => hook.value.favorites.toggle('zuv-live:beta'));
    expect(shell.calls.find((call) => call.command === 'site_shelf_add' && (call.args as { skill: string }).skill === 'zuv-live:beta')).toBeDefined();
    expect(hook.value.overview?.favorites).toEqual(['zuv-live:beta']);
  });

  it('saves preferences into the held overview', async () => {
    shell.answer('save_preferences', { theme: 'dark', layout: 'grid', target: 'codex' });
    await act(() => hook.value.savePreferences({ theme: 'dark' }));
    expect(shell.calls.at(-1)).toEqual({ command: 'save_preferences', args: { preferences: { theme: 'dark', layout: 'grid', target: 'codex' } } });
    expect(hook.value.overview?.preferences.theme).toBe('dark');
  });
});

describe('a theme chosen before the first overview', () => {
  it('shows at once and is saved once the overview has come', async () => {
    hook.unmount();
    let answerOverview: (value: Overview) => void = () => undefined;
    const answer = shell.invoke.bind(shell);
    shell.invoke = (command, args) => (command === 'overview' ? new Promise<Overview>((resolve) => (answerOverview = resolve)) : answer(command, args));
    shell.answer('save_preferences', { theme: 'dark', layout: 'grid', target: 'codex' });
    const { useWorkspace } = await import('../../../../src/shell/frame/use-workspace');
    hook = renderHook((session: SessionSnapshot | null) => useWorkspace(session), null);
    act(() => {
      void hook.value.load();
    });
    await settle();
    expect(hook.value.overview).toBeNull();
    expect(hook.value.theme).toBe('light');
    act(() => hook.value.toggleTheme());
    expect(hook.value.theme).toBe('dark');
    expect(commands()).not.toContain('save_preferences');
    answerOverview(OVERVIEW);
    await vi.waitFor(() => expect(commands()).toContain('save_preferences'));
    expect(shell.calls.find((call) => call.command === 'save_preferences')?.args).toEqual({ preferences: { theme: 'dark', layout: 'grid', target: 'codex' } });
    await vi.waitFor(() => expect(hook.value.overview?.preferences.theme).toBe('dark'));
    expect(hook.value.theme).toBe('dark');
  });
});
