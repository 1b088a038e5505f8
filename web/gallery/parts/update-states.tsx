// Update states for the review gallery: the controller's store in each phase, and actions that
// change nothing.
import type { UpdateActions } from '../../src/screens/app-update/update-actions';
import { INITIAL_UPDATE_STATE, type UpdateState } from '../../src/screens/app-update/update-store';

export const GALLERY_NOW = Date.UTC(2026, 11, 17, 12, 0, 0);

const release = { version: '0.9.0', notes: '## Fixes\n- Faster start', date: '2026-12-15' };
const base: UpdateState = { ...INITIAL_UPDATE_STATE, current: '0.8.3', lastChecked: GALLERY_NOW - 12 * 60_000 };

export interface NamedUpdateState {
  id: string;
  title: string;
  state: UpdateState;
  installing?: boolean;
}

export const UPDATE_STATES: readonly NamedUpdateState[] = [
  { id: 'idle', title: 'Idle', state: { ...base, lastChecked: null } },
  { id: 'checking', title: 'Checking', state: { ...base, phase: 'checking' } },
  { id: 'current', title: 'Up to date', state: { ...base, phase: 'current' } },
  { id: 'available', title: 'Available, automatic installs off', state: { ...base, phase: 'available', auto: false, release } },
  { id: 'downloading', title: 'Downloading', state: { ...base, phase: 'downloading', release, percent: 42 } },
  { id: 'downloading-unknown', title: 'Downloading, size unknown', state: { ...base, phase: 'downloading', release, percent: null } },
  { id: 'ready', title: 'Ready', state: { ...base, phase: 'ready', release, percent: 100 } },
  { id: 'ready-installing', title: 'Ready while an item installs', state: { ...base, phase: 'ready', release, percent: 100 }, installing: true },
  {
    id: 'ready-install-failed',
    title: 'Ready after a failed install',
    state: { ...base, phase: 'ready', release, percent: 100, failedStep: 'install', error: 'The setup could not replace the program file: Permission denied' },
  },
  { id: 'installing', title: 'Installing', state: { ...base, phase: 'installing', release, percent: 100, foreground: true } },
  { id: 'failed-check', title: 'Check failed', state: { ...base, phase: 'failed', failedStep: 'check', error: 'Could not fetch a valid release JSON from the remote' } },
  { id: 'failed-download', title: 'Download failed', state: { ...base, phase: 'failed', failedStep: 'download', release, error: 'The signature verification failed' } },
  { id: 'off-preview', title: 'Off: preview', state: { ...base, phase: 'off', reason: 'preview', current: '' } },
  { id: 'off-not-installed', title: 'Off: not installed', state: { ...base, phase: 'off', reason: 'not-installed' } },
  { id: 'off-not-writable', title: 'Off: folder not writable', state: { ...base, phase: 'off', reason: 'not-writable' } },
  { id: 'off-disabled', title: 'Off: turned off', state: { ...base, phase: 'off', reason: 'disabled' } },
];

export function namedUpdateState(id: string): NamedUpdateState {
  const found = UPDATE_STATES.find((entry) => entry.id === id);
  if (!found) throw new Error(`No update state ${id}`);
  return found;
}

export const STILL_ACTIONS: UpdateActions = {
  checkNow: () => undefined,
  updateNow: () => undefined,
  restartToUpdate: () => undefined,
  later: () => undefined,
  dismiss: () => undefined,
  setAutoUpdate: async () => undefined,
};
