// The pace at which a live message list (a conversation, a community chat) asks the site for
// new messages: often while people write, seldom once it has gone quiet.
export const ACTIVE_POLL_MS = 8_000;
export const QUIET_POLL_MS = 30_000;
export const QUIET_AFTER_MS = 120_000;

/** The wait before the next poll: 8 s, or 30 s when the last activity is more than 2 min old. */
export function pollDelay(lastActivity: number, now: number): number {
  return now - lastActivity > QUIET_AFTER_MS ? QUIET_POLL_MS : ACTIVE_POLL_MS;
}
