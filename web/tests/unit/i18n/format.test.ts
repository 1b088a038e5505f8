// @vitest-environment jsdom
import { beforeEach, describe, expect, it } from 'vitest';
import { reloadLanguageForTests, setLanguage } from '../../../src/i18n/language';
import * as format from '../../../src/i18n/format';

// Sunday 8 November 2026, 09:05 local time.
const MOMENT = new Date(2026, 10, 8, 9, 5);
const at = (offsetMs: number) => MOMENT.getTime() + offsetMs;
const MINUTE = 60_000;
const HOUR = 3_600_000;
const DAY = 86_400_000;

type Case = readonly [name: string, run: () => string, english: string, turkish: string];

const cases: Case[] = [
  ['formatNumber', () => format.formatNumber(1234567.891), '1,234,567.891', '1.234.567,891'],
  ['formatCompact 15300', () => format.formatCompact(15300), '15.3K', '15,3\u00a0B'],
  ['formatCompact 1250000', () => format.formatCompact(1250000), '1.3M', '1,3\u00a0Mn'],
  ['formatCompact 999', () => format.formatCompact(999), '999', '999'],
  ['formatCompact just below 10^15', () => format.formatCompact(999e12), '999T', '999\u00a0Tn'],
  ['formatCompact 10^15', () => format.formatCompact(1e15), '1E15', '1E15'],
  ['formatCompact 1.25 × 10^16', () => format.formatCompact(1.25e16), '1.3E16', '1,3E16'],
  ['formatCompact 1e308', () => format.formatCompact(1e308), '1E308', '1E308'],
  ['formatCount plus', () => format.formatCount(1234, true), '1,234+', '1.234+'],
  ['formatFixed 1 digit', () => format.formatFixed(4.25, 1), '4.3', '4,3'],
  ['formatFixed default', () => format.formatFixed(3.5), '4', '4'],
  ['formatPercent default', () => format.formatPercent(42.5), '43%', '%43'],
  ['formatPercent 1 digit', () => format.formatPercent(42.56, 1), '42.6%', '%42,6'],
  ['formatChange up', () => format.formatChange(12.3), '+12.3%', '+%12,3'],
  ['formatChange down', () => format.formatChange(-5), '\u22125.0%', '\u2212%5,0'],
  ['formatChange zero', () => format.formatChange(0), '0.0%', '%0,0'],
  ['formatChange tiny negative', () => format.formatChange(-0.04), '\u22120.0%', '\u2212%0,0'],
  ['formatDate', () => format.formatDate(MOMENT), 'Nov 8, 2026', '8 Kas 2026'],
  ['formatDateTime', () => format.formatDateTime(MOMENT), 'Nov 8, 2026, 09:05 AM', '8 Kas 2026 09:05'],
  ['formatLongDate', () => format.formatLongDate(MOMENT), 'November 8, 2026', '8 Kasım 2026'],
  ['formatTime', () => format.formatTime(MOMENT), '09:05 AM', '09:05'],
  ['formatTime evening', () => format.formatTime(new Date(2026, 10, 8, 21, 40)), '09:40 PM', '21:40'],
  ['formatWeekdayDate', () => format.formatWeekdayDate(MOMENT), 'Sunday, November 8', '8 Kasım Pazar'],
  ['formatDayLabel today', () => format.formatDayLabel(at(-HOUR), MOMENT), 'Today', 'Bugün'],
  ['formatDayLabel yesterday', () => format.formatDayLabel(at(-DAY), MOMENT), 'Yesterday', 'Dün'],
  [
    'formatDayLabel other year',
    () => format.formatDayLabel(new Date(2025, 0, 3, 12), MOMENT),
    'Friday, January 3, 2025',
    '3 Ocak 2025 Cuma',
  ],
  ['formatIsoDay', () => format.formatIsoDay('2026-11-08'), 'Nov 8', '8 Kas'],
  ['formatIsoDay invalid', () => format.formatIsoDay('2026-13-40'), '2026-13-40', '2026-13-40'],
  ['formatRelative now', () => format.formatRelative(at(-10_000), MOMENT), 'now', 'şimdi'],
  ['formatRelative minutes ago', () => format.formatRelative(at(-5 * MINUTE), MOMENT), '5 minutes ago', '5 dakika önce'],
  ['formatRelative ahead', () => format.formatRelative(at(3 * MINUTE), MOMENT), 'in 3 minutes', '3 dakika sonra'],
  ['formatRelative hours', () => format.formatRelative(at(-3 * HOUR), MOMENT), '3 hours ago', '3 saat önce'],
  ['formatRelative one day', () => format.formatRelative(at(-DAY), MOMENT), 'yesterday', 'dün'],
  ['formatRelative days', () => format.formatRelative(at(-3 * DAY), MOMENT), '3 days ago', '3 gün önce'],
  ['formatRelative a week', () => format.formatRelative(at(-7 * DAY), MOMENT), 'Nov 1, 2026', '1 Kas 2026'],
  ['formatRelative 90 s', () => format.formatRelative(at(-90_000), MOMENT), '1 minute ago', '1 dakika önce'],
  ['formatRelative 6.6 days', () => format.formatRelative(at(-6.6 * DAY), MOMENT), '7 days ago', '7 gün önce'],
];

describe('formatters', () => {
  beforeEach(() => {
    localStorage.clear();
    reloadLanguageForTests();
  });

  it.each(cases)('%s in English', (_name, run, english) => {
    setLanguage('en');
    expect(run()).toBe(english);
  });

  it.each(cases)('%s in Turkish', (_name, run, _english, turkish) => {
    setLanguage('tr');
    expect(run()).toBe(turkish);
  });

  it('counts 23:59 of yesterday as yesterday at 00:01 of today', () => {
    const now = new Date(2026, 10, 8, 0, 1);
    expect(format.formatDayLabel(new Date(2026, 10, 7, 23, 59), now)).toBe('Yesterday');
  });

  it('accepts a time in milliseconds as well as a date', () => {
    expect(format.formatDate(MOMENT.getTime())).toBe('Nov 8, 2026');
  });

  it('formats with the locale of the moment of the call', () => {
    expect(format.formatNumber(1000)).toBe('1,000');
    setLanguage('tr');
    expect(format.formatNumber(1000)).toBe('1.000');
  });
});
