// @vitest-environment jsdom
import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import {
  THEME_BACKGROUNDS,
  THEME_STORAGE_KEY,
  THEME_SWITCHING_CLASS,
  applyTheme,
  useThemeBinding,
  useSystemTheme,
  isThemePreference,
  readThemePreference,
  resolveTheme,
  storeThemePreference,
  systemTheme,
  toggledPreference,
  useDocumentTheme,
  type ThemePreference,
} from '../../../src/theme';
import { installDarkScheme, removeMatchMedia } from '../support/media';
import { renderHook } from '../support/render';

function resetDocument(): void {
  const root = document.documentElement;
  root.removeAttribute('data-theme');
  root.removeAttribute('style');
  root.className = '';
  document.head.innerHTML = '<meta name="theme-color" content="#F7F3EC">';
}

const themeColor = () => document.querySelector('meta[name="theme-color"]')?.getAttribute('content');

describe('theme preference', () => {
  beforeEach(() => localStorage.clear());
  afterEach(() => vi.unstubAllGlobals());

  it('knows the three preferences', () => {
    expect(['system', 'light', 'dark'].every(isThemePreference)).toBe(true);
    expect(isThemePreference('Dark')).toBe(false);
    expect(isThemePreference(undefined)).toBe(false);
  });

  it.each([
    ['dark', 'dark'],
    ['light', 'light'],
    ['system', 'system'],
    ['Dark', 'system'],
    [null, 'system'],
  ])('reads the stored %s as %s', (stored, expected) => {
    if (stored !== null) localStorage.setItem(THEME_STORAGE_KEY, stored);
    expect(readThemePreference()).toBe(expected);
  });

  it('reads "system" and writes nothing when the storage fails', () => {
    vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
      throw new Error('refused');
    });
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new Error('refused');
    });
    expect(readThemePreference()).toBe('system');
    expect(() => storeThemePreference('dark')).not.toThrow();
  });

  it('stores the bare text', () => {
    storeThemePreference('light');
    expect(localStorage.getItem(THEME_STORAGE_KEY)).toBe('light');
  });

  it('follows matchMedia for the system theme, light without it', () => {
    installDarkScheme(true);
    expect(systemTheme()).toBe('dark');
    installDarkScheme(false);
    expect(systemTheme()).toBe('light');
    removeMatchMedia();
    expect(systemTheme()).toBe('light');
  });

  it('resolves "system" to the system theme and keeps explicit choices', () => {
    expect(resolveTheme('system', 'dark')).toBe('dark');
    expect(resolveTheme('light', 'dark')).toBe('light');
    expect(resolveTheme('dark', 'light')).toBe('dark');
  });

  it('toggles to the explicit opposite of the theme shown', () => {
    expect(toggledPreference('dark')).toBe('light');
    expect(toggledPreference('light')).toBe('dark');
  });
});

describe('applyTheme', () => {
  beforeEach(resetDocument);

  it('themes an unthemed document without the switching class', () => {
    const add = vi.spyOn(document.documentElement.classList, 'add');
    applyTheme('dark');
    const root = document.documentElement;
    expect(root.getAttribute('data-theme')).toBe('dark');
    expect(root.style.colorScheme).toBe('dark');
    expect(root.style.backgroundColor).toBe('rgb(7, 7, 9)');
    expect(themeColor()).toBe(THEME_BACKGROUNDS.dark);
    expect(add).not.toHaveBeenCalled();
  });

  it('does nothing when the theme is shown and the background is set', () => {
    applyTheme('light');
    const setAttribute = vi.spyOn(document.documentElement, 'setAttribute');
    const add = vi.spyOn(document.documentElement.classList, 'add');
    applyTheme('light');
    expect(setAttribute).not.toHaveBeenCalled();
    expect(add).not.toHaveBeenCalled();
  });

  it('switches in one step with the switching class present only during the call', () => {
    applyTheme('light');
    const seen: boolean[] = [];
    const computed = window.getComputedStyle;
    vi.spyOn(window, 'getComputedStyle').mockImplementation((element, pseudo) => {
      seen.push(document.documentElement.classList.contains(THEME_SWITCHING_CLASS));
      return computed(element, pseudo);
    });
    applyTheme('dark');
    expect(seen).toEqual([true]);
    expect(document.documentElement.classList.contains(THEME_SWITCHING_CLASS)).toBe(false);
    expect(document.documentElement.getAttribute('data-theme')).toBe('dark');
    expect(themeColor()).toBe('#070709');
  });

  it('works without a theme-colour meta', () => {
    document.head.innerHTML = '';
    expect(() => applyTheme('dark')).not.toThrow();
    expect(document.documentElement.getAttribute('data-theme')).toBe('dark');
  });
});

describe('theme hooks', () => {
  beforeEach(() => {
    resetDocument();
    localStorage.clear();
  });
  afterEach(() => vi.unstubAllGlobals());

  it('useSystemTheme follows system changes while mounted', () => {
    const scheme = installDarkScheme(false);
    const hook = renderHook(() => useSystemTheme(), undefined);
    expect(hook.value).toBe('light');
    act(() => scheme.set(true));
    expect(hook.value).toBe('dark');
    hook.unmount();
    expect(scheme.listeners()).toBe(0);
  });

  it('useSystemTheme keeps its start value without matchMedia', () => {
    removeMatchMedia();
    const hook = renderHook(() => useSystemTheme(), undefined);
    expect(hook.value).toBe('light');
    hook.unmount();
  });

  it('useThemeBinding stores the preference and applies the resolved theme', () => {
    const scheme = installDarkScheme(true);
    const hook = renderHook((preference: ThemePreference) => useThemeBinding(preference), 'system' as ThemePreference);
    expect(hook.value).toBe('dark');
    expect(localStorage.getItem(THEME_STORAGE_KEY)).toBe('system');
    expect(document.documentElement.getAttribute('data-theme')).toBe('dark');

    act(() => scheme.set(false));
    expect(hook.value).toBe('light');
    expect(document.documentElement.getAttribute('data-theme')).toBe('light');

    hook.rerender('dark');
    expect(localStorage.getItem(THEME_STORAGE_KEY)).toBe('dark');
    expect(document.documentElement.getAttribute('data-theme')).toBe('dark');

    // Leaving "system" by an explicit choice: system changes no longer switch the theme.
    act(() => scheme.set(true));
    act(() => scheme.set(false));
    expect(document.documentElement.getAttribute('data-theme')).toBe('dark');
    hook.unmount();
  });

  it('useDocumentTheme follows the data-theme attribute', async () => {
    const hook = renderHook(() => useDocumentTheme(), undefined);
    expect(hook.value).toBe('light');
    await act(async () => {
      document.documentElement.setAttribute('data-theme', 'dark');
      await Promise.resolve();
    });
    expect(hook.value).toBe('dark');
    hook.unmount();
  });
});
