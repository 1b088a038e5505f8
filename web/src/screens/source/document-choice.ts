// Which document the overview shows from a folder's listing: under "auto" a README (README,
// README.md, README.markdown or README.txt) and else SKILL.md, under "skill" only SKILL.md; the
// names in any letter case. "repo" reads the repository's README instead of a listing.
import type { ListingEntry } from './source-data';

export type DocumentChoice = 'auto' | 'skill' | 'repo';

const README_NAMES: ReadonlySet<string> = new Set(['readme', 'readme.md', 'readme.markdown', 'readme.txt']);
const SKILL_NAME = 'skill.md';

export function pickDocument(entries: readonly ListingEntry[], choice: DocumentChoice): ListingEntry | null {
  const files = entries.filter((entry) => entry.type === 'file');
  const skill = files.find((entry) => entry.name.toLowerCase() === SKILL_NAME) ?? null;
  if (choice === 'skill') return skill;
  return files.find((entry) => README_NAMES.has(entry.name.toLowerCase())) ?? skill;
}

/** Whether a path names a Markdown document (".md" or ".markdown", any letter case). */
export function isMarkdownPath(path: string): boolean {
  return /\.(md|markdown)$/i.test(path);
}
