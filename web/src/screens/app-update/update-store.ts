// The update store: one per page. `updateReducer` is its only way to change; a transition whose
// condition does not hold leaves the state as it was, and an unchanged state notifies nobody.
import { useSyncExternalStore } from 'react';
import type { Attempt, Release, UpdateStatus } from './update-types';
import { compareVersions } from './versions';

export type UpdatePhase = 'idle' | 'checking' | 'current' | 'available' | 'downloading' | 'ready' | 'installing' | 'failed' | 'off';
export type UpdateStep = 'check' | 'download' | 'install';

export interface UpdateState {
  phase: UpdatePhase;
  /** Why updates are off. */
  reason: string | null;
  /** The running version. */
  current: string;
  auto: boolean;
  /** Milliseconds since 1970 of the last check that answered. */
  lastChecked: number | null;
  attempts: readonly Attempt[];
  /** The release being offered, downloaded or installed. */
  release: Release | null;
  /** Download progress 0..100, 100 once saved; null while the size is unknown. */
  percent: number | null;
  error: string | null;
  failedStep: UpdateStep | null;
  /** The user watches this update in the overlay. */
  foreground: boolean;
  /** The version whose offer the user dismissed. */
  dismissed: string | null;
}

export type UpdateAction =
  | { type: 'off'; reason: string; current?: string }
  | { type: 'info'; status: UpdateStatus }
  | { type: 'check' }
  | { type: 'none'; at: number }
  | { type: 'found'; release: Release; at: number }
  | { type: 'download'; foreground: boolean }
  | { type: 'progress'; downloaded: number; total: number | null }
  | { type: 'downloaded'; release: Release }
  | { type: 'install' }
  | { type: 'fail'; step: UpdateStep; error: string }
  | { type: 'background' }
  | { type: 'auto'; auto: boolean }
  | { type: 'dismiss' };

export const INITIAL_UPDATE_STATE: UpdateState = {
  phase: 'idle',
  reason: null,
  current: '',
  auto: true,
  lastChecked: null,
  attempts: [],
  release: null,
  percent: null,
  error: null,
  failedStep: null,
  foreground: false,
  dismissed: null,
};

const BUSY_PHASES: ReadonlySet<UpdatePhase> = new Set(['checking', 'downloading', 'installing']);

export function isBusyPhase(phase: UpdatePhase): boolean {
  return BUSY_PHASES.has(phase);
}

/** The state with `changes` laid over it; the same object when nothing differs. */
function patch(state: UpdateState, changes: Partial<UpdateState>): UpdateState {
  const keys = Object.keys(changes) as (keyof UpdateState)[];
  return keys.every((key) => Object.is(state[key], changes[key])) ? state : { ...state, ...changes };
}

function downloadPercent(downloaded: number, total: number | null): number | null {
  if (total === null || !(total > 0)) return null;
  return Math.min(100, Math.max(0, Math.floor((downloaded / total) * 100)));
}

function fromStatus(status: UpdateStatus): Partial<UpdateState> {
  return { current: status.current, auto: status.auto, lastChecked: status.lastChecked, attempts: status.attempts };
}

function hasSavedDownload(state: UpdateState): boolean {
  return state.percent === 100 && state.release !== null;
}

function reduceInfo(state: UpdateState, status: UpdateStatus): UpdateState {
  if (!status.supported) return patch(state, { ...fromStatus(status), phase: 'off', reason: status.reason ?? 'disabled' });
  if (status.ready) return patch(state, { ...fromStatus(status), reason: null, phase: 'ready', release: status.ready, percent: 100 });
  return patch(state, { ...fromStatus(status), reason: null, phase: state.phase === 'off' ? 'idle' : state.phase });
}

export function updateReducer(state: UpdateState, action: UpdateAction): UpdateState {
  if (action.type === 'info') return reduceInfo(state, action.status);
  if (state.phase === 'off') return state;
  switch (action.type) {
    case 'off':
      return patch(state, { phase: 'off', reason: action.reason, foreground: false, ...(action.current === undefined ? {} : { current: action.current }) });
    case 'check':
      return isBusyPhase(state.phase) ? state : patch(state, { phase: 'checking', error: null, failedStep: null });
    case 'none':
      return state.phase === 'checking' ? patch(state, { phase: 'current', release: null, percent: null, lastChecked: action.at }) : state;
    case 'found':
      if (state.phase !== 'checking') return state;
      if (hasSavedDownload(state) && compareVersions(state.release?.version ?? '', action.release.version) === 0) {
        return patch(state, { phase: 'ready', lastChecked: action.at });
      }
      return patch(state, { phase: 'available', release: action.release, percent: null, lastChecked: action.at });
    case 'download':
      if ((state.phase !== 'available' && state.phase !== 'failed') || state.release === null) return state;
      return patch(state, { phase: 'downloading', percent: 0, foreground: action.foreground, error: null, failedStep: null });
    case 'progress':
      return state.phase === 'downloading' ? patch(state, { percent: downloadPercent(action.downloaded, action.total) }) : state;
    case 'downloaded':
      return state.phase === 'downloading' ? patch(state, { phase: 'ready', release: { ...state.release, ...action.release }, percent: 100 }) : state;
    case 'install':
      return state.phase === 'ready' ? patch(state, { phase: 'installing', foreground: true, error: null, failedStep: null }) : state;
    case 'fail':
      if (action.step === 'install' || (action.step === 'check' && hasSavedDownload(state))) {
        return patch(state, { error: action.error, failedStep: action.step, foreground: false, phase: 'ready' });
      }
      return patch(state, { error: action.error, failedStep: action.step, foreground: false, phase: 'failed', percent: null });
    case 'background':
      return patch(state, { foreground: false });
    case 'auto':
      return patch(state, { auto: action.auto });
    case 'dismiss':
      return state.release ? patch(state, { dismissed: state.release.version }) : state;
  }
}

type Listener = () => void;

let state: UpdateState = INITIAL_UPDATE_STATE;
const listeners = new Set<Listener>();

export function updateState(): UpdateState {
  return state;
}

export function dispatchUpdate(action: UpdateAction): UpdateState {
  const next = updateReducer(state, action);
  if (next === state) return state;
  state = next;
  for (const listener of [...listeners]) listener();
  return state;
}

export function subscribeUpdates(listener: Listener): () => void {
  const entry: Listener = () => listener();
  listeners.add(entry);
  return () => {
    listeners.delete(entry);
  };
}

/** Component hook: the update state; renders again on every change. */
export function useUpdateState(): UpdateState {
  return useSyncExternalStore(subscribeUpdates, updateState, updateState);
}
