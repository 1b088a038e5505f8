// The Trends and Field reports rules without a screen: the index chart's scale, points, gaps and
// end labels, the agent race, and the community and local views made from malformed summaries.
import { describe, expect, it } from 'vitest';
import type { ReportsSummary, UsageRow } from '../../../../src/ipc';
import { emptyReportsSummary } from '../../../../src/ipc/report-types';
import { raceRows } from '../../../../src/screens/benchmark/agent-race';
import {
  type Frame,
  chartScale,
  dayLabelIndexes,
  endLabelYs,
  hasHistory,
  linePath,
  movedSelection,
  nearestPoint,
} from '../../../../src/screens/benchmark/chart-scale';
import { communityView, dayRows, localView, skillName } from '../../../../src/screens/benchmark/field-view';
import type { MarketAgent } from '../../../../src/screens/benchmark/market-view';
import { readTrends } from '../../../../src/screens/benchmark/trend-data';

const FRAME: Frame = { width: 320, height: 120, left: 10, right: 10, top: 10, bottom: 10 };

describe('the index scale', () => {
  it.each([
    { values: [62.4, 63.1, 65.0], low: 62, high: 65, step: 1, ticks: [62, 63, 64, 65] },
    { values: [50, 50, 50], low: 49, high: 51, step: 0.5, ticks: [49, 49.5, 50, 50.5, 51] },
    { values: [0.03, 0.05, 0.09], low: 0.02, high: 0.1, step: 0.02, ticks: [0.02, 0.04, 0.06, 0.08, 0.1] },
    { values: [40], low: 39, high: 41, step: 0.5, ticks: [39, 39.5, 40, 40.5, 41] },
    { values: [0, 100], low: 0, high: 100, step: 50, ticks: [0, 50, 100] },
    { values: [10, 31], low: 10, high: 40, step: 10, ticks: [10, 20, 30, 40] },
  ])('$values → $low–$high by $step', ({ values, low, high, step, ticks }) => {
    const scale = chartScale(values);
    expect(scale).not.toBeNull();
    expect(scale?.low).toBeCloseTo(low, 9);
    expect(scale?.high).toBeCloseTo(high, 9);
    expect(scale?.step).toBeCloseTo(step, 9);
    expect(scale?.ticks).toEqual(ticks);
  });

  it('has none without values', () => {
    expect(chartScale([])).toBeNull();
  });
});

function indexEntry(day: number, free: unknown, paid: unknown) {
  return { day: `2026-11-${String(day).padStart(2, '0')}`, free: { all: free }, paid: { all: paid } };
}

describe('the market trends', () => {
  it('keep the last 30 of 45 index entries in their order', () => {
    const index = Array.from({ length: 45 }, (_, day) => ({ day: `d${day}`, free: { all: day }, paid: { all: day + 1 } }));
    const { index: points } = readTrends({ index });
    expect(points).toHaveLength(30);
    expect(points[0]).toEqual({ day: 'd15', free: 15, paid: 16 });
    expect(points[29]?.day).toBe('d44');
  });

  it('count NaN, infinities, strings and missing objects as no value', () => {
    const { index } = readTrends({
      index: [indexEntry(1, Number.NaN, Infinity), indexEntry(2, '60', -Infinity), { day: '2026-11-03' }, indexEntry(4, 61, 62), 'junk'],
    });
    expect(index.map((point) => [point.free, point.paid])).toEqual([
      [null, null],
      [null, null],
      [null, null],
      [61, 62],
      [null, null],
    ]);
  });

  it('give 0 for totals that are missing or not numbers', () => {
    expect(readTrends({ totals: { free: 1840, paid: '212', zuv: Number.NaN, sales7: 27 } }).totals).toEqual({
      free: 1840,
      paid: 0,
      zuv: 0,
      community: 0,
      sales7: 27,
    });
    expect(readTrends({ index: 'x', totals: [] })).toEqual({ index: [], totals: { free: 0, paid: 0, zuv: 0, community: 0, sales7: 0 } });
  });
});

