// The Insights figures: change notes (with the minus sign), masked counts, the chart's scale,
// the ranked lists, the busiest chat hours and the quiet period.
import { afterEach, describe, expect, it } from 'vitest';
import { setLanguage } from '../../../../src/i18n';
import type { InsightDay, InsightTotals } from '../../../../src/ipc/manage-types';
import { busiestHours, changeNote, insightTiles, isQuietPeriod, maskedCount, rankedRows, viewsChart } from '../../../../src/screens/community-manage/insights-figures';

afterEach(() => setLanguage('en'));

const ZERO: InsightTotals = { views: 0, visitors: 0, joins: 0, leaves: 0, requests: 0, topics: 0, replies: 0, votes: 0, messages: 0 };
const totals = (extra: Partial<InsightTotals>): InsightTotals => ({ ...ZERO, ...extra });
const day = (name: string, views: number): InsightDay => ({ ...ZERO, day: name, views });

describe('change notes', () => {
  it.each<[string, number, number, boolean, string | null]>([
    ['a rise in percent', 100, 80, true, '+25% vs the previous 30 days'],
    ['a fall with the minus sign', 80, 100, true, '\u221220% vs the previous 30 days'],
    ['a rise from nothing in absolute numbers', 5, 0, true, '+5 vs the previous 30 days'],
    ['no change', 7, 7, false, 'No change vs the previous 30 days'],
    ['masked now hides the note', -3, 10, true, null],
    ['masked before hides the note', 10, -3, true, null],
    ['a net figure is computed from negative values', -2, -4, false, '+2 vs the previous 30 days'],
    ['a net fall below zero from a positive one', -2, 3, false, '\u22125 vs the previous 30 days'],
  ])('%s', (_name, value, previous, mayMask, note) => {
    expect(changeNote(value, previous, 30, mayMask)).toBe(note);
  });

  it('speaks Turkish', () => {
    setLanguage('tr');
    expect(changeNote(7, 7, 30, false)).toBe('önceki 30 güne göre değişmedi');
    expect(maskedCount(-1)).toBe('5’ten az');
  });
});

describe('the tiles', () => {
  it('masks views, computes net growth and activity, in order', () => {
    const tiles = insightTiles({ totals: totals({ views: -2, visitors: 12, joins: 3, leaves: 5, topics: 1, replies: 2, votes: 3, messages: 4 }), previous: { ...totals({ views: 40, visitors: 12, joins: 1, leaves: 1, messages: 5 }), days: [] } }, 30);
    expect(tiles.map(({ key, value, note }) => [key, value, note])).toEqual([
      ['views', 'Fewer than 5', null],
      ['visitors', '12', 'No change vs the previous 30 days'],
      ['joins', '3', '+200% vs the previous 30 days'],
      ['net', '-2', '\u22122 vs the previous 30 days'],
      ['talk', '10', '+100% vs the previous 30 days'],
    ]);
  });
});

describe('the views chart', () => {
  it('draws masked days at 2.5 of the scale 5', () => {
    expect(viewsChart([day('2026-12-01', -1), day('2026-12-02', -4)]).map(({ percent, masked }) => [percent, masked])).toEqual([
      [50, true],
      [50, true],
    ]);
  });

  it('scales to the busiest day and labels each column', () => {
    const columns = viewsChart([day('2026-12-01', 20), day('2026-12-02', 5), day('2026-12-03', -2)]);
    expect(columns.map(({ percent }) => percent)).toEqual([100, 25, 12.5]);
    expect(columns[2]?.label).toBe('Dec 3: Fewer than 5');
  });
});

describe('ranked lists', () => {
  it('keeps known non-zero keys, counts a masked one as 1 and shows it as <5', () => {
    const rows = rankedRows('sources', { dizin: -1, arama: 3, xyz: 9, kesfet: 0 });
    expect(rows.map(({ label, shown, percent }) => [label, shown, Math.round(percent)])).toEqual([
      ['Search', '3', 100],
      ['Community directory', '<5', 33],
    ]);
  });

  it('orders equal values by the shown label of the language', () => {
    const counts = { dogrudan: 4, dis: 4 };
    expect(rankedRows('sources', counts).map(({ key }) => key)).toEqual(['dogrudan', 'dis']);
    setLanguage('tr');
    expect(rankedRows('sources', counts).map(({ key }) => key)).toEqual(['dis', 'dogrudan']);
  });
});

describe('busiest chat hours', () => {
  const grid = (cells: [number, number, number][]) => {
    const rows = Array.from({ length: 7 }, () => Array.from({ length: 24 }, () => 0));
    for (const [row, hour, value] of cells) (rows[row] as number[])[hour] = value;
    return rows;
  };

  it('lists the three highest, ties in grid order', () => {
    expect(busiestHours(grid([[0, 9, 4], [1, 21, 4], [4, 18, 7]]))).toEqual(['Friday 18:00', 'Monday 09:00', 'Tuesday 21:00']);
  });

  it('counts a masked cell as 1 and reads the hours as sent, from 00 to 23', () => {
    expect(busiestHours(grid([[6, 23, -2], [0, 0, 2]]))).toEqual(['Monday 00:00', 'Sunday 23:00']);
    setLanguage('tr');
    expect(busiestHours(grid([[2, 0, 1]]))).toEqual(['Çarşamba 00:00']);
  });

  it('lists nothing for an empty grid', () => {
    expect(busiestHours([])).toEqual([]);
  });
});

describe('the quiet period', () => {
  it.each<[string, Partial<InsightTotals>, boolean]>([
    ['all zero', {}, true],
    ['masked views', { views: -1 }, false],
    ['one message', { messages: 1 }, false],
    ['one request', { requests: 1 }, false],
  ])('%s', (_name, extra, quiet) => {
    expect(isQuietPeriod(totals(extra))).toBe(quiet);
  });
});
