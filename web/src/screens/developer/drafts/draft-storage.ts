// The drafts in the web view's local storage: one JSON array under one key, newest first. A
// stored value that does not load is kept once under a second key before it is overwritten.
import { restore_draft } from './restore-draft';
import type { SkillDraft } from './skill-draft';

export const DRAFTS_STORAGE_KEY = 'zuv-dev-drafts-v1';
export const BROKEN_DRAFTS_STORAGE_KEY = `${DRAFTS_STORAGE_KEY}.broken`;

function read(key: string): string | null {
  try {
    return globalThis.localStorage.getItem(key);
  } catch {
    return null;
  }
}

/** The stored list, or null when the text is not a JSON array. */
function parse_list(raw: string): unknown[] | null {
  try {
    const value: unknown = JSON.parse(raw);
    return Array.isArray(value) ? value : null;
  } catch {
    return null;
  }
}

export function load_drafts(now = Date.now()): SkillDraft[] {
  const list = parse_list(read(DRAFTS_STORAGE_KEY) ?? '[]') ?? [];
  const drafts: SkillDraft[] = [];
  for (const item of list) {
    const draft = restore_draft(item, now);
    if (draft) drafts.push(draft);
  }
  return drafts;
}

/** Writes the list; false when the storage refused the write (nothing stored is lost then). */
export function save_drafts(drafts: readonly SkillDraft[]): boolean {
  try {
    const storage = globalThis.localStorage;
    const stored = storage.getItem(DRAFTS_STORAGE_KEY);
    if (stored !== null && parse_list(stored) === null && storage.getItem(BROKEN_DRAFTS_STORAGE_KEY) === null) {
      storage.setItem(BROKEN_DRAFTS_STORAGE_KEY, stored);
    }
    storage.setItem(DRAFTS_STORAGE_KEY, JSON.stringify(drafts));
    return true;
  } catch {
    return false;
  }
}
