// How long the notifications store waits before its next poll: 45 s, doubled for each failure
// in a row up to eight doublings and at most 10 min, and never shorter than the site's own
// retry-after.

export const POLL_BASE_MS = 45_000;
export const POLL_CAP_MS = 600_000;

export function pollDelay(failures: number, retryAfterSeconds: number | null): number {
  let delay = failures >= 1 ? Math.min(POLL_BASE_MS * 2 ** Math.min(failures, 8), POLL_CAP_MS) : POLL_BASE_MS;
  if (retryAfterSeconds !== null && retryAfterSeconds > 0) delay = Math.max(delay, retryAfterSeconds * 1000);
  return delay;
}
