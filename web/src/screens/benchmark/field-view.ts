// The Field reports views without a screen. The community summary comes from the site unchecked,
// so every value is checked: entries without a key, without a finite success or without reports
// are left out one by one, and totals that are not numbers count as 0 or none.
import type { ReportsSummary, UsageRow } from '../../ipc';

export const SMALL_SAMPLE = 10;
export const THIN_RUNS = 20;
export const THIN_DESKTOPS = 3;
export const DEFAULT_WINDOW_DAYS = 30;
export const MOST_DAYS = 400;
export const MODEL_ROWS = 6;
export const SKILL_ROWS = 8;
const DAY_MS = 86_400_000;

export interface ResultRow {
  key: string;
  reports: number;
  /** A percentage, 0 to 100. */
  success: number;
  rating: number | null;
  small: boolean;
}

export interface SkillRow extends ResultRow {
  installs: number;
  tokens: number | null;
}

export interface DayRow {
  day: string;
  reports: number;
  success: number | null;
}

export interface CommunityTotals {
  reports: number;
  installs: number;
  success: number | null;
  rating: number | null;
  tokens: number | null;
}

export interface CommunityResults {
  windowDays: number;
  totals: CommunityTotals;
  agents: ResultRow[];
  models: ResultRow[];
  skills: SkillRow[];
  days: DayRow[];
}

export type CommunityView =
  | { state: 'loading' }
  | { state: 'unavailable' }
  | { state: 'empty' | 'thin' | 'ready'; results: CommunityResults };

function record(value: unknown): Readonly<Record<string, unknown>> | null {
  return typeof value === 'object' && value !== null && !Array.isArray(value) ? (value as Record<string, unknown>) : null;
}

function finite(value: unknown): number | null {
  return typeof value === 'number' && Number.isFinite(value) ? value : null;
}

/** A whole non-negative number; missing and malformed give 0. */
function whole(value: unknown): number {
  const number = finite(value);
  return number === null ? 0 : Math.max(0, Math.round(number));
}

/** Small rows last, then higher success, then more reports. */
export function byResult<T extends ResultRow>(rows: readonly T[]): T[] {
  return [...rows].sort((a, b) => Number(a.small) - Number(b.small) || b.success - a.success || b.reports - a.reports);
}

function resultRow(value: unknown, keyField: string): { row: ResultRow; entry: Readonly<Record<string, unknown>> } | null {
  const entry = record(value);
  const key = entry?.[keyField];
  if (!entry || typeof key !== 'string' || key.trim() === '') return null;
  const success = finite(entry.success);
  const reports = whole(entry.reports);
  if (success === null || reports <= 0) return null;
  return { row: { key, reports, success, rating: finite(entry.rating), small: reports < SMALL_SAMPLE }, entry };
}

export function resultRows(list: unknown, keyField: string): ResultRow[] {
  if (!Array.isArray(list)) return [];
  return list.flatMap((value) => resultRow(value, keyField)?.row ?? []);
}

function skillRows(list: unknown): SkillRow[] {
  if (!Array.isArray(list)) return [];
  return list.flatMap((value) => {
    const kept = resultRow(value, 'skill');
    return kept ? [{ ...kept.row, installs: whole(kept.entry.installs), tokens: finite(kept.entry.tokens) }] : [];
  });
}

const DAY_TEXT = /^\d{4}-\d{2}-\d{2}$/;

function dayTime(day: string): number | null {
  const time = Date.parse(`${day}T00:00:00Z`);
  // 2025-02-31 would read as 3 March: only a day that reads back as itself counts.
  return Number.isNaN(time) || new Date(time).toISOString().slice(0, 10) !== day ? null : time;
}

/** One row per UTC day from the first to the last day given, at most 400; a later entry for a day wins. */
export function dayRows(list: unknown): DayRow[] {
  if (!Array.isArray(list)) return [];
  const given = new Map<number, DayRow>();
  for (const value of list) {
    const entry = record(value);
    const day = entry?.day;
    if (!entry || typeof day !== 'string' || !DAY_TEXT.test(day)) continue;
    const time = dayTime(day);
    if (time === null) continue;
    given.set(time, { day, reports: whole(entry.reports), success: finite(entry.success) });
  }
  if (given.size === 0) return [];
  const times = [...given.keys()];
  const first = Math.min(...times);
  const last = Math.max(...times);
  const rows: DayRow[] = [];
  for (let time = first; time <= last && rows.length < MOST_DAYS; time += DAY_MS) {
    rows.push(given.get(time) ?? { day: new Date(time).toISOString().slice(0, 10), reports: 0, success: null });
  }
  return rows;
}

export function windowDays(value: unknown): number {
  const days = whole(value);
  return days === 0 ? DEFAULT_WINDOW_DAYS : days;
}

export function communityResults(summary: Readonly<Record<string, unknown>>): CommunityResults {
  const totals = record(summary.totals);
  return {
    windowDays: windowDays(summary.window_days),
    totals: {
      reports: whole(totals?.reports),
      installs: whole(totals?.installs),
      success: finite(totals?.success),
      rating: finite(totals?.rating),
      tokens: finite(totals?.tokens),
    },
    agents: byResult(resultRows(summary.agents, 'agent')),
    models: resultRows(summary.models, 'model').slice(0, MODEL_ROWS),
    skills: byResult(skillRows(summary.skills)).slice(0, SKILL_ROWS),
    days: dayRows(summary.days),
  };
}

/** The community view of an answer: undefined while loading, null when the call failed. */
export function communityView(answer: unknown): CommunityView {
  if (answer === undefined) return { state: 'loading' };
  const summary = record(answer);
  if (!summary) return { state: 'unavailable' };
  const results = communityResults(summary);
  const { reports, installs } = results.totals;
  if (reports === 0) return { state: 'empty', results };
  if (reports < THIN_RUNS || installs < THIN_DESKTOPS) return { state: 'thin', results };
  return { state: 'ready', results };
}

export interface LocalView {
  overall: UsageRow;
  agents: ResultRow[];
  skills: ResultRow[];
}

function localRows(rows: readonly UsageRow[] | undefined): ResultRow[] {
  return (rows ?? []).flatMap((row) => {
    const reports = finite(row.reports) ?? 0;
    const success = finite(row.success);
    if (reports <= 0 || success === null) return [];
    return [{ key: row.key, reports, success, rating: finite(row.rating), small: reports < SMALL_SAMPLE }];
  });
}

/** A skill key without its measurement key prefix. */
export function skillName(key: string): string {
  return /^[kpu]:/.test(key) ? key.slice(2) : key;
}

/** This desktop's view; null when the summary is missing or holds no reports. */
export function localView(summary: ReportsSummary | null): LocalView | null {
  if (!summary || !record(summary.overall) || !((finite(summary.overall.reports) ?? 0) > 0)) return null;
  return {
    overall: summary.overall,
    agents: byResult(localRows(summary.agents)),
    skills: byResult(localRows(summary.skills)).slice(0, SKILL_ROWS),
  };
}
