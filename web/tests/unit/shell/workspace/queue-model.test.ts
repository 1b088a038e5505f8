// The install queue's model: the cart plan, queueing, the one-at-a-time runner, progress and
// the texts of install errors.
import { describe, expect, it } from 'vitest';
import {
  addToCart,
  applyQueueAction,
  createJobStore,
  downloadLine,
  stageSteps,
  createQueueRunner,
  enqueueJobs,
  jobProgress,
  mergeProgress,
  newJob,
  planCart,
  sharedSelection,
  type InstallJob,
  type JobStatus,
} from '../../../../src/shell/workspace/queue-model';
import { installErrorText } from '../../../../src/ui/install-error-text';
import type { Agent, InstalledRecord } from '../../../../src/ipc/types';
import { makeItem } from '../../support/items';
import { deferred, type Deferred } from '../../support/deferred';

const SKILL = makeItem({ id: 'skill:a', name: 'Alpha', install: { kind: 'skill' } });
const LIVE = makeItem({ id: 'zuv-live:beta', name: 'Beta' });
const PLAIN = makeItem({ id: 'skill:plain', name: 'Plain' });
const MCP = makeItem({ id: 'mcp:c', name: 'Gamma', type: 'mcp', install: { kind: 'mcp' } });

function agent(id: string, detected = true): Agent {
  return { id, name: id, command: id, detected, evidence: '', skillCount: 0, root: '', skills: '', config: '', binary: null };
}

function record(itemId: string, agentId: string, fields: Partial<InstalledRecord> = {}): InstalledRecord {
  return { id: `${itemId}@${agentId}`, itemId, agentId, name: itemId, type: 'skill', at: '', path: '', createdMap: false, disabled: false, ...fields };
}

let counter = 0;
const ids = () => `job-${++counter}`;

describe('cart', () => {
  it('adds installable items once, in order, after the present entries', () => {
    const cart = addToCart([{ item: SKILL, agentIds: ['codex'] }], [LIVE, PLAIN, SKILL, LIVE, MCP]);
    expect(cart.map((entry) => entry.item.id)).toEqual(['skill:a', 'zuv-live:beta', 'mcp:c']);
    expect(cart[0]?.agentIds).toEqual(['codex']);
  });

  const one = [agent('codex'), agent('gone', false)];
  const two = [agent('codex'), agent('claude')];
  it.each([
    ['the choice', ['cursor'], 'codex', one, ['cursor']],
    ['the detected preferred agent', null, 'claude', two, ['claude']],
    ['the only detected agent when the preferred one is gone', null, 'gone', one, ['codex']],
    ['nothing among several detected agents', null, '', two, []],
  ] as const)('shared selection: %s', (_name, chosen, preferred, agents, expected) => {
    expect(sharedSelection(chosen, preferred, agents)).toEqual(expected);
  });

  const agents = [agent('codex'), agent('claude'), agent('cursor', false)];

  it('plans rows: choose, unavailable, ready and covered', () => {
    const jobs = [newJob(MCP, 'codex', 'j1')];
    const plan = planCart(
      [{ item: SKILL }, { item: LIVE, agentIds: [] }, { item: MCP }, { item: PLAIN, agentIds: ['cursor'] }],
      { shared: ['codex', 'claude', 'codex'], agents, installed: [record('skill:a', 'codex')], jobs },
    );
    expect(plan.rows.map((row) => row.state)).toEqual(['ready', 'choose', 'ready', 'unavailable']);
    expect(plan.rows[0]?.agentIds).toEqual(['codex', 'claude']);
    expect(plan.requests.map((request) => `${request.item.id}>${request.agentId}`)).toEqual(['skill:a>claude', 'mcp:c>claude']);
    expect(plan.ready).toBe(false);
  });

  it('is ready with requests when every row is ready or covered', () => {
    const installed = [record('skill:a', 'codex')];
    const plan = planCart([{ item: SKILL }, { item: LIVE }], { shared: ['codex'], agents, installed, jobs: [] });
    expect(plan.rows.map((row) => row.state)).toEqual(['covered', 'ready']);
    expect(plan.ready).toBe(true);
    const done = [{ ...newJob(LIVE, 'codex', 'x'), status: 'done' as const }];
    const covered = planCart([{ item: SKILL }], { shared: ['codex'], agents, installed, jobs: done });
    expect(covered.ready).toBe(false);
  });
});

