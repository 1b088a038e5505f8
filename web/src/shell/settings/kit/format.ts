// The settings panels' date, number and grouping helpers, in the interface locale.
import { localeTag } from '../../../i18n/language';
import { formatDayLabel } from '../../../i18n/format';
import { pickText } from '../../../i18n/text';

/** A date from a text; none when it does not parse. */
export function parseDate(text: string): Date | null {
  if (text.trim() === '') return null;
  const date = new Date(text);
  return Number.isNaN(date.getTime()) ? null : date;
}

function unknownDate(): string {
  return pickText('Unknown date', 'Tarih bilinmiyor');
}

/** Day, short month and year; "Unknown date" when invalid. */
export function calendarDate(date: Date | null): string {
  if (!date) return unknownDate();
  return new Intl.DateTimeFormat(localeTag(), { day: 'numeric', month: 'short', year: 'numeric' }).format(date);
}

/** Hour and two-digit minute; "—" when invalid. */
export function clockTime(date: Date | null): string {
  if (!date) return '—';
  return new Intl.DateTimeFormat(localeTag(), { hour: 'numeric', minute: '2-digit' }).format(date);
}

/** "Today", "Yesterday", else the long weekday and date (the year only when not this year). */
export function dayLabel(date: Date | null, now: Date = new Date()): string {
  if (!date) return unknownDate();
  return formatDayLabel(date, now);
}

/** The locale's number with at most `digits` fraction digits; "—" for none. */
export function settingsNumber(value: number | null | undefined, digits = 0): string {
  if (value === null || value === undefined || !Number.isFinite(value)) return '—';
  return new Intl.NumberFormat(localeTag(), { maximumFractionDigits: digits }).format(value);
}

/** A value in percent points as a locale percentage without fraction digits; "—" for none. */
export function settingsPercent(points: number | null | undefined): string {
  if (points === null || points === undefined || !Number.isFinite(points)) return '—';
  return new Intl.NumberFormat(localeTag(), { style: 'percent', maximumFractionDigits: 0 }).format(points / 100);
}

export interface DayGroup<T> {
  key: string;
  label: string;
  items: T[];
}

function dayKey(date: Date): string {
  return `${date.getFullYear()}-${date.getMonth() + 1}-${date.getDate()}`;
}

/**
 * Records newest first (an unreadable time counts as 0), grouped by calendar day with the
 * unreadable ones together under "unknown", in order of first appearance.
 */
export function groupByDay<T extends { at: string }>(records: readonly T[], now: Date = new Date()): DayGroup<T>[] {
  const timed = records.map((record) => ({ record, date: parseDate(record.at) }));
  timed.sort((a, b) => (b.date?.getTime() ?? 0) - (a.date?.getTime() ?? 0));
  const groups = new Map<string, DayGroup<T>>();
  for (const { record, date } of timed) {
    const key = date ? dayKey(date) : 'unknown';
    const group = groups.get(key);
    if (group) group.items.push(record);
    else groups.set(key, { key, label: dayLabel(date, now), items: [record] });
  }
  return [...groups.values()];
}

function lowerTurkish(text: string): string {
  return text.toLocaleLowerCase('tr-TR');
}

/** Every word of the query, lower-cased with Turkish rules, occurs in the fields joined by a space. */
export function textMatches(query: string, fields: readonly string[]): boolean {
  const words = lowerTurkish(query).trim().split(/\s+/u).filter((word) => word !== '');
  if (words.length === 0) return true;
  const haystack = lowerTurkish(fields.join(' '));
  return words.every((word) => haystack.includes(word));
}

