// The default target, the ticked items a bulk add queues and the targets kept when agents change.
import { describe, expect, it } from 'vitest';
import { checkedItems, defaultTarget, itemProgress, keptTargets } from '../../../../src/shell/workspace/install-context';
import { newJob } from '../../../../src/shell/workspace/queue-model';
import type { Agent, InstalledRecord } from '../../../../src/ipc/types';
import { makeItem } from '../../support/items';

function agent(id: string, detected = true): Agent {
  return { id, name: id, command: id, detected, evidence: '', skillCount: 0, root: '', skills: '', config: '', binary: null };
}

const READY = makeItem({ id: 'ready', install: { kind: 'skill' } });
const LIVE = makeItem({ id: 'zuv-live:x' });
const PLAIN = makeItem({ id: 'plain' });
const DONE = makeItem({ id: 'done', install: { kind: 'skill' } });
const QUEUED = makeItem({ id: 'queued', install: { kind: 'skill' } });
const installed: InstalledRecord[] = [
  { id: 'r', itemId: 'done', agentId: 'codex', name: '', type: 'skill', at: '', path: '', createdMap: false, disabled: false },
];

describe('install context', () => {
  it('takes the detected agent the preferences name as default target', () => {
    const agents = [agent('codex'), agent('claude', false)];
    expect(defaultTarget(agents, 'codex')?.id).toBe('codex');
    expect(defaultTarget(agents, 'claude')).toBeNull();
    expect(defaultTarget(agents, '')).toBeNull();
  });

  it('queues ticked items that can be installed, are not installed and have no job on the target', () => {
    const items = [READY, LIVE, PLAIN, DONE, QUEUED, makeItem({ id: 'unticked', install: {} })];
    const input = {
      items,
      checked: ['ready', 'zuv-live:x', 'plain', 'done', 'queued'],
      unsettled: false,
      target: 'codex',
      installed,
      jobs: [newJob(QUEUED, 'codex', 'j')],
    };
    expect(checkedItems(input).map((item) => item.id)).toEqual(['ready', 'zuv-live:x']);
    expect(checkedItems({ ...input, unsettled: true })).toEqual([]);
    expect(checkedItems({ ...input, target: null }).map((item) => item.id)).toEqual(['ready', 'zuv-live:x', 'done', 'queued']);
  });

  it('drops targets that are no longer detected', () => {
    expect(keptTargets(['codex', 'claude'], [agent('codex'), agent('claude', false)])).toEqual(['codex']);
  });

  it('shows progress only for a running job on the target', () => {
    const running = { ...newJob(READY, 'codex', 'j'), status: 'running' as const, bytes: 1, total: 4 };
    expect(itemProgress([running], 'ready', 'codex')).toBe(25);
    expect(itemProgress([running], 'ready', null)).toBeNull();
    expect(itemProgress([running], 'ready', 'claude')).toBeNull();
  });
});
