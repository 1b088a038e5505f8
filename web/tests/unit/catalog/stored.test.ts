// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import {
  PREVIEW_FAVORITES_KEY,
  PREVIEW_PREFERENCES_KEY,
  readPreviewFavorites,
  readPreviewPreferences,
  writeStoredJson,
} from '../../../src/catalog/stored';

describe('stored catalogue values', () => {
  beforeEach(() => localStorage.clear());
  afterEach(() => vi.restoreAllMocks());

  it('reads only the text members of a stored favourites list', () => {
    localStorage.setItem(PREVIEW_FAVORITES_KEY, JSON.stringify(['a', 1, null, 'b']));
    expect(readPreviewFavorites()).toEqual(['a', 'b']);
    localStorage.setItem(PREVIEW_FAVORITES_KEY, '{"a":1}');
    expect(readPreviewFavorites()).toEqual([]);
    localStorage.setItem(PREVIEW_FAVORITES_KEY, 'not json');
    expect(readPreviewFavorites()).toEqual([]);
  });

  it('reads preferences field by field with defaults', () => {
    expect(readPreviewPreferences()).toEqual({ theme: 'system', layout: 'grid', target: '' });
    localStorage.setItem(PREVIEW_PREFERENCES_KEY, JSON.stringify({ theme: 'dark', layout: 'list', target: 'codex' }));
    expect(readPreviewPreferences()).toEqual({ theme: 'dark', layout: 'list', target: 'codex' });
    localStorage.setItem(PREVIEW_PREFERENCES_KEY, JSON.stringify({ theme: 'Dark', layout: 'table', target: 3 }));
    expect(readPreviewPreferences()).toEqual({ theme: 'system', layout: 'grid', target: '' });
  });

  it('reports a refused write', () => {
    expect(writeStoredJson('k', [1])).toBe(true);
    expect(localStorage.getItem('k')).toBe('[1]');
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new Error('full');
    });
    expect(writeStoredJson('k', [2])).toBe(false);
  });
});
