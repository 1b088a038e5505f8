// Platform flags and the texts with which the interface names its keyboard shortcuts: macOS
// names the Command and Option keys, every other system Ctrl and Alt. Both flags are fixed when
// the interface loads.
import { isDesktop } from '../../ipc';

/** Whether a user agent text names a Mac: "Macintosh" or "Mac OS X", and no iPhone, iPad or iPod. */
export function namesMac(userAgent: string | undefined): boolean {
  if (!userAgent) return false;
  if (/iPhone|iPad|iPod/.test(userAgent)) return false;
  return userAgent.includes('Macintosh') || userAgent.includes('Mac OS X');
}

export const isMac: boolean = namesMac(globalThis.navigator?.userAgent);

/** A Mac running the desktop shell. */
export const isMacDesktop: boolean = isMac && isDesktop;

export interface KeyLabels {
  /** The shortcut as shown: ⌘K or Ctrl K. */
  shortcutLabel(key: string): string;
  /** The shortcut for `aria-keyshortcuts`: Meta+K or Control+K. */
  shortcutKeys(key: string): string;
  send: string;
  copy: string;
  back: string;
}

/** The key labels of macOS (`mac`) or of every other system. */
export function keyLabelsFor(mac: boolean): KeyLabels {
  return mac
    ? {
        shortcutLabel: (key) => `⌘${key}`,
        shortcutKeys: (key) => `Meta+${key}`,
        send: '⌘ Return',
        copy: '⌘C',
        back: '⌥←',
      }
    : {
        shortcutLabel: (key) => `Ctrl ${key}`,
        shortcutKeys: (key) => `Control+${key}`,
        send: 'Ctrl+Enter',
        copy: 'Ctrl+C',
        back: 'Alt ←',
      };
}

const labels = keyLabelsFor(isMac);

export const shortcutLabel = labels.shortcutLabel;
export const shortcutKeys = labels.shortcutKeys;
export const SEND_SHORTCUT = labels.send;
export const COPY_SHORTCUT = labels.copy;
export const BACK_SHORTCUT = labels.back;
