// The activity timeline's rules: entries read from hand-written history, newest first with
// unreadable times last, day groups and their labels, the event filter, the search and the
// action labels, in English and Turkish.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setLanguage } from '../../../../src/i18n/language';
import {
  SHOWN_HISTORY,
  actionLabel,
  activityGroups,
  eventCount,
  readActivity,
  type EventFilter,
} from '../../../../src/screens/installer/activity-rules';

const NOW = new Date(2026, 11, 17, 15, 30);
const local = (month: number, day: number, hour: number, year = 2026) => new Date(year, month, day, hour).toISOString();

beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(NOW);
});
afterEach(() => {
  vi.useRealTimers();
  setLanguage('en');
});

const entry = (id: string, action: string, at: string, name = id, agentId = 'claude') => ({ id, name, agentId, action, at });

const HISTORY: unknown[] = [
  entry('e1', 'install', local(11, 16, 9)),
  entry('e2', 'remove', 'not a time'),
  entry('e3', 'disable', local(11, 17, 8)),
  entry('e4', 'enable', local(11, 17, 14), 'Irmak', 'codex'),
  entry('e5', 'upgrade', ''),
  entry('e6', 'install', local(11, 10, 12), 'İstanbul', 'gemini'),
  entry('e7', 'remove', local(0, 3, 12, 2025)),
];

const groupIds = (filter: EventFilter, query = '') =>
  activityGroups(readActivity(HISTORY), query, filter, NOW).map((group) => [group.label, group.items.map((item) => item.id)]);

describe('reading the history', () => {
  it('keeps objects, makes non-text fields empty and leaves other values out', () => {
    expect(readActivity([null, 3, 'x', [1], { id: 7, name: 'A', agentId: null, action: 'install', at: 5 }])).toEqual([
      { id: '', name: 'A', agentId: '', action: 'install', at: '' },
    ]);
  });
});

describe('day groups', () => {
  it('sorts newest first, groups by local day and puts unreadable times last under Unknown date', () => {
    expect(groupIds('all')).toEqual([
      ['Today', ['e4', 'e3']],
      ['Yesterday', ['e1']],
      ['Thursday, December 10', ['e6']],
      ['Friday, January 3, 2025', ['e7']],
      ['Unknown date', ['e2', 'e5']],
    ]);
  });

  it('labels the groups in Turkish', () => {
    setLanguage('tr');
    expect(groupIds('all').map(([label]) => label)).toEqual(['Bugün', 'Dün', '10 Aralık Perşembe', '3 Ocak 2025 Cuma', 'Tarih bilinmiyor']);
  });

  it('shows at most the newest entries the overview sends', () => {
    const many = Array.from({ length: SHOWN_HISTORY + 5 }, (_, index) => entry(`m${index}`, 'install', new Date(NOW.getTime() - index * 60_000).toISOString()));
    const groups = activityGroups(readActivity(many), '', 'all', NOW);
    const shown = groups.flatMap((group) => group.items.map((item) => item.id));
    expect(shown).toHaveLength(SHOWN_HISTORY);
    expect(shown.at(-1)).toBe(`m${SHOWN_HISTORY - 1}`);
  });
});

describe('the event filter and the search', () => {
  it.each<[EventFilter, string, unknown[]]>([
    ['install', '', [['Yesterday', ['e1']], ['Thursday, December 10', ['e6']]]],
    ['remove', '', [['Friday, January 3, 2025', ['e7']], ['Unknown date', ['e2']]]],
    ['all', 'codex', [['Today', ['e4']]]],
    ['all', 'IRMAK', [['Today', ['e4']]]],
    ['all', 'irmak', []],
    ['all', 'ırmak code', [['Today', ['e4']]]],
    ['install', 'istanbul gemini', [['Thursday, December 10', ['e6']]]],
    ['remove', 'codex', []],
  ])('%s with "%s"', (filter, query, expected) => {
    expect(groupIds(filter, query)).toEqual(expected);
  });
});

describe('texts', () => {
  it.each<[string, string, string]>([
    ['install', 'Installed', 'Kuruldu'],
    ['remove', 'Removed', 'Kaldırıldı'],
    ['disable', 'Turned off', 'Kapatıldı'],
    ['enable', 'Turned on', 'Açıldı'],
    ['upgrade', 'upgrade', 'upgrade'],
    ['', '', ''],
  ])('the label of "%s"', (action, english, turkish) => {
    expect(actionLabel(action)).toBe(english);
    setLanguage('tr');
    expect(actionLabel(action)).toBe(turkish);
  });

  it.each<['en' | 'tr', number, string]>([
    ['en', 1, '1 event'],
    ['en', 0, '0 events'],
    ['en', 200, '200 events'],
    ['tr', 1, '1 işlem'],
    ['tr', 12, '12 işlem'],
  ])('the count in %s of %d', (language, count, expected) => {
    setLanguage(language);
    expect(eventCount(count)).toBe(expected);
  });
});
