// The help desk's times: a row's or a thread's date (day and short month, the year when it is
// not this year) and a message's time (short month, day, hour and minute); "—" for a time that
// does not read.
import { localeTag } from '../../i18n/language';

const UNREADABLE = '—';

function readable(at: number): Date | null {
  if (!Number.isFinite(at) || at <= 0) return null;
  const date = new Date(at);
  return Number.isNaN(date.getTime()) ? null : date;
}

export function deskDate(at: number, now: Date = new Date()): string {
  const date = readable(at);
  if (!date) return UNREADABLE;
  const options: Intl.DateTimeFormatOptions = { day: 'numeric', month: 'short' };
  if (date.getFullYear() !== now.getFullYear()) options.year = 'numeric';
  return new Intl.DateTimeFormat(localeTag(), options).format(date);
}

export function messageTime(at: number): string {
  const date = readable(at);
  if (!date) return UNREADABLE;
  return new Intl.DateTimeFormat(localeTag(), { month: 'short', day: 'numeric', hour: '2-digit', minute: '2-digit' }).format(date);
}
