// The update store's transitions: every row of its table, the conditions that leave the state
// unchanged, and "off" ignoring every action but "info".
import { describe, expect, it } from 'vitest';
import { INITIAL_UPDATE_STATE, updateReducer, type UpdateAction, type UpdateState } from '../../../../src/screens/app-update/update-store';
import type { Release, UpdateStatus } from '../../../../src/screens/app-update/update-types';

const v2: Release = { version: '2.0.0', notes: 'Faster start', date: null };
const v3: Release = { version: '3.0.0', notes: null, date: '2026-12-01' };
const attempt = { version: '2.0.0', from: '1.0.0', at: 5, notes: null };

const status = (fields: Partial<UpdateStatus> = {}): UpdateStatus => ({
  supported: true,
  reason: null,
  current: '1.0.0',
  auto: false,
  lastChecked: 42,
  attempts: [attempt],
  justUpdated: null,
  ready: null,
  ...fields,
});

const at = (fields: Partial<UpdateState>): UpdateState => ({ ...INITIAL_UPDATE_STATE, ...fields });
const fromStatus = { current: '1.0.0', auto: false, lastChecked: 42, attempts: [attempt] };

interface Row {
  name: string;
  before: Partial<UpdateState>;
  action: UpdateAction;
  /** The fields that change; absent when the state stays the same object. */
  after?: Partial<UpdateState>;
}