describe('the index chart', () => {
  it.each([
    { name: 'one point', points: [{ day: 'a', free: 60, paid: 61 }], history: false },
    {
      name: 'points without values',
      points: [
        { day: 'a', free: null, paid: null },
        { day: 'b', free: null, paid: null },
      ],
      history: false,
    },
    {
      name: 'two points, one paid value',
      points: [
        { day: 'a', free: null, paid: null },
        { day: 'b', free: null, paid: 3 },
      ],
      history: true,
    },
  ])('has history with $name: $history', ({ points, history }) => {
    expect(hasHistory(points)).toBe(history);
  });

  it('leaves a gap at a missing value and starts again at the next one', () => {
    const scale = { low: 0, high: 100, step: 25, ticks: [] };
    expect(linePath([0, 100, null, 50, Number.NaN, 0], scale, { ...FRAME, width: 70 })).toBe('M10.0 110.0L20.0 10.0M40.0 60.0M60.0 110.0');
    expect(linePath([null, null], scale, FRAME)).toBe('');
  });

  it.each([
    { name: 'equal values', free: 50, paid: 50, placed: { free: 58, paid: 42 } },
    { name: '6 px apart, paid above', free: 53, paid: 47, placed: { free: 58, paid: 42 } },
    { name: '6 px apart, free above', free: 47, paid: 53, placed: { free: 42, paid: 58 } },
    { name: 'far enough', free: 80, paid: 20, placed: { free: 80, paid: 20 } },
    { name: 'only free', free: 30, paid: null, placed: { free: 30, paid: null } },
  ])('places the end labels: $name', ({ free, paid, placed }) => {
    expect(endLabelYs(free, paid)).toEqual(placed);
  });

  it.each([
    { count: 30, labels: [0, 14, 29] },
    { count: 2, labels: [0, 1] },
    { count: 1, labels: [0] },
    { count: 0, labels: [] },
  ])('labels the days $labels of $count points', ({ count, labels }) => {
    expect(dayLabelIndexes(count)).toEqual(labels);
  });

  it.each([
    { x: -50, point: 0 },
    { x: 10, point: 0 },
    { x: 165, point: 15 },
    { x: 172, point: 16 },
    { x: 176, point: 17 },
    { x: 999, point: 29 },
  ])('selects point $point for the pointer at $x', ({ x, point }) => {
    expect(nearestPoint(x, 30, { ...FRAME, width: 310 })).toBe(point);
  });

  it.each([
    { key: 'ArrowLeft', selected: null, next: 29 },
    { key: 'ArrowRight', selected: null, next: 29 },
    { key: 'ArrowLeft', selected: 29, next: 28 },
    { key: 'ArrowLeft', selected: 0, next: 0 },
    { key: 'ArrowRight', selected: 28, next: 29 },
    { key: 'ArrowRight', selected: 29, next: 29 },
    { key: 'Home', selected: 12, next: 0 },
    { key: 'End', selected: 3, next: 29 },
    { key: 'Enter', selected: 3, next: undefined },
  ])('moves $key from $selected to $next', ({ key, selected, next }) => {
    expect(movedSelection(key, selected, 30)).toBe(next);
  });
});

function agent(key: string, race: number | null, free: number | null = null, count: number | null = null): MarketAgent {
  return { key, name: key.toUpperCase(), race, free, count };
}

describe('the agent race', () => {
  it('leaves out agents without a value above 0, orders by value and names through the map', () => {
    const rows = raceRows([agent('a', 0), agent('b', null, 40), agent('c', 70, 10, 12), agent('d', null), agent('e', -3)], new Map([['c', 'Cee']]));
    expect(rows).toEqual([
      { key: 'c', label: 'Cee', value: 70, count: 12 },
      { key: 'b', label: 'B', value: 40, count: null },
    ]);
  });

  it('draws at most eight of nine agents', () => {
    const rows = raceRows(
      Array.from({ length: 9 }, (_, i) => agent(`a${i}`, 10 + i)),
      new Map(),
    );
    expect(rows.map((row) => row.key)).toEqual(['a8', 'a7', 'a6', 'a5', 'a4', 'a3', 'a2', 'a1']);
  });
});

