// The companion's choices in web storage: the figure ("zuv.buddy", empty when off) and its size
// ("zuv.buddy.scale"). Unreadable storage gives the defaults; failed writes are ignored.
import { hasSprite } from '../art';
import { COMPANION_KEY } from '../shell/settings/companion-row';

export const COMPANION_SCALE_KEY = 'zuv.buddy.scale';
export const DEFAULT_FIGURE = 'claude';

/** The chosen figure, or null when the companion is off; an unknown id gives claude. */
export function storedFigure(): string | null {
  try {
    const value = localStorage.getItem(COMPANION_KEY);
    if (value === '') return null;
    return value !== null && hasSprite(value) ? value : DEFAULT_FIGURE;
  } catch {
    return DEFAULT_FIGURE;
  }
}

export function storedScale(): 1 | 2 {
  try {
    return localStorage.getItem(COMPANION_SCALE_KEY) === '2' ? 2 : 1;
  } catch {
    return 1;
  }
}

function write(key: string, value: string): void {
  try {
    localStorage.setItem(key, value);
  } catch {
    // The choice still holds for this page.
  }
}

export function storeFigure(figure: string | null): void {
  write(COMPANION_KEY, figure ?? '');
}

export function storeScale(scale: 1 | 2): void {
  write(COMPANION_SCALE_KEY, String(scale));
}
