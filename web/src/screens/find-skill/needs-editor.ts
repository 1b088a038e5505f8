// The search-term editor: what it refuses, when Add is possible, and the list after an add, a
// save or a removal.
import type { Need } from '../../ipc';

/** The most needs a list holds, as the program keeps them. */
export const MAX_NEEDS = 5;

/** The most characters the editor's field takes. */
export const EDITOR_MAX_LENGTH = 40;

export interface EditorNeed {
  q: string;
  type: string;
}

export const EMPTY_EDITOR: EditorNeed = { q: '', type: 'any' };

const FORBIDDEN = /[\\/@:;=]/;
const LETTER_OR_DIGIT = /[\p{L}\p{N}]/u;

function length(text: string): number {
  return [...text].length;
}

/** Whether the trimmed text is long enough for the Add button. */
export function longEnough(text: string): boolean {
  return length(text.trim()) >= 2;
}

/**
 * Whether the editor's text is refused: too short, without a letter or digit, with a character
 * that could be a path, an address or a key, or the same term (ignoring case) as another need.
 */
export function refused(text: string, needs: readonly Need[], editing: number | null): boolean {
  const q = text.trim();
  if (length(q) < 2 || !LETTER_OR_DIGIT.test(q) || FORBIDDEN.test(q)) return true;
  const folded = q.toLowerCase();
  return needs.some((need, index) => index !== editing && need.q.toLowerCase() === folded);
}

/** The list with the editor's need added or saved over the edited one; null when refused. */
export function applyEditor(needs: readonly Need[], editor: EditorNeed, editing: number | null): Need[] | null {
  if (refused(editor.q, needs, editing)) return null;
  const q = editor.q.trim();
  const edited = editing === null ? undefined : needs[editing];
  if (edited === undefined) return [...needs, { q, type: editor.type }];
  const saved: Need = edited.why ? { q, why: edited.why, type: editor.type } : { q, type: editor.type };
  return needs.map((need, index) => (index === editing ? saved : need));
}

export interface AddGate {
  text: string;
  needs: readonly Need[];
  editing: number | null;
  /** Work is under way or a search (or its retry) is pending. */
  blocked: boolean;
}

/** Whether the Add (or Save) button can be pressed. */
export function canSubmitEditor({ text, needs, editing, blocked }: AddGate): boolean {
  if (blocked || !longEnough(text)) return false;
  return editing !== null || needs.length < MAX_NEEDS;
}

/** The editor's type for a need: its own when the select offers it, else any type. */
export function editorType(type: string): string {
  return type === 'skill' || type === 'mcp' ? type : 'any';
}
