import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import {
  ALL_AGENT_IDS,
  BROKEN_DRAFTS_STORAGE_KEY,
  DRAFTS_STORAGE_KEY,
  load_drafts,
  new_draft,
  restore_draft,
  save_drafts,
} from '../../../../../src/screens/developer/drafts';

/** A web storage kept in a map; `full` makes every write throw as a full storage does. */
class MapStorage {
  readonly values = new Map<string, string>();
  full = false;
  writes = 0;
  getItem(key: string) {
    return this.values.get(key) ?? null;
  }
  setItem(key: string, value: string) {
    if (this.full) throw new DOMException('full', 'QuotaExceededError');
    this.writes += 1;
    this.values.set(key, value);
  }
  removeItem(key: string) {
    this.values.delete(key);
  }
}

let storage: MapStorage;
beforeEach(() => {
  storage = new MapStorage();
  vi.stubGlobal('localStorage', storage);
});
afterEach(() => vi.unstubAllGlobals());

const NOW = 1_700_000_000_000;

describe('restore_draft', () => {
  it.each([
    ['a number', 7],
    ['null', null],
    ['an array', [{ id: 'x' }]],
    ['an object without id', { title: 't' }],
    ['an empty id', { id: '' }],
    ['an id that is not text', { id: 5 }],
  ])('refuses %s', (_name, value) => {
    expect(restore_draft(value, NOW)).toBeNull();
  });

  it('fills every field of a bare id with the defaults', () => {
    expect(restore_draft({ id: 'd1' }, NOW)).toEqual({
      id: 'd1', title: '', slug: '', slugEdited: false, summary: '', category: 'diger', tags: [], agents: [], skill: '',
      files: [], pricing: 'free', price: 30, repo: '', note: '', createdAt: NOW, updatedAt: NOW, submittedAt: null,
      source: 'write', productId: null,
    });
  });

  it.each([
    ['title', 200],
    ['slug', 80],
    ['summary', 1_000],
    ['skill', 200_000],
    ['repo', 300],
    ['note', 600],
    ['productId', 120],
  ] as const)('cuts %s to %i characters', (field, max) => {
    const draft = restore_draft({ id: 'd', [field]: 'x'.repeat(max + 5) }, NOW);
    expect(draft?.[field]).toHaveLength(max);
  });

  it('checks each field on its own', () => {
    const draft = restore_draft(
      {
        id: 'd', title: 3, slugEdited: 'true', category: 'uzay', tags: ['a', 1, 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i'],
        agents: ['claude', 'not-an-agent', 4, 'zed'], pricing: 'PAID', price: '40', createdAt: Number.NaN, updatedAt: 'x',
        submittedAt: 'yesterday', source: 'GitHub', productId: '',
      },
      NOW,
    );
    expect(draft).toMatchObject({
      title: '', slugEdited: false, category: 'diger', tags: ['a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'], agents: ['claude', 'zed'],
      pricing: 'free', price: 30, createdAt: NOW, updatedAt: NOW, submittedAt: null, source: 'write', productId: null,
    });
    expect(restore_draft({ id: 'd', pricing: 'paid', source: 'github', category: 'kod', price: 55, submittedAt: 9, slugEdited: true }, NOW))
      .toMatchObject({ pricing: 'paid', source: 'github', category: 'kod', price: 55, submittedAt: 9, slugEdited: true });
  });

  it('keeps files that are objects, cuts their texts, gives empty ids a new one and keeps the first 60', () => {
    const stored = Array.from({ length: 70 }, (_, at) => ({ id: `f${at}`, path: `p${at}.md`, content: 'c' }));
    const draft = restore_draft({ id: 'd', files: ['loose', 3, ...stored] }, NOW);
    expect(draft?.files).toHaveLength(60);
    expect(draft?.files[0]).toEqual({ id: 'f0', path: 'p0.md', content: 'c' });
    expect(draft?.files[59]?.id).toBe('f59');

    const [file] = restore_draft({ id: 'd', files: [{ id: '', path: 'p'.repeat(500), content: 'c'.repeat(200_010) }] }, NOW)?.files ?? [];
    expect(file?.id).not.toBe('');
    expect(file?.path).toHaveLength(400);
    expect(file?.content).toHaveLength(200_000);
    expect(restore_draft({ id: 'd', files: [{ id: 'i'.repeat(90) }] }, NOW)?.files[0]).toEqual({ id: 'i'.repeat(80), path: '', content: '' });
  });
});

describe('load_drafts and save_drafts', () => {
  it('reads a missing key as no drafts', () => {
    expect(load_drafts(NOW)).toEqual([]);
  });

  it.each([
    ['not JSON', '[{"id":'],
    ['a JSON object', '{"id":"d1"}'],
    ['a JSON number', '12'],
  ])('reads a value that is %s as no drafts', (_name, raw) => {
    storage.values.set(DRAFTS_STORAGE_KEY, raw);
    expect(load_drafts(NOW)).toEqual([]);
  });

  it('drops the elements that are not drafts', () => {
    storage.values.set(DRAFTS_STORAGE_KEY, JSON.stringify([3, { title: 'no id' }, { id: 'kept', title: 'Kept' }]));
    expect(load_drafts(NOW).map((draft) => draft.title)).toEqual(['Kept']);
  });

  it('writes the list back in order and reads it unchanged', () => {
    const drafts = [new_draft('write', NOW), new_draft('github', NOW + 1)];
    expect(save_drafts(drafts)).toBe(true);
    expect(load_drafts(NOW)).toEqual(drafts);
    expect(drafts[0]?.agents).toEqual(ALL_AGENT_IDS);
  });

  it('answers false when the storage refuses the write and keeps what was stored', () => {
    storage.values.set(DRAFTS_STORAGE_KEY, '[]');
    storage.full = true;
    expect(save_drafts([new_draft('write', NOW)])).toBe(false);
    expect(storage.values.get(DRAFTS_STORAGE_KEY)).toBe('[]');
  });

  it.each([
    ['not JSON', '[{"id":"d1", "title": "half'],
    ['not an array', '{"version":2,"drafts":[]}'],
  ])('copies a stored value that is %s aside once before the first save overwrites it', (_name, raw) => {
    storage.values.set(DRAFTS_STORAGE_KEY, raw);
    expect(load_drafts(NOW)).toEqual([]);
    expect(storage.values.has(BROKEN_DRAFTS_STORAGE_KEY)).toBe(false);

    expect(save_drafts([new_draft('write', NOW)])).toBe(true);
    expect(storage.values.get(BROKEN_DRAFTS_STORAGE_KEY)).toBe(raw);
    expect(load_drafts(NOW)).toHaveLength(1);

    storage.values.set(DRAFTS_STORAGE_KEY, 'damaged again');
    expect(save_drafts([])).toBe(true);
    expect(storage.values.get(BROKEN_DRAFTS_STORAGE_KEY)).toBe(raw);
  });

  it('makes no copy of a value that loads, nor of a missing one', () => {
    expect(save_drafts([])).toBe(true);
    expect(save_drafts([new_draft('write', NOW)])).toBe(true);
    expect(storage.values.has(BROKEN_DRAFTS_STORAGE_KEY)).toBe(false);
  });

  it('does not overwrite a damaged value whose copy could not be made', () => {
    storage.values.set(DRAFTS_STORAGE_KEY, 'not json');
    storage.full = true;
    expect(save_drafts([])).toBe(false);
    expect(storage.values.get(DRAFTS_STORAGE_KEY)).toBe('not json');
  });
});
