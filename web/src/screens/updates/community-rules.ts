// The rules of a community's Updates tab: the skills its chips name, the rows under a chosen
// skill with the first of each marked latest, and the version as it is shown.
import type { UpdateRow } from '../../ipc/update-types';
import { keyName } from './skill-key';

export interface SkillChoice {
  key: string;
  name: string;
}

/** The skills of the list in the order they first appear, each named by the title of its last row. */
export function skillsOf(rows: readonly UpdateRow[]): SkillChoice[] {
  const names = new Map<string, string>();
  for (const row of rows) {
    const title = row.title.trim();
    if (!names.has(row.skill)) names.set(row.skill, keyName(row.skill));
    if (title !== '') names.set(row.skill, title);
  }
  return [...names].map(([key, name]) => ({ key, name }));
}

/** The version with one leading "v" or "V" taken off, written "v" and the rest. */
export const shownVersion = (version: string) => `v${version.replace(/^[vV]/, '')}`;

/** The rows shown under the chosen skill (all when it is gone), each with whether it is its skill's first. */
export function shownRows(rows: readonly UpdateRow[], chosen: string | null): { row: UpdateRow; latest: boolean }[] {
  const skill = chosen !== null && rows.some((row) => row.skill === chosen) ? chosen : null;
  const seen = new Set<string>();
  return rows
    .filter((row) => skill === null || row.skill === skill)
    .map((row) => {
      const latest = !seen.has(row.skill);
      seen.add(row.skill);
      return { row, latest };
    });
}
