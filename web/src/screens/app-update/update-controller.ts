// The update controller: when the program checks for, downloads and installs its updates. It
// starts once per page; its interval, first-check timeout, progress subscription and "online"
// listener live as long as the page. Every native step is one `appUpdate` call.
import { desktopApi, isDesktop, type UpdateProgress } from '../../ipc';
import { decideAutoAction, shouldCheck, type AutoAction } from './update-gates';
import { dispatchUpdate, updateState } from './update-store';
import type { Release, UpdateStatus } from './update-types';
import { hasUnsavedInput } from './unsaved-input';
import { compareVersions } from './versions';
import { itemInstalling } from './item-install-flag';

export const FIRST_CHECK_DELAY_MS = 1500;
export const CHECK_INTERVAL_MS = 15 * 60 * 1000;

export type CheckOutcome = 'skipped' | 'failed' | 'none' | 'settled';

let started = false;
let startedAt = 0;
let onUpdated: ((release: Release) => void) | null = null;
let pendingUpdated: Release | null = null;

function errorText(error: unknown): string {
  if (typeof error === 'string') return error;
  if (error instanceof Error) return error.message;
  return String(error);
}

function log(message: string, error?: unknown): void {
  console.info(`[app-update] ${message}`, error === undefined ? '' : errorText(error));
}

function online(): boolean {
  return typeof navigator === 'undefined' || navigator.onLine !== false;
}

/** Registers the callback of a start on a new version; a release that came first is handed at once. */
export function setUpdatedCallback(callback: ((release: Release) => void) | null): void {
  onUpdated = callback;
  if (callback && pendingUpdated) {
    const release = pendingUpdated;
    pendingUpdated = null;
    callback(release);
  }
}

function handUpdated(release: Release): void {
  if (onUpdated) onUpdated(release);
  else pendingUpdated = release;
}

function decide(sinceLaunch: number): AutoAction | null {
  const state = updateState();
  if (!state.release) return null;
  return decideAutoAction(state.auto, itemInstalling(), hasUnsavedInput(), sinceLaunch, state.release.version, state.attempts, Date.now());
}

export async function downloadUpdate(foreground: boolean): Promise<boolean> {
  if (dispatchUpdate({ type: 'download', foreground }).phase !== 'downloading') return false;
  try {
    const release = (await desktopApi.appUpdate.download()) as Release;
    dispatchUpdate({ type: 'downloaded', release });
    return true;
  } catch (error) {
    log('download failed', error);
    dispatchUpdate({ type: 'fail', step: 'download', error: errorText(error) });
    return false;
  }
}

export async function installUpdate(): Promise<void> {
  if (dispatchUpdate({ type: 'install' }).phase !== 'installing') return;
  try {
    // On success the program ends and reopens on the new version.
    await desktopApi.appUpdate.install();
  } catch (error) {
    log('install failed', error);
    dispatchUpdate({ type: 'fail', step: 'install', error: errorText(error) });
    try {
      dispatchUpdate({ type: 'info', status: (await desktopApi.appUpdate.info()) as UpdateStatus });
    } catch {
      // The status stays as it was.
    }
  }
}

export async function autoProceed(sinceLaunch: number = Date.now() - startedAt): Promise<void> {
  const action = decide(sinceLaunch);
  if (action === null || action === 'notify') return;
  const { phase } = updateState();
  if (phase === 'available' || phase === 'failed') {
    if (!(await downloadUpdate(action === 'install'))) return;
    if (action === 'install' && !updateState().foreground) return;
  }
  if (updateState().phase !== 'ready') return;
  if (action === 'install' && decide(0) === 'install') await installUpdate();
  else dispatchUpdate({ type: 'background' });
}

export async function runCheck(force: boolean): Promise<CheckOutcome> {
  const state = updateState();
  if (!shouldCheck(online(), state.phase, state.lastChecked, Date.now(), undefined, force)) return 'skipped';
  dispatchUpdate({ type: 'check' });
  let release: Release | null;
  try {
    release = (await desktopApi.appUpdate.check()) as Release | null;
  } catch (error) {
    log('check failed', error);
    dispatchUpdate({ type: 'fail', step: 'check', error: errorText(error) });
    return 'failed';
  }
  if (!release) {
    dispatchUpdate({ type: 'none', at: Date.now() });
    return 'none';
  }
  dispatchUpdate({ type: 'found', release, at: Date.now() });
  await autoProceed();
  return 'settled';
}

export async function startUpdateController(): Promise<void> {
  if (started) return;
  started = true;
  startedAt = Date.now();
  if (!isDesktop) {
    dispatchUpdate({ type: 'off', reason: 'preview' });
    return;
  }
  let status: UpdateStatus;
  try {
    status = (await desktopApi.appUpdate.info()) as UpdateStatus;
  } catch (error) {
    log('info failed', error);
    dispatchUpdate({ type: 'off', reason: 'disabled' });
    return;
  }
  dispatchUpdate({ type: 'info', status });
  if (status.justUpdated) handUpdated(status.justUpdated);
  if (!status.supported) return;
  const last = status.attempts.at(-1);
  if (last && compareVersions(last.version, status.current) > 0) {
    log(`installing ${last.version} did not finish; still on ${status.current}`);
  }
  try {
    await desktopApi.appUpdate.onProgress((progress: UpdateProgress) =>
      dispatchUpdate({ type: 'progress', downloaded: progress.downloaded, total: progress.total }),
    );
  } catch {
    // Without the event the download shows no percentage.
  }
  if (updateState().phase === 'ready') {
    const outcome = await runCheck(true);
    if (outcome !== 'settled' && updateState().phase === 'ready') await autoProceed();
  } else {
    setTimeout(() => void runCheck(true), FIRST_CHECK_DELAY_MS);
  }
  setInterval(() => void runCheck(false), CHECK_INTERVAL_MS);
  window.addEventListener('online', () => void runCheck(false));
}

// The user's actions.

export function checkNow(): Promise<CheckOutcome> {
  return runCheck(true);
}

export async function updateNow(): Promise<void> {
  const { phase } = updateState();
  if (phase === 'available' || phase === 'failed') {
    if (!(await downloadUpdate(true))) return;
  }
  if (updateState().phase === 'ready') await installUpdate();
}

export async function restartToUpdate(): Promise<void> {
  if (updateState().phase === 'ready') await installUpdate();
}

export function later(): void {
  dispatchUpdate({ type: 'background' });
}

export function dismissUpdate(): void {
  dispatchUpdate({ type: 'dismiss' });
}

/** Switches automatic installs; a refused switch leaves the flag as it was. */
export async function setAutoUpdate(enabled: boolean): Promise<void> {
  let flag = enabled;
  if (isDesktop) {
    try {
      flag = (await desktopApi.appUpdate.setAuto(enabled)) === true;
    } catch {
      return;
    }
  }
  dispatchUpdate({ type: 'auto', auto: flag });
  if (flag && updateState().phase === 'available') await autoProceed(Number.POSITIVE_INFINITY);
}
