// @vitest-environment jsdom
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { THEME_BACKGROUNDS, THEME_STORAGE_KEY } from '../../../src/theme';
import { installDarkScheme, removeMatchMedia } from '../support/media';

const BOOT_SCRIPT = readFileSync(resolve(__dirname, '../../../public/theme-boot.js'), 'utf8');

function runBootScript(): void {
  // The classic script, run as the page head runs it.
  new Function(BOOT_SCRIPT)();
}

const root = () => document.documentElement;
const themeColor = () => document.querySelector('meta[name="theme-color"]')?.getAttribute('content');

describe('theme-boot.js', () => {
  beforeEach(() => {
    localStorage.clear();
    root().removeAttribute('data-theme');
    root().removeAttribute('style');
    document.head.innerHTML = '<meta name="theme-color" content="#F7F3EC">';
  });
  afterEach(() => vi.unstubAllGlobals());

  it('shares the background table with the theme module', () => {
    expect(BOOT_SCRIPT).toContain(`light: '${THEME_BACKGROUNDS.light}'`);
    expect(BOOT_SCRIPT).toContain(`dark: '${THEME_BACKGROUNDS.dark}'`);
    expect(BOOT_SCRIPT).toContain(`'${THEME_STORAGE_KEY}'`);
  });

  it('paints a stored dark theme on a light system dark', () => {
    installDarkScheme(false);
    localStorage.setItem(THEME_STORAGE_KEY, 'dark');
    runBootScript();
    expect(root().getAttribute('data-theme')).toBe('dark');
    expect(root().style.colorScheme).toBe('dark');
    expect(root().style.backgroundColor).toBe('rgb(7, 7, 9)');
    expect(themeColor()).toBe('#070709');
  });

  it('keeps a stored light theme on a dark system, whatever the system does', () => {
    const scheme = installDarkScheme(true);
    localStorage.setItem(THEME_STORAGE_KEY, 'light');
    runBootScript();
    expect(root().getAttribute('data-theme')).toBe('light');
    scheme.set(false);
    scheme.set(true);
    expect(root().getAttribute('data-theme')).toBe('light');
    expect(themeColor()).toBe('#F7F3EC');
  });

  it.each([['system'], ['Dark'], [null]])('follows the system for the stored value %s', (stored) => {
    const scheme = installDarkScheme(true);
    if (stored !== null) localStorage.setItem(THEME_STORAGE_KEY, stored);
    runBootScript();
    expect(root().getAttribute('data-theme')).toBe('dark');
    scheme.set(false);
    expect(root().getAttribute('data-theme')).toBe('light');
    expect(root().style.backgroundColor).toBe('rgb(247, 243, 236)');
    expect(themeColor()).toBe('#F7F3EC');
  });

  it('re-reads the stored choice on a system change', () => {
    const scheme = installDarkScheme(false);
    runBootScript();
    localStorage.setItem(THEME_STORAGE_KEY, 'light');
    scheme.set(true);
    expect(root().getAttribute('data-theme')).toBe('light');
  });

  it('paints light without matchMedia or storage', () => {
    removeMatchMedia();
    vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
      throw new Error('refused');
    });
    runBootScript();
    expect(root().getAttribute('data-theme')).toBe('light');
  });

  it('works without a theme-colour meta', () => {
    document.head.innerHTML = '';
    installDarkScheme(true);
    expect(() => runBootScript()).not.toThrow();
    expect(root().getAttribute('data-theme')).toBe('dark');
  });
});
