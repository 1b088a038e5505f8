// @vitest-environment jsdom
import { beforeEach, describe, expect, it, vi } from 'vitest';
import {
  LANGUAGE_STORAGE_KEY,
  getLanguage,
  localeTag,
  reloadLanguageForTests,
  setLanguage,
  subscribeLanguage,
} from '../../../src/i18n/language';

describe('language store', () => {
  beforeEach(() => {
    localStorage.clear();
    document.documentElement.lang = 'en';
    reloadLanguageForTests();
  });

  it.each([
    ['tr', 'tr'],
    ['TR', 'en'],
    ['de', 'en'],
    [null, 'en'],
  ])('starts in the language stored as %s → %s', (stored, expected) => {
    if (stored !== null) localStorage.setItem(LANGUAGE_STORAGE_KEY, stored);
    reloadLanguageForTests();
    expect(getLanguage()).toBe(expected);
  });

  it('stores the language, sets lang and calls listeners in order', () => {
    const calls: string[] = [];
    subscribeLanguage(() => calls.push('first'));
    subscribeLanguage(() => calls.push('second'));
    setLanguage('tr');
    expect(calls).toEqual(['first', 'second']);
    expect(localStorage.getItem(LANGUAGE_STORAGE_KEY)).toBe('tr');
    expect(document.documentElement.lang).toBe('tr');
    expect(localeTag()).toBe('tr-TR');
  });

  it('does nothing when the language is already current', () => {
    const listener = vi.fn();
    subscribeLanguage(listener);
    const setItem = vi.spyOn(Storage.prototype, 'setItem');
    setLanguage('en');
    expect(listener).not.toHaveBeenCalled();
    expect(setItem).not.toHaveBeenCalled();
  });

  it('still switches when web storage refuses', () => {
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new Error('refused');
    });
    setLanguage('tr');
    expect(getLanguage()).toBe('tr');
    expect(document.documentElement.lang).toBe('tr');
  });

  it('removes a listener through the answered function', () => {
    const listener = vi.fn();
    const remove = subscribeLanguage(listener);
    remove();
    setLanguage('tr');
    expect(listener).not.toHaveBeenCalled();
  });
});
