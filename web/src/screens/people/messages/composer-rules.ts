// The composer's rules: the length cap and its counter, the keys that send, and what the text
// box holds after a send that failed.
export const MESSAGE_LIMIT = 2000;
export const COUNTER_FROM = 1800;

/** "1800/2000" from 1800 characters on (the untrimmed length), else null. */
export function counterText(length: number): string | null {
  return length >= COUNTER_FROM ? `${length}/${MESSAGE_LIMIT}` : null;
}

/** The parts of a key press the composer reads. */
export interface SendKey {
  key: string;
  shiftKey: boolean;
  isComposing: boolean;
  keyCode: number;
}

// WebKitGTK reports key code 229 for key presses that an input method is composing, without
// always setting `isComposing`.
const COMPOSING_KEY_CODE = 229;

/** Enter without Shift outside an input-method composition sends; Shift+Enter breaks the line. */
export function isSendKey(event: SendKey): boolean {
  return event.key === 'Enter' && !event.shiftKey && !event.isComposing && event.keyCode !== COMPOSING_KEY_CODE;
}

/**
 * What the text box holds after a send of `sent` failed: the sent text again when the caller
 * puts text back and the box is still empty, else what the user typed meanwhile.
 */
export function textAfterFailure(current: string, sent: string, restore: boolean): string {
  return restore && current === '' ? sent : current;
}
