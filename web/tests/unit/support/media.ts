// A controllable `matchMedia` for "(prefers-color-scheme: dark)" in jsdom.
import { vi } from 'vitest';

export interface FakeDarkScheme {
  set(dark: boolean): void;
  listeners(): number;
}

export function installDarkScheme(initiallyDark: boolean): FakeDarkScheme {
  let dark = initiallyDark;
  const listeners = new Set<() => void>();
  const query = {
    get matches() {
      return dark;
    },
    media: '(prefers-color-scheme: dark)',
    addEventListener: (_type: string, listener: () => void) => listeners.add(listener),
    removeEventListener: (_type: string, listener: () => void) => listeners.delete(listener),
    addListener: (listener: () => void) => listeners.add(listener),
    removeListener: (listener: () => void) => listeners.delete(listener),
  };
  vi.stubGlobal('matchMedia', vi.fn(() => query));
  return {
    set(next) {
      dark = next;
      for (const listener of [...listeners]) listener();
    },
    listeners: () => listeners.size,
  };
}

export function removeMatchMedia(): void {
  vi.stubGlobal('matchMedia', undefined);
}
