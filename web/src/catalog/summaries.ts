// Turkish one-sentence summaries of some catalogue skills, by repository and then item name:
// the interface's copy of the program's editorial summaries. They count as item text when
// searching and are shown as the Turkish description. The table is filled together with the
// program's embedded summaries document; until then it has no entries.
const SUMMARIES: Readonly<Record<string, Readonly<Record<string, string>>>> = {};

/** The Turkish summary stored for the repository and name (matched exactly), or "". */
export function turkishSummary(repo: string, name: string): string {
  const byName = Object.prototype.hasOwnProperty.call(SUMMARIES, repo) ? SUMMARIES[repo] : undefined;
  if (!byName || !Object.prototype.hasOwnProperty.call(byName, name)) return '';
  return byName[name] ?? '';
}
