// How the source screen writes dates, sizes and counts: dates from the source reader count
// seconds (a registry's update time counts milliseconds), sizes go from bytes to kilobytes, and
// large counts are compact with the full number kept for their title.
import { formatCompact, formatDate, formatDateTime, formatNumber, localeTag, pickText } from '../../i18n';

const KILOBYTE = 1024;
const COMPACT_FROM = 10_000;
const DASH = '—';

/** The time in milliseconds of a date value: a number counts seconds, a text is a date text. */
export function timeOf(value: unknown): number | null {
  let time: number;
  if (typeof value === 'number') time = value * 1000;
  else if (typeof value === 'string' && value.trim() !== '') time = Date.parse(value);
  else return null;
  // Outside the range of a JavaScript date the number is no date either.
  return Number.isFinite(time) && !Number.isNaN(new Date(time).getTime()) ? time : null;
}

/** A registry's update time: a number counts milliseconds, rounded to whole seconds. */
export function registrySeconds(value: unknown): unknown {
  return typeof value === 'number' ? Math.round(value / 1000) : value;
}

function unavailable(): string {
  return pickText('Date unavailable', 'Tarih belirtilmemiş');
}

/** Day, month name and year. */
export function dateText(value: unknown): string {
  const time = timeOf(value);
  return time === null ? unavailable() : formatDate(time);
}

/** Date and time, for stamps and banners. */
export function stampText(value: unknown): string {
  const time = timeOf(value);
  return time === null ? unavailable() : formatDateTime(time);
}

/** "—" for nothing, bytes below 1 KB, else kilobytes with at most one decimal. */
export function sizeText(value: unknown): string {
  if (typeof value !== 'number' || !Number.isFinite(value) || value <= 0) return DASH;
  if (value < KILOBYTE) return `${formatNumber(value)} B`;
  const kilobytes = new Intl.NumberFormat(localeTag(), { maximumFractionDigits: 1 }).format(value / KILOBYTE);
  return `${kilobytes} KB`;
}

export interface CountText {
  text: string;
  /** The full number, when the text is compact. */
  title?: string;
}

/** Counts in full below 10,000, compact from there with the full number as title; else "—". */
export function countText(value: unknown): CountText {
  if (typeof value !== 'number' || !Number.isFinite(value)) return { text: DASH };
  if (Math.abs(value) < COMPACT_FROM) return { text: formatNumber(value) };
  return { text: formatCompact(value), title: formatNumber(value) };
}

/** A text value, or null for anything else and for the empty text. */
export function textOf(value: unknown): string | null {
  return typeof value === 'string' && value !== '' ? value : null;
}

/** Whether a revision is the preview's stand-in made of zeros. */
export function isZeroRevision(revision: string): boolean {
  return /^0+$/.test(revision);
}

/** An address without its leading "https://", for showing. */
export function shownAddress(url: string): string {
  return url.replace(/^https:\/\//, '');
}