const rows: Row[] = [
  { name: 'off: phase, reason, current, foreground', before: { phase: 'available', foreground: true }, action: { type: 'off', reason: 'preview', current: '1.2.3' }, after: { phase: 'off', reason: 'preview', current: '1.2.3', foreground: false } },
  { name: 'off without current keeps it', before: { current: '1.0.0' }, action: { type: 'off', reason: 'disabled' }, after: { phase: 'off', reason: 'disabled' } },
  { name: 'info not supported: off with its reason', before: {}, action: { type: 'info', status: status({ supported: false, reason: 'not-installed' }) }, after: { ...fromStatus, phase: 'off', reason: 'not-installed' } },
  { name: 'info not supported without a reason: "disabled"', before: {}, action: { type: 'info', status: status({ supported: false }) }, after: { ...fromStatus, phase: 'off', reason: 'disabled' } },
  { name: 'info with ready: phase ready, the saved release, percent 100', before: { phase: 'checking' }, action: { type: 'info', status: status({ ready: v2 }) }, after: { ...fromStatus, phase: 'ready', release: v2, percent: 100 } },
  { name: 'info without ready keeps the phase', before: { phase: 'failed', reason: 'x' }, action: { type: 'info', status: status() }, after: { ...fromStatus, reason: null } },
  { name: 'info from off without ready: idle', before: { phase: 'off', reason: 'disabled' }, action: { type: 'info', status: status() }, after: { ...fromStatus, phase: 'idle', reason: null } },
  { name: 'check from current', before: { phase: 'current', error: 'e', failedStep: 'download' }, action: { type: 'check' }, after: { phase: 'checking', error: null, failedStep: null } },
  { name: 'check while checking: unchanged', before: { phase: 'checking' }, action: { type: 'check' } },
  { name: 'check while downloading: unchanged', before: { phase: 'downloading' }, action: { type: 'check' } },
  { name: 'check while installing: unchanged', before: { phase: 'installing' }, action: { type: 'check' } },
  { name: 'none while checking', before: { phase: 'checking', release: v2, percent: 40 }, action: { type: 'none', at: 9 }, after: { phase: 'current', release: null, percent: null, lastChecked: 9 } },
  { name: 'none when not checking: unchanged', before: { phase: 'idle' }, action: { type: 'none', at: 9 } },
  { name: 'found the saved version again: ready', before: { phase: 'checking', release: v2, percent: 100 }, action: { type: 'found', release: { ...v2, version: 'v2.0.0' }, at: 9 }, after: { phase: 'ready', lastChecked: 9 } },
  { name: 'found another version over a saved one: available', before: { phase: 'checking', release: v2, percent: 100 }, action: { type: 'found', release: v3, at: 9 }, after: { phase: 'available', release: v3, percent: null, lastChecked: 9 } },
  { name: 'found without a saved download', before: { phase: 'checking' }, action: { type: 'found', release: v2, at: 9 }, after: { phase: 'available', release: v2, lastChecked: 9 } },
  { name: 'found when not checking: unchanged', before: { phase: 'current' }, action: { type: 'found', release: v2, at: 9 } },
  { name: 'download from available', before: { phase: 'available', release: v2, error: 'e', failedStep: 'check' }, action: { type: 'download', foreground: true }, after: { phase: 'downloading', percent: 0, foreground: true, error: null, failedStep: null } },
  { name: 'download from failed', before: { phase: 'failed', release: v2 }, action: { type: 'download', foreground: false }, after: { phase: 'downloading', percent: 0 } },
  { name: 'download without a release: unchanged', before: { phase: 'failed' }, action: { type: 'download', foreground: true } },
  { name: 'download from ready: unchanged', before: { phase: 'ready', release: v2 }, action: { type: 'download', foreground: true } },
  { name: 'progress: the whole percent', before: { phase: 'downloading', percent: 0 }, action: { type: 'progress', downloaded: 2, total: 3 }, after: { percent: 66 } },
  { name: 'progress above the total: 100', before: { phase: 'downloading', percent: 0 }, action: { type: 'progress', downloaded: 9, total: 3 }, after: { percent: 100 } },
  { name: 'progress without a total: null', before: { phase: 'downloading', percent: 10 }, action: { type: 'progress', downloaded: 9, total: null }, after: { percent: null } },
  { name: 'progress with a zero total: null', before: { phase: 'downloading', percent: 10 }, action: { type: 'progress', downloaded: 9, total: 0 }, after: { percent: null } },
  { name: 'progress when not downloading: unchanged', before: { phase: 'ready', percent: 100 }, action: { type: 'progress', downloaded: 1, total: 3 } },
  { name: 'downloaded lays the answer over the release', before: { phase: 'downloading', release: v2, percent: 50 }, action: { type: 'downloaded', release: { version: '2.0.0', notes: 'Cleaned', date: null } }, after: { phase: 'ready', release: { version: '2.0.0', notes: 'Cleaned', date: null }, percent: 100 } },
  { name: 'downloaded when not downloading: unchanged', before: { phase: 'available', release: v2 }, action: { type: 'downloaded', release: v2 } },
  { name: 'install from ready', before: { phase: 'ready', release: v2, error: 'e', failedStep: 'install' }, action: { type: 'install' }, after: { phase: 'installing', foreground: true, error: null, failedStep: null } },
  { name: 'install when not ready: unchanged', before: { phase: 'available', release: v2 }, action: { type: 'install' } },
  { name: 'a failed install returns to ready', before: { phase: 'installing', release: v2, percent: 100, foreground: true }, action: { type: 'fail', step: 'install', error: 'no' }, after: { phase: 'ready', error: 'no', failedStep: 'install', foreground: false } },
  { name: 'a failed check with a saved download stays ready', before: { phase: 'checking', release: v2, percent: 100 }, action: { type: 'fail', step: 'check', error: 'offline' }, after: { phase: 'ready', error: 'offline', failedStep: 'check' } },
  { name: 'a failed check otherwise: failed', before: { phase: 'checking', release: v2, percent: 30 }, action: { type: 'fail', step: 'check', error: 'offline' }, after: { phase: 'failed', error: 'offline', failedStep: 'check', percent: null } },
  { name: 'a failed download: failed', before: { phase: 'downloading', release: v2, percent: 30, foreground: true }, action: { type: 'fail', step: 'download', error: 'bad' }, after: { phase: 'failed', error: 'bad', failedStep: 'download', percent: null, foreground: false } },
  { name: 'background', before: { phase: 'downloading', foreground: true }, action: { type: 'background' }, after: { foreground: false } },
  { name: 'background when already there: unchanged', before: { phase: 'ready' }, action: { type: 'background' } },
  { name: 'auto', before: { phase: 'current' }, action: { type: 'auto', auto: false }, after: { auto: false } },
  { name: 'dismiss marks the release version', before: { phase: 'ready', release: v2 }, action: { type: 'dismiss' }, after: { dismissed: '2.0.0' } },
  { name: 'dismiss without a release: unchanged', before: { phase: 'current' }, action: { type: 'dismiss' } },
];

describe('updateReducer', () => {
  it.each(rows)('$name', ({ before, action, after }) => {
    const state = at(before);
    const next = updateReducer(state, action);
    if (after === undefined) expect(next).toBe(state);
    else expect(next).toEqual({ ...state, ...after });
  });

  const ignoredWhileOff: UpdateAction[] = [
    { type: 'off', reason: 'preview', current: '9.9.9' },
    { type: 'check' },
    { type: 'none', at: 1 },
    { type: 'found', release: v2, at: 1 },
    { type: 'download', foreground: true },
    { type: 'progress', downloaded: 1, total: 2 },
    { type: 'downloaded', release: v2 },
    { type: 'install' },
    { type: 'fail', step: 'install', error: 'x' },
    { type: 'background' },
    { type: 'auto', auto: false },
    { type: 'dismiss' },
  ];
  it.each(ignoredWhileOff)('while off ignores "$type"', (action) => {
    const off = at({ phase: 'off', reason: 'not-installed', release: v2, percent: 100, foreground: true });
    expect(updateReducer(off, action)).toBe(off);
  });
});
