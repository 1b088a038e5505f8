// The actions on install records and the agent rescan against the held overview.
import { describe, expect, it } from 'vitest';
import { removeRecord, scanAgents, setRecordEnabled, withInstalled, type RecordActionDeps } from '../../../../src/shell/workspace/record-actions';
import type { InstalledRecord, Overview } from '../../../../src/ipc/types';

function record(id: string, itemId: string, agentId: string, fields: Partial<InstalledRecord> = {}): InstalledRecord {
  return { id, itemId, agentId, name: itemId, type: 'skill', at: '', path: '', createdMap: false, disabled: false, ...fields };
}

function setUp(refreshFails = false) {
  const log: string[] = [];
  let installed: InstalledRecord[] = [record('r1', 'a', 'codex'), record('r2', 'b', 'codex')];
  const deps: RecordActionDeps = {
    setEnabled: (id, enabled) => {
      log.push(`set ${id} ${enabled}`);
      return Promise.resolve(record(id, 'a', 'codex', { disabled: !enabled }));
    },
    remove: (id) => {
      log.push(`remove ${id}`);
      return Promise.resolve(null);
    },
    invalidate: () => log.push('invalidate'),
    changeInstalled: (change) => {
      installed = change(installed);
    },
    refresh: () => {
      log.push('refresh');
      return refreshFails ? Promise.reject(new Error('no overview')) : Promise.resolve({} as Overview);
    },
    setBusy: (id) => log.push(`busy ${id}`),
    toast: (text, error = false) => log.push(`${error ? 'error ' : ''}toast ${text}`),
  };
  return { deps, log, installed: () => installed };
}

describe('install records', () => {
  it('replaces records of the same id or the same item and agent, the new one last', () => {
    const list = [record('r1', 'a', 'codex'), record('r2', 'b', 'codex'), record('old', 'c', 'claude')];
    expect(withInstalled(list, record('new', 'c', 'claude')).map((entry) => entry.id)).toEqual(['r1', 'r2', 'new']);
    expect(withInstalled(list, record('r1', 'z', 'z')).map((entry) => entry.id)).toEqual(['r2', 'old', 'r1']);
  });

  it('enables a record in place, invalidating reads first', async () => {
    const { deps, log, installed } = setUp();
    await setRecordEnabled(deps, 'r1', false);
    expect(log).toEqual(['busy r1', 'set r1 false', 'invalidate', 'refresh', 'busy ']);
    expect(installed().map((entry) => [entry.id, entry.disabled])).toEqual([['r1', true], ['r2', false]]);
  });

  it('removes a record and says other installs are intact', async () => {
    const { deps, log, installed } = setUp();
    await removeRecord(deps, 'r2');
    expect(installed().map((entry) => entry.id)).toEqual(['r1']);
    expect(log).toEqual(['busy r2', 'remove r2', 'invalidate', 'refresh', 'toast Tool removed. Other installations are intact.', 'busy ']);
  });

  it('keeps the removal when the refresh after it fails', async () => {
    const { deps, log, installed } = setUp(true);
    await removeRecord(deps, 'r2');
    expect(installed().map((entry) => entry.id)).toEqual(['r1']);
    expect(log).toContain('error toast Tool removed. Refresh to try loading the latest history again.');
  });

  it('hands a failed removal to the caller and changes nothing', async () => {
    const { deps, log, installed } = setUp();
    deps.remove = () => Promise.reject(new Error('locked'));
    await expect(removeRecord(deps, 'r1')).rejects.toThrow('locked');
    expect(installed()).toHaveLength(2);
    expect(log).toEqual(['busy r1', 'busy ']);
  });

  it.each([
    [true, false, ['scanning true', 'toast Agent list updated.', 'scanning false']],
    [false, false, ['scanning true', 'toast Agent scanning runs in the desktop app.', 'scanning false']],
    [true, true, ['scanning true', 'error toast no overview', 'scanning false']],
  ] as const)('scans agents (native %s, failing %s)', async (native, fails, expected) => {
    const log: string[] = [];
    await scanAgents({
      native,
      refresh: () => (fails ? Promise.reject(new Error('no overview')) : Promise.resolve({} as Overview)),
      setScanning: (scanning) => log.push(`scanning ${scanning}`),
      toast: (text, error = false) => log.push(`${error ? 'error ' : ''}toast ${text}`),
    });
    expect(log).toEqual(expected);
  });
});