function summary(totals: Record<string, unknown>, rest: Record<string, unknown> = {}) {
  return { window_days: 30, totals, ...rest };
}

describe('the community view', () => {
  it.each([
    { name: 'no answer yet', answer: undefined, state: 'loading' },
    { name: 'a failed call', answer: null, state: 'unavailable' },
    { name: 'a list', answer: [], state: 'unavailable' },
    { name: 'a text', answer: 'x', state: 'unavailable' },
    { name: '0 reports', answer: summary({ reports: 0, installs: 9 }), state: 'empty' },
    { name: 'no totals', answer: {}, state: 'empty' },
    { name: '19 runs, 5 desktops', answer: summary({ reports: 19, installs: 5 }), state: 'thin' },
    { name: '40 runs, 2 desktops', answer: summary({ reports: 40, installs: 2 }), state: 'thin' },
    { name: '20 runs, 3 desktops', answer: summary({ reports: 20, installs: 3 }), state: 'ready' },
    { name: 'runs as a text', answer: summary({ reports: '50', installs: 3 }), state: 'empty' },
  ])('is $state for $name', ({ answer, state }) => {
    expect(communityView(answer).state).toBe(state);
  });

  it.each([
    { value: 0, days: 30 },
    { value: undefined, days: 30 },
    { value: 'x', days: 30 },
    { value: 7, days: 7 },
    { value: 7.4, days: 7 },
    { value: -3, days: 30 },
  ])('reads window_days $value as $days days', ({ value, days }) => {
    const view = communityView({ window_days: value, totals: { reports: 0 } });
    expect(view.state === 'empty' && view.results.windowDays).toBe(days);
  });

  it('keeps totals that are finite and drops the others', () => {
    const view = communityView(summary({ reports: 20.4, installs: -3, success: Number.NaN, rating: 4.2, tokens: '9' }));
    expect(view.state !== 'loading' && view.state !== 'unavailable' && view.results.totals).toEqual({
      reports: 20,
      installs: 0,
      success: null,
      rating: 4.2,
      tokens: null,
    });
  });

  it('drops blank keys, missing success and 0 reports, and puts small rows last', () => {
    const view = communityView(
      summary(
        { reports: 100, installs: 5 },
        {
          agents: [
            { agent: '', success: 90, reports: 50 },
            { agent: '   ', success: 90, reports: 50 },
            { agent: 'nosuccess', reports: 50 },
            { agent: 'textsuccess', success: '90', reports: 50 },
            { agent: 'nan', success: Number.NaN, reports: 50 },
            { agent: 'none', success: 90, reports: 0 },
            { agent: 'almost-none', success: 90, reports: 0.4 },
            { agent: 7, success: 90, reports: 50 },
            'junk',
            { agent: 'small', success: 99, reports: 9 },
            { agent: 'low', success: 40, reports: 80, rating: 3.5 },
            { agent: 'high', success: 80, reports: 10 },
            { agent: 'high-more', success: 80, reports: 30 },
            { agent: ' spaced ', success: 50, reports: 9.6 },
          ],
          models: 'not a list',
        },
      ),
    );
    if (view.state !== 'ready') throw new Error(view.state);
    expect(view.results.agents.map((row) => [row.key, row.reports, row.small])).toEqual([
      ['high-more', 30, false],
      ['high', 10, false],
      [' spaced ', 10, false],
      ['low', 80, false],
      ['small', 9, true],
    ]);
    expect(view.results.models).toEqual([]);
  });

  it('keeps the first six models in their order and the best eight skills with installs and tokens', () => {
    const models = Array.from({ length: 8 }, (_, i) => ({ model: `m${i}`, success: i * 10, reports: 20 }));
    const skills = Array.from({ length: 10 }, (_, i) => ({ skill: `k:s${i}`, success: 50 + i, reports: i === 9 ? 9 : 20, installs: i, tokens: i === 0 ? 'x' : 100 * i }));
    const view = communityView(summary({ reports: 100, installs: 5 }, { models, skills }));
    if (view.state !== 'ready') throw new Error(view.state);
    expect(view.results.models.map((row) => row.key)).toEqual(['m0', 'm1', 'm2', 'm3', 'm4', 'm5']);
    expect(view.results.skills.map((row) => row.key)).toEqual(['k:s8', 'k:s7', 'k:s6', 'k:s5', 'k:s4', 'k:s3', 'k:s2', 'k:s1']);
    expect(view.results.skills[0]).toMatchObject({ installs: 8, tokens: 800 });
  });

  it('puts a skill with 9 reports after every skill with 10 or more', () => {
    const skills = [
      { skill: 'k:nine', success: 100, reports: 9 },
      { skill: 'k:ten', success: 10, reports: 10 },
    ];
    const view = communityView(summary({ reports: 100, installs: 5 }, { skills }));
    if (view.state !== 'ready') throw new Error(view.state);
    expect(view.results.skills.map((row) => [row.key, row.small, row.installs, row.tokens])).toEqual([
      ['k:ten', false, 0, null],
      ['k:nine', true, 0, null],
    ]);
  });
});

