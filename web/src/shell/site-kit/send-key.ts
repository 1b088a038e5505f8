// The keys of a message composer: Enter sends, Shift+Enter breaks the line, and neither counts
// while an input method is still composing the text.

/** The parts of a key press a composer reads. */
export interface SendKey {
  key: string;
  shiftKey: boolean;
  isComposing: boolean;
  keyCode: number;
}

/** What a composer reads of a key press of the page (a React keyboard event). */
export function sendKeyOf(event: { key: string; shiftKey: boolean; keyCode: number; nativeEvent: { isComposing: boolean } }): SendKey {
  return { key: event.key, shiftKey: event.shiftKey, isComposing: event.nativeEvent.isComposing, keyCode: event.keyCode };
}

// WebKitGTK reports key code 229 for key presses that an input method is composing, without
// always setting `isComposing`.
const COMPOSING_KEY_CODE = 229;

/** Whether the key press belongs to an input method's composition. */
export function isComposingKey(event: Pick<SendKey, 'isComposing' | 'keyCode'>): boolean {
  return event.isComposing || event.keyCode === COMPOSING_KEY_CODE;
}

/** Enter without Shift outside an input-method composition sends; Shift+Enter breaks the line. */
export function isSendKey(event: SendKey): boolean {
  return event.key === 'Enter' && !event.shiftKey && !isComposingKey(event);
}
