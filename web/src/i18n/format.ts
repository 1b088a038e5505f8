// Shared number and date formatters. Each call formats with the locale of the interface
// language at that moment ("en-US" or "tr-TR") through the platform's locale data.
import { localeTag } from './language';

/** A date, or a time in milliseconds since 1970. */
export type TimeValue = Date | number;

const DAY_MS = 86_400_000;
const MINUS_SIGN = '\u2212';

function toDate(value: TimeValue): Date {
  return value instanceof Date ? value : new Date(value);
}

// Making a formatter costs far more than formatting with it, and a screen formats hundreds of
// values as it renders: the formatters are kept by locale and options.
const numberFormats = new Map<string, Intl.NumberFormat>();
const dateFormats = new Map<string, Intl.DateTimeFormat>();

function kept<T>(store: Map<string, T>, options: object, make: (locale: string) => T): T {
  const locale = localeTag();
  const key = `${locale} ${JSON.stringify(options)}`;
  let format = store.get(key);
  if (!format) {
    format = make(locale);
    store.set(key, format);
  }
  return format;
}

function numberFormat(options: Intl.NumberFormatOptions = {}): Intl.NumberFormat {
  return kept(numberFormats, options, (locale) => new Intl.NumberFormat(locale, options));
}

function dateText(value: TimeValue, options: Intl.DateTimeFormatOptions): string {
  return kept(dateFormats, options, (locale) => new Intl.DateTimeFormat(locale, options)).format(toDate(value));
}

export function formatNumber(value: number): string {
  return numberFormat().format(value);
}

/** From here on compact notation has no larger unit and would write every digit. */
const SCIENTIFIC_FROM = 1e15;

/**
 * Compact short notation with at most one fraction digit: 15.3K, 1.3M; "15,3 B" in Turkish.
 * From 10^15 on, scientific notation: 1E308, "1,3E16" in Turkish.
 */
export function formatCompact(value: number): string {
  const scientific = Math.abs(value) >= SCIENTIFIC_FROM;
  return numberFormat({
    notation: scientific ? 'scientific' : 'compact',
    compactDisplay: 'short',
    maximumFractionDigits: 1,
  }).format(value);
}

export function formatCount(value: number, plus = false): string {
  return `${formatNumber(value)}${plus ? '+' : ''}`;
}

/** Exactly `digits` fraction digits. */
export function formatFixed(value: number, digits = 0): string {
  return numberFormat({
    minimumFractionDigits: digits,
    maximumFractionDigits: digits,
  }).format(value);
}

/** `value` is a percentage (42.5 → 43%), with at most `digits` fraction digits. */
export function formatPercent(value: number, digits = 0): string {
  return numberFormat({
    style: 'percent',
    minimumFractionDigits: 0,
    maximumFractionDigits: digits,
  }).format(value / 100);
}

/** A signed change of a percentage with one fraction digit: +12.3%, −5.0% (U+2212), 0.0%. */
export function formatChange(value: number): string {
  const digits = numberFormat({
    style: 'percent',
    minimumFractionDigits: 1,
    maximumFractionDigits: 1,
  }).format(Math.abs(value) / 100);
  if (value > 0) return `+${digits}`;
  if (value < 0) return `${MINUS_SIGN}${digits}`;
  return digits;
}

export function formatDate(value: TimeValue): string {
  return dateText(value, { day: 'numeric', month: 'short', year: 'numeric' });
}

export function formatDateTime(value: TimeValue): string {
  return dateText(value, {
    day: 'numeric',
    month: 'short',
    year: 'numeric',
    hour: '2-digit',
    minute: '2-digit',
  });
}

export function formatLongDate(value: TimeValue): string {
  return dateText(value, { day: 'numeric', month: 'long', year: 'numeric' });
}

export function formatTime(value: TimeValue): string {
  return dateText(value, { hour: '2-digit', minute: '2-digit' });
}

export function formatWeekdayDate(value: TimeValue = new Date()): string {
  return dateText(value, { weekday: 'long', day: 'numeric', month: 'long' });
}

function localMidnight(date: Date): number {
  return new Date(date.getFullYear(), date.getMonth(), date.getDate()).getTime();
}

/** "Today", "Yesterday", else the long weekday and date (with the year when it differs). */
export function formatDayLabel(value: TimeValue, now: TimeValue = new Date()): string {
  const date = toDate(value);
  const today = toDate(now);
  const distance = Math.round((localMidnight(today) - localMidnight(date)) / DAY_MS);
  const turkish = localeTag() === 'tr-TR';
  if (distance === 0) return turkish ? 'Bugün' : 'Today';
  if (distance === 1) return turkish ? 'Dün' : 'Yesterday';
  const options: Intl.DateTimeFormatOptions = { weekday: 'long', day: 'numeric', month: 'long' };
  if (date.getFullYear() !== today.getFullYear()) options.year = 'numeric';
  return dateText(date, options);
}

/** A day written YYYY-MM-DD as day and short month, read at noon UTC; other texts unchanged. */
export function formatIsoDay(day: string): string {
  const time = new Date(`${day}T12:00:00Z`);
  if (Number.isNaN(time.getTime())) return day;
  return dateText(time, { day: 'numeric', month: 'short', timeZone: 'UTC' });
}

const RELATIVE_UNITS: ReadonlyArray<readonly [limit: number, unit: Intl.RelativeTimeFormatUnit, seconds: number]> = [
  [3_600, 'minute', 60],
  [86_400, 'hour', 3_600],
  [604_800, 'day', 86_400],
];

/** "now", "5 minutes ago", "in 3 minutes", "yesterday", …; seven days or more: the date. */
export function formatRelative(value: TimeValue, now: TimeValue = Date.now()): string {
  const time = toDate(value).getTime();
  const distance = Math.round((time - toDate(now).getTime()) / 1000);
  const magnitude = Math.abs(distance);
  const relative = new Intl.RelativeTimeFormat(localeTag(), { numeric: 'auto' });
  if (magnitude < 60) return relative.format(0, 'second');
  for (const [limit, unit, seconds] of RELATIVE_UNITS) {
    // Math.round rounds a half towards +∞, that is towards the future.
    if (magnitude < limit) return relative.format(Math.round(distance / seconds), unit);
  }
  return formatDate(time);
}

/** The day and the short month name, with the year only when it is not the year of `now`. */
export function formatShortDay(value: TimeValue, now: TimeValue = new Date()): string {
  const date = toDate(value);
  const options: Intl.DateTimeFormatOptions = { day: 'numeric', month: 'short' };
  if (date.getFullYear() !== toDate(now).getFullYear()) options.year = 'numeric';
  return dateText(date, options);
}
