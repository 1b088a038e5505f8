// When the controller checks, what it does with a found release, and what the island offers.
import { isBusyPhase, type UpdatePhase, type UpdateState } from './update-store';
import type { Attempt, Release } from './update-types';
import { compareVersions } from './versions';

export const CHECK_EVERY_MS = 4 * 60 * 60 * 1000;
/** A release found this soon after the launch may install at once. */
export const LAUNCH_WINDOW_MS = 45_000;
export const ATTEMPT_WINDOW_MS = 24 * 60 * 60 * 1000;
export const ATTEMPTS_PER_WINDOW = 2;

export function shouldCheck(
  online: boolean,
  phase: UpdatePhase,
  lastChecked: number | null,
  now: number,
  every: number = CHECK_EVERY_MS,
  force = false,
): boolean {
  if (!online || phase === 'off' || isBusyPhase(phase)) return false;
  if (force) return true;
  if (phase === 'ready') return false;
  return lastChecked === null || now - lastChecked >= every || lastChecked > now;
}

export type AutoAction = 'notify' | 'background' | 'install';

function recentAttempts(version: string, attempts: readonly Attempt[], now: number): number {
  return attempts.filter((attempt) => {
    const age = now - attempt.at;
    return compareVersions(attempt.version, version) === 0 && age >= 0 && age < ATTEMPT_WINDOW_MS;
  }).length;
}

export function decideAutoAction(
  auto: boolean,
  installing: boolean,
  formOpen: boolean,
  sinceLaunch: number,
  version: string,
  attempts: readonly Attempt[],
  now: number,
): AutoAction {
  if (!auto) return 'notify';
  if (installing || formOpen || sinceLaunch > LAUNCH_WINDOW_MS) return 'background';
  if (recentAttempts(version, attempts, now) >= ATTEMPTS_PER_WINDOW) return 'background';
  return 'install';
}

export interface UpdateOffer {
  mode: 'ready' | 'available';
  release: Release;
}

/** The island's update entry: a saved download, or a release waiting for the user. */
export function updateOffer(state: UpdateState): UpdateOffer | null {
  const { release } = state;
  if (state.foreground || !release || state.dismissed === release.version) return null;
  if (state.phase === 'ready') return { mode: 'ready', release };
  if (state.phase === 'available' && !state.auto) return { mode: 'available', release };
  return null;
}
