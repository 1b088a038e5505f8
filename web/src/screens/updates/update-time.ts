// Times of updates and installs: a row's time, the reading of an install's date text, the
// latest update of a list, whether it came after an install, and the date as it is shown.
import type { InstalledRecord } from '../../ipc/types';
import type { UpdateRow } from '../../ipc/update-types';
import { localeTag } from '../../i18n/language';
import { pickText } from '../../i18n/text';
import { installTime } from '../../shell/workspace/install-time';

const SECONDS_BELOW = 1_000_000_000_000;

/** The latest update of a list: its version and time (milliseconds). */
export interface LatestUpdate {
  version: string;
  at: number;
}

/** A row's time in milliseconds: a value below 10^12 is seconds; none, 0, negative or non-finite gives null. */
export function rowTime(value: number | null | undefined): number | null {
  if (value === null || value === undefined || !Number.isFinite(value) || value <= 0) return null;
  return value < SECONDS_BELOW ? value * 1000 : value;
}

/** The row with the greatest time (the earlier row of equal ones); none when no row has a time. */
export function latestOf(rows: readonly UpdateRow[]): { row: UpdateRow; at: number } | null {
  let latest: { row: UpdateRow; at: number } | null = null;
  for (const row of rows) {
    const at = rowTime(row.at);
    if (at !== null && (latest === null || at > latest.at)) latest = { row, at };
  }
  return latest;
}

export function latestUpdateOf(rows: readonly UpdateRow[]): LatestUpdate | null {
  const latest = latestOf(rows);
  return latest ? { version: latest.row.version, at: latest.at } : null;
}

/** Whether the update came after the install; false when either time is unknown. */
export function isNewerThanInstall(updateAt: number | null | undefined, installedAt: number | null): boolean {
  return updateAt !== null && updateAt !== undefined && installedAt !== null && updateAt > installedAt;
}

/** Of the installs of an item, the one installed first; none when it is not installed. */
export function firstInstallOf(records: readonly Pick<InstalledRecord, 'itemId' | 'at'>[], itemId: string): { at: string; time: number | null } | null {
  let first: { at: string; time: number | null } | null = null;
  for (const record of records) {
    if (record.itemId !== itemId) continue;
    const time = installTime(record.at);
    if (first === null || (time !== null && (first.time === null || time < first.time))) first = { at: record.at, time };
  }
  return first;
}

/** The local date with the day, the short month and the year; "Date unknown" without a time. */
export function updateDate(time: number | null): string {
  if (time === null) return pickText('Date unknown', 'Tarih bilinmiyor');
  return new Intl.DateTimeFormat(localeTag(), { day: 'numeric', month: 'short', year: 'numeric' }).format(new Date(time));
}

/** An install's date text as a date when it parses, unchanged otherwise. */
export function installDate(text: string): string {
  const time = installTime(text);
  return time === null ? text : updateDate(time);
}
