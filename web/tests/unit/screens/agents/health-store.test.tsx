// @vitest-environment jsdom
// The agent-health store shared by the agents and health views (one request in flight, the last
// answer kept on failure), the issue count and the badges of what the check found.
import { act } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { setLanguage } from '../../../../src/i18n/language';
import type { AgentHealth, RecordHealth } from '../../../../src/ipc/types';
import { AgentHealthStore, agentHealthStore, useAgentHealth } from '../../../../src/screens/agents/agent-health-store';
import type { HealthClient } from '../../../../src/screens/agents/health-client';
import { configBadge, healthIssueCount, recordStatusLabel } from '../../../../src/screens/agents/health-counts';
import { repairedText } from '../../../../src/screens/agents/health-panel';
import { actionFailureText } from '../../../../src/screens/agents/action-failure-text';
import { type Rendered, renderElement } from '../../support/render-element';

afterEach(() => setLanguage('en'));

function record(status: string): RecordHealth {
  return { id: `r-${status}`, itemId: 'i', name: 'Demo', type: 'skill', path: '/p', status, repairable: status === 'missing' };
}

function entry(change: Partial<AgentHealth> = {}): AgentHealth {
  return {
    id: 'claude', name: 'Claude Code', detected: true, evidence: 'Komut bulundu', binary: null, root: '/h/.claude',
    skillsDir: '/h/.claude/skills', skillsDirExists: true, skillsDirWritable: true, skillCount: 0, config: '/h/.claude.json',
    configStatus: 'ok', mcpServers: 0, records: [], reportSkill: 'missing', ok: true, ...change,
  };
}

describe('healthIssueCount', () => {
  it.each<[string, Partial<AgentHealth>, number]>([
    ['nothing wrong', {}, 0],
    ['a missing configuration and no write test count nothing', { configStatus: 'missing', skillsDirWritable: null }, 0],
    ['the ok flag plays no part', { ok: false }, 0],
    ['an unreadable configuration', { configStatus: 'invalid', configError: 'JSON: x' }, 1],
    ['a read-only skills folder', { skillsDirWritable: false }, 1],
    ['records not ok', { records: [record('ok'), record('missing'), record('modified'), record('unreadable')] }, 3],
    ['two records, an invalid configuration', { records: [record('missing'), record('modified')], configStatus: 'invalid' }, 3],
  ])('%s', (_name, change, count) => {
    expect(healthIssueCount(entry(change))).toBe(count);
  });
});

describe('badges', () => {
  it.each<[string, string, string, string]>([
    ['invalid', 'Config unreadable', 'Ayar okunamıyor', 'danger'],
    ['missing', 'No MCP config yet', 'MCP ayarı henüz yok', 'neutral'],
    ['ok', 'MCP config OK', 'MCP ayarı sağlam', 'success'],
  ])('configuration %s', (status, english, turkish, tone) => {
    expect(configBadge(entry({ configStatus: status }))).toEqual({ text: english, tone });
    setLanguage('tr');
    expect(configBadge(entry({ configStatus: status }))).toEqual({ text: turkish, tone });
  });

  it.each<[string, string, string, string]>([
    ['missing', 'Missing', 'Eksik', 'danger'],
    ['modified', 'Modified', 'Değişmiş', 'warning'],
    ['unreadable', 'Unreadable', 'Okunamıyor', 'warning'],
    ['something else', 'Unreadable', 'Okunamıyor', 'warning'],
  ])('record %s', (status, english, turkish, tone) => {
    expect(recordStatusLabel(status)).toEqual({ text: english, tone });
    setLanguage('tr');
    expect(recordStatusLabel(status)).toEqual({ text: turkish, tone });
  });

  it('words a repair, adding the unverified source only when verified is false', () => {
    expect(repairedText('Demo', { verified: true })).toBe('Demo repaired.');
    expect(repairedText('Demo', { name: 'Demo' })).toBe('Demo repaired.');
    expect(repairedText('Demo', null)).toBe('Demo repaired.');
    expect(repairedText('Demo', { verified: false })).toBe('Demo repaired. Source not verified with GitHub.');
    setLanguage('tr');
    expect(repairedText('Demo', { verified: false })).toBe('Demo onarıldı. Kaynak GitHub ile doğrulanamadı.');
  });

  it('words a failed repair as a failed install, keeping texts without a code', () => {
    expect(actionFailureText(new Error('[no-recipe] nothing to run'))).toMatch(/^The catalog page of this tool gives no install command/);
    expect(actionFailureText('Disk full')).toBe('Disk full');
    // A failure the interface raised itself reads as its error objects do.
    expect(actionFailureText(new Error('Codex: Permission denied'))).toBe('Error: Codex: Permission denied');
    expect(actionFailureText('Error: [no-recipe] nothing to run')).toMatch(/^The catalog page of this tool gives no install command/);
  });
});