describe('the community days', () => {
  it('fills the days between the first and the last with 0 runs and no success', () => {
    expect(
      dayRows([
        { day: '2025-03-04', reports: 3, success: 75 },
        { day: '2025-03-01', reports: 2 },
      ]),
    ).toEqual([
      { day: '2025-03-01', reports: 2, success: null },
      { day: '2025-03-02', reports: 0, success: null },
      { day: '2025-03-03', reports: 0, success: null },
      { day: '2025-03-04', reports: 3, success: 75 },
    ]);
  });

  it('lets a later entry for a day win and skips days not written as YYYY-MM-DD', () => {
    expect(
      dayRows([
        { day: '2025-02-28', reports: 1, success: 10 },
        { day: '2025-3-01', reports: 7 },
        { day: '2025-02-31', reports: 7 },
        { day: '2025-03-01T00:00', reports: 7 },
        { day: 20250301, reports: 7 },
        { day: '2025-02-28', reports: 4, success: Infinity },
        null,
      ]),
    ).toEqual([{ day: '2025-02-28', reports: 4, success: null }]);
    expect(dayRows('x')).toEqual([]);
  });

  it('crosses months and years in UTC and cuts 401 days to 400', () => {
    const days = dayRows([
      { day: '2024-12-31', reports: 1 },
      { day: '2026-02-04', reports: 2 },
    ]);
    expect(days).toHaveLength(400);
    expect(days[1]?.day).toBe('2025-01-01');
    expect(days[399]).toEqual({ day: '2026-02-03', reports: 0, success: null });
  });
});

function usage(key: string, reports: number, success: number | null): UsageRow {
  return { key, reports, success, rating: null, tokens: null };
}

describe('the local view', () => {
  const base: ReportsSummary = { ...emptyReportsSummary(), overall: usage('all', 12, 70) };

  it('is empty without a summary or without reports', () => {
    expect(localView(null)).toBeNull();
    expect(localView(emptyReportsSummary())).toBeNull();
  });

  it('keeps rows with reports and a success, in the result order, skills cut to eight', () => {
    const view = localView({
      ...base,
      agents: [usage('claude', 3, 50), usage('pi', 12, 40), usage('codex', 0, null), usage('other', 4, null)],
      skills: Array.from({ length: 10 }, (_, i) => usage(`k:s${i}`, 10 + i, 50)),
    });
    expect(view?.agents.map((row) => row.key)).toEqual(['pi', 'claude']);
    expect(view?.skills.map((row) => row.key)).toEqual(['k:s9', 'k:s8', 'k:s7', 'k:s6', 'k:s5', 'k:s4', 'k:s3', 'k:s2']);
  });

  it.each([
    { key: 'k:zuv-report', name: 'zuv-report' },
    { key: 'p:paid', name: 'paid' },
    { key: 'u:mine', name: 'mine' },
    { key: 'x:other', name: 'x:other' },
    { key: 'k', name: 'k' },
  ])('shows the skill key $key as $name', ({ key, name }) => {
    expect(skillName(key)).toBe(name);
  });
});
