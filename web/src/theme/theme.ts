// The theme: a preference ("system", "light" or "dark") cached in web storage under
// `zuv-theme`, resolved against the system's colour scheme and written into the document.
// public/theme-boot.js does the same for the first paint with the same key and background
// table, so the two never disagree about the theme.
import { useEffect, useLayoutEffect, useState, useSyncExternalStore } from 'react';

export type ThemePreference = 'system' | 'light' | 'dark';
export type ResolvedTheme = 'light' | 'dark';

export const THEME_STORAGE_KEY = 'zuv-theme';

/** The background of each theme: `--sys-surface-app`, also the page's theme colour. */
export const THEME_BACKGROUNDS: Readonly<Record<ResolvedTheme, string>> = {
  light: '#F7F3EC',
  dark: '#070709',
};

/** Present on `html` only for the instant of a theme switch; suppresses every transition. */
export const THEME_SWITCHING_CLASS = 'sys-theme-switching';

const DARK_QUERY = '(prefers-color-scheme: dark)';

export function isThemePreference(value: unknown): value is ThemePreference {
  return value === 'system' || value === 'light' || value === 'dark';
}

export function readThemePreference(): ThemePreference {
  try {
    const stored = globalThis.localStorage?.getItem(THEME_STORAGE_KEY);
    return isThemePreference(stored) ? stored : 'system';
  } catch {
    return 'system';
  }
}

export function storeThemePreference(preference: ThemePreference): void {
  try {
    globalThis.localStorage?.setItem(THEME_STORAGE_KEY, preference);
  } catch {
    // A storage failure is ignored: the theme still applies for the life of the page.
  }
}

function darkQuery(): MediaQueryList | null {
  if (typeof window === 'undefined' || typeof window.matchMedia !== 'function') return null;
  return window.matchMedia(DARK_QUERY);
}

export function systemTheme(): ResolvedTheme {
  return darkQuery()?.matches ? 'dark' : 'light';
}

export function resolveTheme(
  preference: ThemePreference,
  system: ResolvedTheme = systemTheme(),
): ResolvedTheme {
  return preference === 'system' ? system : preference;
}

/**
 * Writes the theme into the document: `data-theme`, the inline colour scheme and background of
 * `html` and the theme-colour meta. A switch from another theme happens in one step, with every
 * transition suppressed for that instant.
 */
export function applyTheme(theme: ResolvedTheme): void {
  if (typeof document === 'undefined') return;
  const root = document.documentElement;
  const shown = root.getAttribute('data-theme');
  if (shown === theme && root.style.backgroundColor !== '') return;
  const switching = shown !== null && shown !== theme;
  if (switching) root.classList.add(THEME_SWITCHING_CLASS);
  const background = THEME_BACKGROUNDS[theme];
  root.setAttribute('data-theme', theme);
  root.style.colorScheme = theme;
  root.style.backgroundColor = background;
  document.querySelector('meta[name="theme-color"]')?.setAttribute('content', background);
  if (switching) {
    // Force the new styles through before the class goes, so nothing animates from the old colours.
    void getComputedStyle(root).backgroundColor;
    void document.body?.offsetHeight;
    root.classList.remove(THEME_SWITCHING_CLASS);
  }
}

function addChangeListener(query: MediaQueryList, listener: () => void): () => void {
  if (typeof query.addEventListener === 'function') {
    query.addEventListener('change', listener);
    return () => query.removeEventListener('change', listener);
  }
  query.addListener(listener);
  return () => query.removeListener(listener);
}

/**
 * Hook that follows the system theme: starts as `systemTheme()` and changes with the system
 * setting while the component lives. Without `matchMedia` it keeps its start value.
 */
export function useSystemTheme(): ResolvedTheme {
  const [theme, setTheme] = useState<ResolvedTheme>(systemTheme);
  useEffect(() => {
    const query = darkQuery();
    if (!query) return undefined;
    const update = () => setTheme(query.matches ? 'dark' : 'light');
    update();
    return addChangeListener(query, update);
  }, []);
  return theme;
}

/**
 * Hook that binds the theme, the frame's entry point: resolves `preference` against the system
 * theme, caches the preference and applies the resolved theme at start and on every change;
 * answers the resolved theme.
 */
export function useThemeBinding(preference: ThemePreference): ResolvedTheme {
  const system = useSystemTheme();
  const resolved = resolveTheme(preference, system);
  useEffect(() => {
    storeThemePreference(preference);
  }, [preference]);
  useLayoutEffect(() => {
    applyTheme(resolved);
  }, [resolved]);
  return resolved;
}

function documentTheme(): ResolvedTheme {
  return document.documentElement.getAttribute('data-theme') === 'dark' ? 'dark' : 'light';
}

function subscribeDocumentTheme(onChange: () => void): () => void {
  const observer = new MutationObserver(onChange);
  observer.observe(document.documentElement, { attributes: true, attributeFilter: ['data-theme'] });
  return () => observer.disconnect();
}

/** Hook that watches the theme shown by the document (`data-theme` on `html`). */
export function useDocumentTheme(): ResolvedTheme {
  return useSyncExternalStore(subscribeDocumentTheme, documentTheme, () => 'light');
}

/** The preference that a toggle sets: always explicit, the opposite of the theme shown. */
export function toggledPreference(shown: ResolvedTheme): ThemePreference {
  return shown === 'dark' ? 'light' : 'dark';
}
