// The rules of the item cards: the trust kind, the usage stats line, the install button's
// branches and the install card's action with its reasons.
import { afterEach, describe, expect, it } from 'vitest';
import { setLanguage } from '../../../../../src/i18n';
import type { Agent, Item } from '../../../../../src/ipc/types';
import { trustKind } from '../../../../../src/catalog/trust-kind';
import {
  agentRows,
  cardInstall,
  type CardInstallInput,
  cardTrustText,
  installCardAction,
  usageEntries,
} from '../../../../../src/screens/catalog/cards';
import type { InstallJob } from '../../../../../src/shell/workspace/queue-model';
import { makeItem, makePick } from '../../../support/items';

afterEach(() => setLanguage('en'));

const step = (agent: string) => ({ agent, name: agent, command: `${agent} add x`, note: { en: '', tr: '' } });
const withSteps = makePick({ id: 'p', setup: [step('claude')] });
const REVISION = 'a'.repeat(40);

describe('trust kind', () => {
  it.each<[string, Partial<Item> & { id?: string }, string]>([
    ['a pick with steps and no recipe', { pick: withSteps }, 'agent'],
    ['a revision, tested before the kind', { install: { kind: 'mcp', revision: REVISION } }, 'pinned'],
    ['an MCP recipe', { install: { kind: 'mcp', config: { type: 'http', url: 'https://x.example' } } }, 'remote'],
    ['a registry recipe', { install: { kind: 'skill', provider: 'clawhub', owner: 'o', slug: 's' } }, 'registry'],
    ['a live id without a recipe', { id: 'zuv-live:pdf', install: null }, 'catalog'],
    ['a live pick with steps still counts as setup', { id: 'zuv-live:pdf', pick: withSteps }, 'agent'],
    ['nothing at all', {}, 'unverified'],
  ])('%s → %s', (_name, fields, kind) => {
    expect(trustKind(makeItem({ id: 'skill:x', ...fields }))).toBe(kind);
  });

  it('words the card badge in both languages', () => {
    expect(cardTrustText('registry')).toEqual({ label: 'Registry', detail: 'The current version is fetched from the registry at install time.' });
    setLanguage('tr');
    expect(cardTrustText('pinned')).toEqual({ label: 'Sabit kaynak', detail: 'Tarif tek bir commit’e sabitlenir.' });
  });
});

describe('usage stats', () => {
  it.each<[string, Item['stats'], string[], string[]]>([
    ['only votes', { liked: 3, disliked: 1 }, ['75% liked it'], ['%75 beğendi']],
    [
      'every counter, grouped',
      { downloads: 12345, installs: 1200, uninstalls: 3, liked: 2, disliked: 1 },
      ['12,345 downloads', '1,200 installed', '3 removed', '67% liked it'],
      ['12.345 indirme', '1.200 kişi kurdu', '3 kişi kaldırdı', '%67 beğendi'],
    ],
    ['one download', { downloads: 1 }, ['1 download'], ['1 indirme']],
    ['all zero', { downloads: 0, installs: 0, uninstalls: 0, liked: 0, disliked: 0 }, [], []],
    ['missing counters count as 0', { installs: 2 }, ['2 installed'], ['2 kişi kurdu']],
    ['no stats', undefined, [], []],
  ])('%s', (_name, stats, english, turkish) => {
    expect(usageEntries(stats)).toEqual(english);
    setLanguage('tr');
    expect(usageEntries(stats)).toEqual(turkish);
  });
});

describe('card install button', () => {
  const recipe = makeItem({ id: 'skill:r', install: { kind: 'skill' } });
  const live = makeItem({ id: 'zuv-live:l' });
  const plain = makeItem({ id: 'skill:p' });
  const base: CardInstallInput = { item: recipe, installed: false, job: null, progress: null, canInstall: true };
  it.each<[string, Partial<CardInstallInput>, string, string]>([
    ['not installable in one click', { item: plain }, 'inspect', 'open'],
    ['installed and no job', { installed: true }, 'installed', 'open'],
    ['installed with a waiting job', { installed: true, job: 'waiting' }, 'queued', 'queue'],
    ['waiting', { job: 'waiting' }, 'queued', 'queue'],
    ['failed', { job: 'error' }, 'failed', 'queue'],
    ['running with a percentage', { job: 'running', progress: 40 }, 'installing', 'queue'],
    ['running without a percentage', { job: 'running' }, 'busy', 'queue'],
    ['ready in the app', {}, 'install', 'install'],
    ['a live item without recipe', { item: live }, 'install', 'install'],
    ['ready in a plain browser', { canInstall: false }, 'install', 'open'],
  ])('%s', (_name, fields, state, effect) => {
    expect(cardInstall({ ...base, ...fields })).toEqual({ state, effect });
  });
});

