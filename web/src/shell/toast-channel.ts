// The frame's single-notice toast channel: at most one notice, replaced by the next (there is no
// queue) and cleared 6500 ms after it was set or when dismissed. Screens and the frame call
// `showToast`; the toast layer renders the current notice.
import { useSyncExternalStore } from 'react';

export interface Notice {
  text: string;
  error: boolean;
  detail?: string;
}

/** A notice as shown: `serial` grows with every notice set, also for a repeated text. */
export interface ShownNotice {
  notice: Notice;
  serial: number;
}

export const NOTICE_LIFETIME_MS = 6500;

type Listener = () => void;

let shown: ShownNotice | null = null;
let serial = 0;
let expiry: ReturnType<typeof setTimeout> | undefined;
const listeners = new Set<Listener>();

function publish(next: ShownNotice | null): void {
  shown = next;
  for (const listener of [...listeners]) listener();
}

/** Shows `text` (an error when `error`) or a whole notice as the current notice. */
export function showToast(text: string, error?: boolean): void;
export function showToast(notice: Notice): void;
export function showToast(textOrNotice: string | Notice, error = false): void {
  const notice = typeof textOrNotice === 'string' ? { text: textOrNotice, error } : { ...textOrNotice };
  clearTimeout(expiry);
  expiry = setTimeout(clearToast, NOTICE_LIFETIME_MS);
  serial += 1;
  publish({ notice, serial });
}

export function clearToast(): void {
  clearTimeout(expiry);
  expiry = undefined;
  if (shown !== null) publish(null);
}

export function currentNotice(): ShownNotice | null {
  return shown;
}

export function subscribeNotices(listener: Listener): () => void {
  const entry: Listener = () => listener();
  listeners.add(entry);
  return () => {
    listeners.delete(entry);
  };
}

/** Component hook: the notice shown now; renders the component again on every change. */
export function useCurrentNotice(): ShownNotice | null {
  return useSyncExternalStore(subscribeNotices, currentNotice, currentNotice);
}
