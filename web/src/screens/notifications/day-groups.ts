// The panel's list: notifications grouped by the local calendar day of their time, newest day
// and newest item first; items whose time does not read go last, under "Earlier". Ties keep
// the site's order.
import { formatDayLabel, formatTime } from '../../i18n/format';
import { localeTag } from '../../i18n/language';
import { pickText } from '../../i18n/text';
import type { NotificationItem } from './notification-answer';

export interface DayGroup {
  /** The day as "YYYY-MM-DD" in local time, or "earlier". */
  key: string;
  label: string;
  items: NotificationItem[];
}

function timeOf(item: NotificationItem): number | null {
  if (item.at.trim() === '') return null;
  const time = new Date(item.at).getTime();
  return Number.isNaN(time) ? null : time;
}

function dayKey(time: number): string {
  const date = new Date(time);
  const pad = (value: number) => String(value).padStart(2, '0');
  return `${date.getFullYear()}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}`;
}

export function groupByDay(items: readonly NotificationItem[], now: number = Date.now()): DayGroup[] {
  const timed = items.map((item, order) => ({ item, order, time: timeOf(item) }));
  timed.sort((a, b) => {
    if (a.time === null || b.time === null) return a.time === b.time ? a.order - b.order : a.time === null ? 1 : -1;
    return b.time - a.time || a.order - b.order;
  });
  const groups: DayGroup[] = [];
  for (const { item, time } of timed) {
    const key = time === null ? 'earlier' : dayKey(time);
    let group = groups[groups.length - 1];
    if (!group || group.key !== key) {
      group = { key, label: time === null ? pickText('Earlier', 'Daha önce') : formatDayLabel(time, now), items: [] };
      groups.push(group);
    }
    group.items.push(item);
  }
  return groups;
}

/** The time of a row: relative for today ("just now" under a minute), else hour and minute. */
export function rowTimeText(item: NotificationItem, now: number = Date.now()): string | null {
  const time = timeOf(item);
  if (time === null) return null;
  if (dayKey(time) !== dayKey(now)) return formatTime(time);
  const seconds = Math.round((time - now) / 1000);
  if (Math.abs(seconds) < 60) return pickText('just now', 'az önce');
  const relative = new Intl.RelativeTimeFormat(localeTag(), { numeric: 'auto' });
  if (Math.abs(seconds) < 3600) return relative.format(Math.round(seconds / 60), 'minute');
  return relative.format(Math.round(seconds / 3600), 'hour');
}
