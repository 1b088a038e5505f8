// The composer's rules: the length cap and its counter, the keys that send (shared with the
// community chat), and what the text box holds after a send that failed.
export { isSendKey, type SendKey } from '../../../shell/site-kit/send-key';

export const MESSAGE_LIMIT = 2000;
export const COUNTER_FROM = 1800;

/** "1800/2000" from 1800 characters on (the untrimmed length), else null. */
export function counterText(length: number): string | null {
  return length >= COUNTER_FROM ? `${length}/${MESSAGE_LIMIT}` : null;
}

/**
 * What the text box holds after a send of `sent` failed: the sent text again when the caller
 * puts text back and the box is still empty, else what the user typed meanwhile.
 */
export function textAfterFailure(current: string, sent: string, restore: boolean): string {
  return restore && current === '' ? sent : current;
}