/** A client whose answers are released by the test, one per call. */
function heldClient() {
  const pending: Array<{ resolve: (value: AgentHealth[]) => void; reject: (error: unknown) => void }> = [];
  const client: HealthClient = {
    native: true,
    agentHealth: () => new Promise<AgentHealth[]>((resolve, reject) => pending.push({ resolve, reject })),
    repairInstall: () => Promise.resolve(null),
  };
  return { client, pending };
}

describe('AgentHealthStore', () => {
  it('shares one request in flight and keeps the last answer when a later one fails', async () => {
    const { client, pending } = heldClient();
    const store = new AgentHealthStore(client);
    const seen: boolean[] = [];
    store.subscribe(() => seen.push(store.getSnapshot().loading));

    const first = store.load();
    expect(store.refresh()).toBe(first);
    expect(pending).toHaveLength(1);
    expect(store.getSnapshot()).toEqual({ health: null, error: '', loading: true });

    pending[0]?.resolve([entry()]);
    await expect(first).resolves.toEqual({ health: [entry()], error: '', loading: false });

    const second = store.load();
    expect(second).not.toBe(first);
    expect(pending).toHaveLength(2);
    pending[1]?.reject('Kurulum kaydı okunamadı: x');
    await second;
    expect(store.getSnapshot()).toEqual({ health: [entry()], error: 'Kurulum kaydı okunamadı: x', loading: false });

    const third = store.load();
    pending[2]?.resolve([]);
    await third;
    expect(store.getSnapshot()).toEqual({ health: [], error: '', loading: false });
    expect(seen).toEqual([true, false, true, false, true, false]);
  });

  it('gives a view that asks while it hears of the load the same request', async () => {
    const { client, pending } = heldClient();
    const store = new AgentHealthStore(client);
    const asked: Array<Promise<unknown>> = [];
    store.subscribe(() => {
      if (store.getSnapshot().loading) asked.push(store.load());
    });
    const first = store.load();
    expect(asked).toEqual([first]);
    expect(pending).toHaveLength(1);
    pending[0]?.reject(new Error('Available in the desktop app.'));
    await expect(first).resolves.toEqual({ health: null, error: 'Available in the desktop app.', loading: false });
  });

  it('is one store per client', () => {
    const { client } = heldClient();
    expect(agentHealthStore(client)).toBe(agentHealthStore(client));
    expect(agentHealthStore(heldClient().client)).not.toBe(agentHealthStore(client));
  });

  it('serves two views with one request, and each shows the answer', async () => {
    const { client, pending } = heldClient();
    function View({ name }: { name: string }) {
      const { health, loading } = useAgentHealth(client);
      return <p data-view={name}>{loading ? 'loading' : String(health?.length ?? 'none')}</p>;
    }
    let view: Rendered | null = renderElement(
      <>
        <View name="agents" />
        <View name="health" />
      </>,
    );
    expect(pending).toHaveLength(1);
    const texts = () => [...document.querySelectorAll('[data-view]')].map((node) => node.textContent);
    expect(texts()).toEqual(['loading', 'loading']);
    await act(async () => {
      pending[0]?.resolve([entry(), entry({ id: 'codex' })]);
      await Promise.resolve();
    });
    expect(texts()).toEqual(['2', '2']);
    view.unmount();
    view = null;
  });
});