describe('jobs', () => {
  it('queues waiting jobs at the end, skipping pairs with an unfinished job', () => {
    const failed: InstallJob = { ...newJob(SKILL, 'codex', 'old'), status: 'error' };
    const finished: InstallJob = { ...newJob(MCP, 'codex', 'older'), status: 'done' };
    const jobs = enqueueJobs([failed, finished], [
      { item: SKILL, agentId: 'codex' },
      { item: MCP, agentId: 'codex' },
      { item: MCP, agentId: 'codex' },
    ], ids);
    expect(jobs.map((job) => `${job.item.id}>${job.status}`)).toEqual(['skill:a>error', 'mcp:c>done', 'mcp:c>waiting']);
    expect(jobs[2]).toMatchObject({ stage: 'prepare', message: 'Sırası bekleniyor', bytes: 0, total: null });
  });

  it('merges progress into the running job of the pair only', () => {
    const running: InstallJob = { ...newJob(SKILL, 'codex', 'r'), status: 'running' };
    const waiting = newJob(MCP, 'codex', 'w');
    const jobs = [running, waiting];
    const event = { itemId: 'mcp:c', agentId: 'codex', stage: 'download', message: 'm', bytes: 5, total: 10 };
    expect(mergeProgress(jobs, event)).toBe(jobs);
    const merged = mergeProgress(jobs, { ...event, itemId: 'skill:a' });
    expect(merged[0]).toMatchObject({ stage: 'download', message: 'm', bytes: 5, total: 10 });
    expect(merged[1]).toBe(waiting);
  });

  it.each([
    [5, 10, 50],
    [15, 10, 100],
    [1, 3, 33],
    [5, 0, null],
    [5, null, null],
  ] as const)('progress of %s of %s bytes is %s', (bytes, total, percent) => {
    expect(jobProgress({ ...newJob(SKILL, 'codex', 'p'), status: 'running', bytes, total })).toBe(percent);
  });

  it.each([
    ['[no-recipe] nothing', /^The catalog page of this tool gives no install command/],
    ['  Error: [pin-unreachable] x', /^This version is not on the repository’s main branch/],
    ['Error:[clawhub-hash-changed]', /^The download differs/],
    ['[clawhub-no-version]', /^clawhub\.ai did not say which version/],
    ['[other-code] shown as is', /^\[other-code\] shown as is$/],
    ['disk full [no-recipe]', /^disk full \[no-recipe\]$/],
  ])('error text of %j', (text, shown) => {
    expect(installErrorText(text)).toMatch(shown);
  });
});

const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

function setUpRunner(refresh: () => Promise<unknown> = () => Promise.resolve()) {
  const store = createJobStore();
  const installs: Array<{ itemId: string; agentId: string; answer: Deferred<InstalledRecord> }> = [];
  const events: string[] = [];
  const runner = createQueueRunner({
    store,
    install: (itemId, agentId) => {
      const answer = deferred<InstalledRecord>();
      installs.push({ itemId, agentId, answer });
      return answer.promise;
    },
    installed: (landed) => events.push(`installed ${landed.itemId}`),
    refresh,
    finished: (job) => events.push(`finished ${job.item.id}`),
    refreshFailed: (job, text) => events.push(`refresh failed ${job.item.id}: ${text}`),
  });
  return { store, installs, events, runner };
}

