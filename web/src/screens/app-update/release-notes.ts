// The one-line detail of the "Updated to" notice, from the release notes.

export const NOTES_SUMMARY_MAX = 140;

const LINE_MARK = /^\s*(?:#+|[-*•]|\d+[.)])\s+/;

export function summarizeNotes(notes: string | null | undefined, max = NOTES_SUMMARY_MAX): string | null {
  if (!notes) return null;
  const text = notes.replace(/\r/g, '');
  if (/\n\s*\n/.test(text.trim())) return null;
  const paragraph = text.split(/\n\s*\n/)[0] ?? '';
  const joined = paragraph
    .split('\n')
    .map((line) => line.replace(LINE_MARK, '').trim())
    .filter((line) => line !== '')
    .join(' ')
    .replace(/[*_`]/g, '')
    .replace(/\s+/g, ' ')
    .trim();
  return joined === '' || joined.length > max ? null : joined;
}
