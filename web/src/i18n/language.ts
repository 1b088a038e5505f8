// The interface language: one page-wide value, "en" or "tr", kept in web storage
// under `zuv.desktop.language`, read once when the interface loads.
import { useSyncExternalStore } from 'react';

export type Language = 'en' | 'tr';

export const LANGUAGE_STORAGE_KEY = 'zuv.desktop.language';

type Listener = () => void;

function readStoredLanguage(): Language {
  try {
    return globalThis.localStorage?.getItem(LANGUAGE_STORAGE_KEY) === 'tr' ? 'tr' : 'en';
  } catch {
    return 'en';
  }
}

let current: Language = readStoredLanguage();
const listeners = new Set<Listener>();

export function getLanguage(): Language {
  return current;
}

/** Makes `language` current, stores it, sets the document's `lang` and calls every listener. */
export function setLanguage(language: Language): void {
  if (language === current) return;
  current = language;
  try {
    globalThis.localStorage?.setItem(LANGUAGE_STORAGE_KEY, language);
  } catch {
    // Storage missing, full or refused: the language still changes for the page.
  }
  if (typeof document !== 'undefined') document.documentElement.lang = language;
  for (const listener of [...listeners]) listener();
}

/** Adds a listener called after every change; answers the function that removes it. */
export function subscribeLanguage(listener: Listener): () => void {
  // A Set keeps insertion order; wrap so that the same function added twice counts twice.
  const entry: Listener = () => listener();
  listeners.add(entry);
  return () => {
    listeners.delete(entry);
  };
}

/** Component hook: the current language; renders the component again after every change. */
export function useLanguage(): Language {
  return useSyncExternalStore(subscribeLanguage, getLanguage, getLanguage);
}

/** "tr-TR" for Turkish, otherwise "en-US". */
export function localeTag(): 'en-US' | 'tr-TR' {
  return current === 'tr' ? 'tr-TR' : 'en-US';
}

/** Test seam: re-reads the stored language as a fresh page load would, and drops the listeners. */
export function reloadLanguageForTests(): void {
  current = readStoredLanguage();
  listeners.clear();
}
