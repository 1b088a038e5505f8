// Web storage of the catalogue screens: JSON values under fixed keys. Reading treats a missing
// or unreadable value as absent; writing reports whether the storage took the value.
import type { Preferences } from '../ipc/types';

export const PREVIEW_FAVORITES_KEY = 'zuv-preview-favorites';
export const PREVIEW_PREFERENCES_KEY = 'zuv-preview-preferences';

/** The JSON value stored under `key`, or undefined when it is missing or unreadable. */
export function readStoredJson(key: string): unknown {
  try {
    const text = globalThis.localStorage?.getItem(key);
    return text == null ? undefined : (JSON.parse(text) as unknown);
  } catch {
    return undefined;
  }
}

/** Stores `value` as JSON text; true when the storage took it. Never throws. */
export function writeStoredJson(key: string, value: unknown): boolean {
  try {
    const storage = globalThis.localStorage;
    if (!storage) return false;
    storage.setItem(key, JSON.stringify(value));
    return true;
  } catch {
    return false;
  }
}

/** The stored preview favourites: the text members of a stored list, else none. */
export function readPreviewFavorites(): string[] {
  const stored = readStoredJson(PREVIEW_FAVORITES_KEY);
  return Array.isArray(stored) ? stored.filter((id): id is string => typeof id === 'string') : [];
}

/** The stored preview preferences, each field falling back to its default. */
export function readPreviewPreferences(): Preferences {
  const stored = readStoredJson(PREVIEW_PREFERENCES_KEY);
  const record = typeof stored === 'object' && stored !== null ? (stored as Record<string, unknown>) : {};
  const theme = record.theme === 'dark' || record.theme === 'light' ? record.theme : 'system';
  const layout = record.layout === 'list' ? 'list' : 'grid';
  const target = typeof record.target === 'string' ? record.target : '';
  return { theme, layout, target };
}