function agent(id: string, detected = true): Agent {
  return { id, name: id, command: id, detected, evidence: '', skillCount: 0, root: '', skills: '', config: '', binary: null };
}

function job(itemId: string, agentId: string, status: InstallJob['status'], fields: Partial<InstallJob> = {}): InstallJob {
  return { id: `${agentId}-job`, item: makeItem({ id: itemId }), agentId, status, stage: 'download', message: '', bytes: 0, total: null, ...fields };
}

interface Setup {
  item?: Item;
  agents?: Agent[];
  native?: boolean;
  targets?: string[];
  installed?: string[];
  jobs?: InstallJob[];
}

function actionOf({ item = makeItem({ id: 'skill:r', install: { kind: 'skill' } }), agents = [agent('codex'), agent('claude')], native = true, targets = [], installed = [], jobs = [] }: Setup) {
  const rows = agentRows({
    agents,
    native,
    targets,
    installedOn: (id) => installed.includes(id),
    jobOn: (id) => jobs.find((entry) => entry.agentId === id && entry.status !== 'done'),
  });
  return installCardAction({ item, rows, targets, native });
}

describe('install card action', () => {
  it.each<[string, Setup, unknown]>([
    ['1 setup: steps and no recipe', { item: makeItem({ id: 'zuv-pick:x', pick: withSteps }) }, { kind: 'setup' }],
    ['2 source: no recipe', { item: makeItem({ id: 'skill:none' }) }, { kind: 'source' }],
    ['2 source: a live item without recipe yet', { item: makeItem({ id: 'zuv-live:x' }) }, { kind: 'source' }],
    [
      '3 installing: a running job with its share',
      { targets: ['codex'], jobs: [job('skill:r', 'codex', 'running', { bytes: 50, total: 200 })] },
      { kind: 'installing', progress: 25, queued: 0, running: true },
    ],
    [
      '3 installing: a job whose stage is done shows 100',
      { jobs: [job('skill:r', 'codex', 'running', { stage: 'done' })] },
      { kind: 'installing', progress: 100, queued: 0, running: true },
    ],
    ['3 installing: only queued', { jobs: [job('skill:r', 'claude', 'waiting')] }, { kind: 'installing', progress: null, queued: 1, running: false }],
    ['4 agents: a plain browser', { native: false, targets: ['codex'] }, { kind: 'agents' }],
    ['4 agents: none detected', { agents: [agent('codex', false)] }, { kind: 'agents' }],
    ['5 install: two ready targets', { targets: ['codex', 'claude'] }, { kind: 'install', count: 2 }],
    ['5 install: a failed job is ready again', { targets: ['codex'], jobs: [job('skill:r', 'codex', 'error')] }, { kind: 'install', count: 1 }],
    ['6 installed everywhere', { installed: ['codex', 'claude'] }, { kind: 'installed' }],
    ['7 select unavailable: a target no longer detected', { targets: ['gemini'] }, { kind: 'select', reason: 'unavailable' }],
    ['7 select done: the target is installed', { targets: ['codex'], installed: ['codex'] }, { kind: 'select', reason: 'done' }],
    ['7 select none: nothing ticked', {}, { kind: 'select', reason: 'none' }],
  ])('%s', (_name, setup, action) => {
    expect(actionOf(setup)).toEqual(action);
  });

  it('lists the first four agents in a plain browser, none of them usable', () => {
    const agents = ['codex', 'claude', 'omp', 'cursor', 'opencode'].map((id) => agent(id));
    const rows = agentRows({ agents, native: false, targets: ['codex'], installedOn: () => false, jobOn: () => undefined });
    expect(rows.map((row) => [row.agent.id, row.state, row.selected])).toEqual([
      ['codex', 'unavailable', false],
      ['claude', 'unavailable', false],
      ['omp', 'unavailable', false],
      ['cursor', 'unavailable', false],
    ]);
  });

  it('lists only the detected agents in the app', () => {
    const rows = agentRows({ agents: [agent('codex'), agent('omp', false)], native: true, targets: [], installedOn: () => false, jobOn: () => undefined });
    expect(rows.map((row) => row.agent.id)).toEqual(['codex']);
  });
});
