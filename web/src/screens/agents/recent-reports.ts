// The recent task reports whose tools can be rated: of the outbox entries, those whose report
// names at least one skill, the first five, each read defensively from the stored report.
import type { Entry } from '../../ipc';

export const RECENT_REPORTS_ASKED = 20;
export const RECENT_REPORTS_SHOWN = 5;

export interface RecentReport {
  id: string;
  /** Milliseconds since 1970. */
  at: number;
  /** The report's agent name, as the agent wrote it. */
  agent: string;
  /** The skills' keys, in the report's order. */
  skills: string[];
}

const record = (value: unknown): Record<string, unknown> | null =>
  typeof value === 'object' && value !== null && !Array.isArray(value) ? (value as Record<string, unknown>) : null;

function readReport(value: unknown): RecentReport | null {
  const report = record(value);
  if (!report) return null;
  const skills = Array.isArray(report.skills)
    ? report.skills.flatMap((skill) => {
        const id = record(skill)?.id;
        return typeof id === 'string' && id !== '' ? [id] : [];
      })
    : [];
  if (skills.length === 0) return null;
  const agent = record(report.agent)?.name;
  return {
    id: typeof report.id === 'string' ? report.id : '',
    at: typeof report.at === 'number' ? report.at : 0,
    agent: typeof agent === 'string' ? agent : '',
    skills,
  };
}

export function recentReportsWithSkills(entries: readonly Entry[]): RecentReport[] {
  const found: RecentReport[] = [];
  for (const entry of entries) {
    const report = readReport(entry.report);
    if (report) found.push(report);
    if (found.length === RECENT_REPORTS_SHOWN) break;
  }
  return found;
}

/** A skill's key as the user knows it: without a leading "k:", "p:" or "u:". */
export function shownSkillName(key: string): string {
  return /^[kpu]:/.test(key) ? key.slice(2) : key;
}