describe('queue runner', () => {
  it('runs three jobs strictly one after the other, in queue order', async () => {
    const { store, installs } = setUpRunner();
    store.set(enqueueJobs([], [SKILL, LIVE, MCP].map((item) => ({ item, agentId: 'codex' })), ids));
    await settle();
    expect(installs.map((call) => call.itemId)).toEqual(['skill:a']);
    expect(store.get().map((job) => job.status)).toEqual(['running', 'waiting', 'waiting']);

    installs[0]?.answer.resolve(record('skill:a', 'codex'));
    await settle();
    expect(installs.map((call) => call.itemId)).toEqual(['skill:a', 'zuv-live:beta']);
    installs[1]?.answer.reject('[no-recipe] none');
    await settle();
    expect(installs.map((call) => call.itemId)).toEqual(['skill:a', 'zuv-live:beta', 'mcp:c']);
    installs[2]?.answer.resolve(record('mcp:c', 'codex', { verified: false }));
    await settle();
    const [first, second, third] = store.get();
    expect(first).toMatchObject({ status: 'done', stage: 'done', message: 'Kuruldu. Ajanında yeni bir oturum aç.' });
    expect(first?.unverified).toBeUndefined();
    expect(second?.status).toBe('error');
    expect(second?.message).toMatch(/^The catalog page of this tool/);
    expect(third).toMatchObject({ status: 'done', unverified: true });
  });

  it('ignores a progress event for a waiting job', async () => {
    const { store } = setUpRunner();
    store.set(enqueueJobs([], [SKILL, LIVE].map((item) => ({ item, agentId: 'codex' })), ids));
    await settle();
    const before = store.get();
    store.update((jobs) => mergeProgress(jobs, { itemId: 'zuv-live:beta', agentId: 'codex', stage: 'download', message: 'x', bytes: 1, total: 2 }));
    expect(store.get()).toBe(before);
  });

  it('ends done with the warning when the refresh after an install fails', async () => {
    const { store, installs, events } = setUpRunner(() => Promise.reject(new Error('overview failed')));
    store.set(enqueueJobs([], [{ item: SKILL, agentId: 'codex' }], ids));
    await settle();
    installs[0]?.answer.resolve(record('skill:a', 'codex'));
    await settle();
    expect(store.get()[0]).toMatchObject({ status: 'done', stage: 'done', refreshWarning: 'overview failed' });
    expect(events).toEqual(['installed skill:a', 'finished skill:a', 'refresh failed skill:a: overview failed']);
  });
});

function jobIn(status: JobStatus, id: string, fields: Partial<InstallJob> = {}): InstallJob {
  return { ...newJob(SKILL, 'codex', id), status, ...fields };
}

describe('queue actions', () => {
  const jobs = [
    jobIn('waiting', 'w'),
    jobIn('running', 'r', { stage: 'download', bytes: 4, total: 8 }),
    jobIn('error', 'e', { stage: 'download', bytes: 3, total: 9, message: 'ağ hatası' }),
    jobIn('done', 'd', { stage: 'done' }),
  ];
  const ids = (list: readonly InstallJob[]) => list.map((job) => job.id);

  it.each([
    ['dismiss a waiting job', { action: 'dismiss', id: 'w' }, ['r', 'e', 'd']],
    ['dismiss a failed job', { action: 'dismiss', id: 'e' }, ['w', 'r', 'd']],
    ['dismiss a running job: kept', { action: 'dismiss', id: 'r' }, ['w', 'r', 'e', 'd']],
    ['dismiss a done job: kept', { action: 'dismiss', id: 'd' }, ['w', 'r', 'e', 'd']],
    ['dismiss an unknown id', { action: 'dismiss', id: 'x' }, ['w', 'r', 'e', 'd']],
    ['clear the done jobs', { action: 'clear' }, ['w', 'r', 'e']],
  ] as const)('%s', (_name, action, kept) => {
    expect(ids(applyQueueAction(jobs, action))).toEqual(kept);
  });

  it('puts a failed job back to waiting with no progress and the retry message', () => {
    const retried = applyQueueAction(jobs, { action: 'retry', id: 'e' });
    expect(retried[2]).toEqual({ ...jobs[2], status: 'waiting', stage: 'prepare', bytes: 0, total: null, message: 'Tekrar denemek için sırada.' });
    expect(retried.map((job) => job.id)).toEqual(ids(jobs));
  });

  it.each(['w', 'r', 'd'])('leaves a %s job alone on retry', (id) => {
    expect(applyQueueAction(jobs, { action: 'retry', id })).toEqual(jobs);
  });
});

