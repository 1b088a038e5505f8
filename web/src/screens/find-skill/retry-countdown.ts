// The automatic retry after a first rate limit: its due time and the seconds shown until then.

/** How often the countdown is recomputed, in milliseconds. */
export const COUNTDOWN_TICK_MS = 150;

/** The due time of a retry the site asks for in `seconds`. */
export function retryDueAt(now: number, seconds: number): number {
  return now + Math.max(0, seconds) * 1000;
}

/** Whole seconds left until `dueAt`: a part second counts as one, never below 0. */
export function secondsLeft(dueAt: number, now: number): number {
  return Math.max(0, Math.ceil((dueAt - now) / 1000));
}
