// Turkish one-sentence summaries of some catalogue skills, by repository and then item name.
// They count as item text when searching and are shown as the Turkish description. The table
// is the program's own editorial summaries document (data/editorial-summaries.json), which the
// program embeds and this build imports, so both read the same bytes.
import document from '../../../data/editorial-summaries.json';

type SummaryTable = ReadonlyMap<string, ReadonlyMap<string, string>>;

/** Like the program: a repository that is not an object and a summary that is not a text are left out. */
function readSummaries(value: unknown): SummaryTable {
  const table = new Map<string, ReadonlyMap<string, string>>();
  if (typeof value !== 'object' || value === null || Array.isArray(value)) return table;
  for (const [repo, skills] of Object.entries(value)) {
    if (typeof skills !== 'object' || skills === null || Array.isArray(skills)) continue;
    const byName = new Map<string, string>();
    for (const [name, summary] of Object.entries(skills as Record<string, unknown>)) {
      if (typeof summary === 'string') byName.set(name, summary);
    }
    table.set(repo, byName);
  }
  return table;
}

const SUMMARIES: SummaryTable = readSummaries(document);

/** The Turkish summary stored for the repository and name (matched exactly), or "". */
export function turkishSummary(repo: string, name: string): string {
  return SUMMARIES.get(repo)?.get(name) ?? '';
}