describe('stage steps', () => {
  const states = (item: typeof SKILL, stage: string) => stageSteps({ item, stage }).map((step) => `${step.stage}:${step.state}`);

  it.each([
    [SKILL, 'prepare', ['prepare:current', 'download:upcoming', 'extract:upcoming', 'write:upcoming', 'done:upcoming']],
    [SKILL, 'extract', ['prepare:complete', 'download:complete', 'extract:current', 'write:upcoming', 'done:upcoming']],
    [SKILL, 'done', ['prepare:complete', 'download:complete', 'extract:complete', 'write:complete', 'done:current']],
    [SKILL, 'unpacking', ['prepare:current', 'download:upcoming', 'extract:upcoming', 'write:upcoming', 'done:upcoming']],
    [MCP, 'prepare', ['prepare:current', 'write:upcoming', 'done:upcoming']],
    [MCP, 'write', ['prepare:complete', 'write:current', 'done:upcoming']],
    [MCP, 'done', ['prepare:complete', 'write:complete', 'done:current']],
    [MCP, 'download', ['prepare:current', 'write:upcoming', 'done:upcoming']],
  ] as const)('%s at %s', (item, stage, expected) => {
    expect(states(item, stage)).toEqual(expected);
  });
});

describe('download line', () => {
  it.each([
    [0, null, { kind: 'waiting' }],
    [0, 0, { kind: 'waiting' }],
    [524_288, null, { kind: 'bytes', mb: 0.5 }],
    [524_288, 0, { kind: 'bytes', mb: 0.5 }],
    [1_048_576, 2_097_152, { kind: 'sized', mb: 1, totalMb: 2 }],
    [0, 2_097_152, { kind: 'sized', mb: 0, totalMb: 2 }],
  ] as const)('%s bytes of %s', (bytes, total, line) => {
    expect(downloadLine({ bytes, total })).toEqual(line);
  });
});

describe('progress events that do not fit', () => {
  const running = jobIn('running', 'r', { stage: 'download', bytes: 10, total: 100, message: 'indiriliyor' });
  const event = { itemId: SKILL.id, agentId: 'codex', stage: 'download', message: 'm', bytes: 20, total: 100 };

  it.each([
    ['another item', { itemId: 'skill:other' }],
    ['another agent', { agentId: 'claude' }],
    ['a stage the installer never sends', { stage: 'unpack' }],
  ])('changes nothing for %s', (_name, change) => {
    const jobs = [running];
    expect(mergeProgress(jobs, { ...event, ...change })).toBe(jobs);
  });

  it.each([
    ['a total of 0', { total: 0 }, { total: null, bytes: 20 }, null],
    ['no total', { total: null as unknown as number }, { total: null, bytes: 20 }, null],
    ['bytes above the total', { bytes: 250 }, { total: 100, bytes: 250 }, 100],
    ['negative bytes', { bytes: -5 }, { total: 100, bytes: 0 }, 0],
  ])('keeps the bar sound for %s', (_name, change, fields, percent) => {
    const [merged] = mergeProgress([running], { ...event, ...change });
    expect(merged).toMatchObject(fields);
    expect(jobProgress(merged)).toBe(percent);
  });

  it('counts a running job at stage done as 100 percent, whatever its bytes', () => {
    expect(jobProgress(jobIn('running', 'x', { stage: 'done', bytes: 0, total: null }))).toBe(100);
  });
});
