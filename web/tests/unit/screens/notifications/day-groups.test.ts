// The panel's day groups and row times, the bell's count and label and the counter rows' texts,
// in English and in Turkish.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setLanguage } from '../../../../src/i18n/language';
import { groupByDay, rowTimeText } from '../../../../src/screens/notifications/day-groups';
import type { NotificationItem } from '../../../../src/screens/notifications/notification-answer';
import { bellBadgeText, bellCount, bellLabel, communitiesText, conversationsText } from '../../../../src/screens/notifications/unread-counts';

const NOW = new Date(2026, 11, 17, 15, 30).getTime();

function item(id: number, at: string): NotificationItem {
  return { id, kind: 'yanit', text: `t${id}`, link: null, at, read: false };
}

const local = (month: number, day: number, hour: number, minute = 0, year = 2026) => new Date(year, month, day, hour, minute).toISOString();

beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(NOW);
});
afterEach(() => {
  vi.useRealTimers();
  setLanguage('en');
});

describe('day groups', () => {
  const items = [
    item(1, local(11, 16, 9)),
    item(2, 'not a time'),
    item(3, local(11, 17, 8)),
    item(4, local(11, 17, 14)),
    item(5, ''),
    item(6, local(11, 10, 12)),
    item(7, local(11, 17, 8)),
    item(8, local(0, 3, 12, 0, 2025)),
  ];

  it('puts the newest day and item first, unreadable times last, ties in the site order', () => {
    const groups = groupByDay(items, NOW);
    expect(groups.map((group) => group.items.map((entry) => entry.id))).toEqual([[4, 3, 7], [1], [6], [8], [2, 5]]);
  });

  it.each<['en' | 'tr', string[]]>([
    ['en', ['Today', 'Yesterday', 'Thursday, December 10', 'Friday, January 3, 2025', 'Earlier']],
    ['tr', ['Bugün', 'Dün', '10 Aralık Perşembe', '3 Ocak 2025 Cuma', 'Daha önce']],
  ])('labels the days in %s', (language, labels) => {
    setLanguage(language);
    expect(groupByDay(items, NOW).map((group) => group.label)).toEqual(labels);
  });

  it.each<['en' | 'tr', string, string, string, string]>([
    ['en', 'just now', '5 minutes ago', '2 hours ago', '09:05 AM'],
    ['tr', 'az önce', '5 dakika önce', '2 saat önce', '09:05'],
  ])('writes the times of today relatively in %s', (language, justNow, minutes, hours, clock) => {
    setLanguage(language);
    expect(rowTimeText(item(1, new Date(NOW - 20_000).toISOString()), NOW)).toBe(justNow);
    expect(rowTimeText(item(1, new Date(NOW - 5 * 60_000).toISOString()), NOW)).toBe(minutes);
    expect(rowTimeText(item(1, new Date(NOW - 2 * 3_600_000).toISOString()), NOW)).toBe(hours);
    expect(rowTimeText(item(1, local(11, 16, 9, 5)), NOW)).toBe(clock);
    expect(rowTimeText(item(1, 'x'), NOW)).toBeNull();
  });
});

describe('the bell and the counter rows', () => {
  it('counts every kind of unread and writes "99+" above 99', () => {
    expect(bellCount({ unread: 2, dm: 1, communities: 3 })).toBe(6);
    expect(bellCount({ unread: -4, dm: 0, communities: 1 })).toBe(1);
    expect(bellBadgeText(99)).toBe('99');
    expect(bellBadgeText(100)).toBe('99+');
  });

  it.each<['en' | 'tr', string[]]>([
    [
      'en',
      [
        'Notifications',
        'Notifications, 1,200 unread',
        '1 conversation with unread messages',
        '2 conversations with unread messages',
        '1 community with unread chat',
        '1,500 communities with unread chat',
      ],
    ],
    [
      'tr',
      [
        'Bildirimler',
        'Bildirimler, 1.200 okunmamış',
        'Okunmamış mesajı olan 1 konuşma',
        'Okunmamış mesajı olan 2 konuşma',
        'Okunmamış sohbeti olan 1 topluluk',
        'Okunmamış sohbeti olan 1.500 topluluk',
      ],
    ],
  ])('says it in %s', (language, texts) => {
    setLanguage(language);
    expect([bellLabel(0), bellLabel(1200), conversationsText(1), conversationsText(2), communitiesText(1), communitiesText(1500)]).toEqual(texts);
  });
});
