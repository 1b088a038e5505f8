// The leaderboard's rules without a screen: ranks in both modes, sorting with missing values
// last, the pager's labels, the agent columns, the best tool per agent, the podium, the cells'
// measures, the row links and the update time, and the reading of a malformed market.
import { afterEach, describe, expect, it } from 'vitest';
import { setLanguage } from '../../../../src/i18n';
import type { BenchmarkPage, BenchmarkRow } from '../../../../src/ipc';
import { agentColumns, agentNames, bestOnEachAgent, filterAgents } from '../../../../src/screens/benchmark/agent-columns';
import {
  INITIAL_QUERY,
  type RankedRow,
  type SortState,
  boardPageLabel,
  boardSummary,
  nextSort,
  pageCount,
  pageRows,
  rankedRows,
  sitePageLabel,
  sortedRows,
} from '../../../../src/screens/benchmark/board-rows';
import { changeText, heatPercent, kindLabel, powerFill, sourceShort } from '../../../../src/screens/benchmark/cell-texts';
import { type MarketAgent, type MarketRow, readMarket, sourceMap } from '../../../../src/screens/benchmark/market-view';
import { bestAgentOf, digitCells, podiumSteps } from '../../../../src/screens/benchmark/podium';
import { siteLink } from '../../../../src/screens/benchmark/site-link';
import { updateTime } from '../../../../src/screens/benchmark/update-time';
import { SITE_URL } from '../../../../src/config/build-settings';

afterEach(() => setLanguage('en'));

function row(id: string, fields: Partial<BenchmarkRow> = {}): BenchmarkRow {
  return { id, title: id, href: `/tool/${id}`, kind: 'free', power: 50, change: null, scores: {}, ...fields };
}

function page(rows: BenchmarkRow[], fields: Partial<BenchmarkPage> = {}): BenchmarkPage {
  return { updatedAt: null, agents: [], rows, more: false, ...fields };
}

function ranked(rows: BenchmarkRow[]): RankedRow[] {
  return rankedRows(page(rows), INITIAL_QUERY, new Map());
}

function marketRow(id: string, fields: Partial<MarketRow> = {}): MarketRow {
  return { id, title: id, href: '', kind: 'free', power: 50, change: null, scores: {}, source: null, ...fields };
}

function marketAgent(key: string, fields: Partial<MarketAgent> = {}): MarketAgent {
  return { key, name: key.toUpperCase(), race: null, free: null, count: null, ...fields };
}

const ids = (rows: readonly { id: string }[]) => rows.map((entry) => entry.id);

describe('ranked rows', () => {
  it('ranks the whole board by power, equal powers in the answer order, sources from the market', () => {
    const rows = rankedRows(page([row('a', { power: 40 }), row('b', { power: 90 }), row('c', { power: 40 }), row('d', { power: 95 })]), INITIAL_QUERY, new Map([['c', 'saha']]));
    expect(rows.map((entry) => [entry.id, entry.rank, entry.source])).toEqual([
      ['d', 1, null],
      ['b', 2, null],
      ['a', 3, null],
      ['c', 4, 'saha'],
    ]);
  });

  it('keeps the site order of a filtered page and ranks from the pages before it', () => {
    const rows = rankedRows(page([row('low', { power: 1 }), row('high', { power: 99 })]), { search: 'pdf', agent: '', page: 3 }, new Map());
    expect(rows.map((entry) => [entry.id, entry.rank])).toEqual([
      ['low', 81],
      ['high', 82],
    ]);
  });

  it('prefers a row’s own source to the market’s', () => {
    const own = { ...row('a'), source: 'tahmini' } as BenchmarkRow;
    expect(rankedRows(page([own]), INITIAL_QUERY, new Map([['a', 'saha']]))[0]?.source).toBe('tahmini');
  });
});

describe('sorting', () => {
  const board = ranked([
    row('alpha', { power: 90, change: 2, scores: { codex: 70 } }),
    row('beta', { power: 80, change: null, scores: {} }),
    row('gamma', { power: 70, change: -1, scores: { codex: 95 } }),
    row('delta', { power: 60, change: 2, scores: { codex: 70 } }),
  ]);

  it.each<[string, SortState, string[]]>([
    ['rank ascending', { key: 'rank', direction: 'asc' }, ['alpha', 'beta', 'gamma', 'delta']],
    ['rank descending', { key: 'rank', direction: 'desc' }, ['delta', 'gamma', 'beta', 'alpha']],
    ['power ascending', { key: 'power', direction: 'asc' }, ['delta', 'gamma', 'beta', 'alpha']],
    ['an agent descending: missing last, ties in rank order', { key: 'agent:codex', direction: 'desc' }, ['gamma', 'alpha', 'delta', 'beta']],
    ['an agent ascending: missing still last', { key: 'agent:codex', direction: 'asc' }, ['alpha', 'delta', 'gamma', 'beta']],
    ['change descending: null last', { key: 'change', direction: 'desc' }, ['alpha', 'delta', 'gamma', 'beta']],
    ['change ascending: null still last', { key: 'change', direction: 'asc' }, ['gamma', 'alpha', 'delta', 'beta']],
    ['an agent nobody scored: rank order', { key: 'agent:claude', direction: 'desc' }, ['alpha', 'beta', 'gamma', 'delta']],
  ])('%s', (_name, sort, expected) => {
    expect(ids(sortedRows(board, sort))).toEqual(expected);
  });

  it('compares titles by the interface language’s collation', () => {
    const titles = ranked([row('1', { title: 'zeta' }), row('2', { title: 'ılık' }), row('3', { title: 'iz' }), row('4', { title: 'ça' }), row('5', { title: 'cz' })]);
    const order = (direction: SortState['direction']) => sortedRows(titles, { key: 'tool', direction }).map((entry) => entry.title);
    expect(order('asc')).toEqual(['ça', 'cz', 'iz', 'ılık', 'zeta']);
    setLanguage('tr');
    // Turkish letters: ç after c, the dotless ı before i.
    expect(order('asc')).toEqual(['cz', 'ça', 'ılık', 'iz', 'zeta']);
    expect(order('desc')).toEqual(['zeta', 'iz', 'ılık', 'ça', 'cz']);
  });

  it('turns the active column round and starts each other column in its own direction', () => {
    expect(nextSort({ key: 'rank', direction: 'asc' }, 'rank')).toEqual({ key: 'rank', direction: 'desc' });
    expect(nextSort({ key: 'rank', direction: 'asc' }, 'tool')).toEqual({ key: 'tool', direction: 'asc' });
    for (const key of ['power', 'change', 'agent:codex'] as const) expect(nextSort({ key: 'rank', direction: 'asc' }, key)).toEqual({ key, direction: 'desc' });
  });
});

describe('paging', () => {
  const sixty = ranked(Array.from({ length: 60 }, (_, index) => row(`t${index + 1}`, { power: 100 - index })));

  it('pages a board of 60 as 1–25, 26–50 and 51–60', () => {
    expect(pageCount(60)).toBe(3);
    expect([1, 2, 3].map((number) => pageRows(sixty, number).map((entry) => entry.rank)).map((ranks) => [ranks[0], ranks[ranks.length - 1]])).toEqual([
      [1, 25],
      [26, 50],
      [51, 60],
    ]);
    expect([1, 2, 3].map((number) => boardPageLabel(number, 60))).toEqual(['1–25 of 60 tools', '26–50 of 60 tools', '51–60 of 60 tools']);
    expect(pageRows(sixty, 9).map((entry) => entry.rank)[0]).toBe(51);
  });

  it('words the labels in both languages', () => {
    expect(boardPageLabel(1, 1)).toBe('1–1 of 1 tool');
    expect(pageCount(0)).toBe(1);
    expect(sitePageLabel(3)).toBe('Page 3');
    expect(boardSummary(sixty, false)).toBe('60 tools ranked');
    expect(boardSummary(sixty.slice(0, 1), false)).toBe('1 tool ranked');
    expect(boardSummary(sixty.slice(0, 3), true)).toBe('Tools 1–3');
    expect(boardSummary([], true)).toBe('No matches');
    setLanguage('tr');
    expect(boardPageLabel(3, 60)).toBe('60 araçtan 51–60');
    expect(sitePageLabel(2)).toBe('Sayfa 2');
    expect(boardSummary(sixty, false)).toBe('60 araç sıralandı');
    expect(boardSummary(sixty.slice(0, 3), true)).toBe('Araç 1–3');
  });
});

describe('agent columns', () => {
  const agents = ['a', 'b', 'c', 'd', 'e'].map((key) => ({ key, name: key }));
  const market = [marketAgent('a', { race: 50 }), marketAgent('b', { free: 80 }), marketAgent('c', { race: 70, free: 99 }), marketAgent('d', { race: 60 }), marketAgent('e', { race: 10 })];

  it('orders by race, else free, and keeps four', () => {
    expect(ids(agentColumns(agents, market, '').map((agent) => ({ id: agent.key })))).toEqual(['b', 'c', 'd', 'a']);
  });

  it('puts a chosen fifth agent in place of the fourth', () => {
    expect(agentColumns(agents, market, 'e').map((agent) => agent.key)).toEqual(['b', 'c', 'd', 'e']);
    expect(agentColumns(agents, market, 'c').map((agent) => agent.key)).toEqual(['b', 'c', 'd', 'a']);
  });

  it('counts agents the market lacks below every known one, in the list order', () => {
    expect(agentColumns([{ key: 'x', name: 'x' }, ...agents.slice(0, 2), { key: 'y', name: 'y' }], [marketAgent('a')], '').map((agent) => agent.key)).toEqual(['a', 'x', 'b', 'y']);
    expect(agentColumns(agents, [], '').map((agent) => agent.key)).toEqual(['a', 'b', 'c', 'd']);
  });

  it('takes the read agents for the filter when there are any, and names them last', () => {
    expect(filterAgents([], [marketAgent('a')])).toEqual([{ key: 'a', name: 'A' }]);
    expect(filterAgents([{ key: 'z', name: 'Zed' }], [marketAgent('a')])).toEqual([{ key: 'z', name: 'Zed' }]);
    expect(agentNames([marketAgent('a')], [{ key: 'a', name: 'Read' }]).get('a')).toBe('Read');
  });

  it('finds the best row per agent in power order, the first winning a tie, and skips agents nobody scored', () => {
    const board = [marketRow('first', { scores: { a: 80 } }), marketRow('second', { scores: { a: 80, b: 30 } }), marketRow('third', { scores: { b: 31 } })];
    expect(bestOnEachAgent(board, agents.slice(0, 3)).map((best) => [best.agent.key, best.row.id, best.score])).toEqual([
      ['a', 'first', 80],
      ['b', 'third', 31],
    ]);
  });
});

describe('podium', () => {
  it('stands second, first and third, each with its best agent (the first key on a tie)', () => {
    const board = [marketRow('one', { scores: { b: 90, a: 90 } }), marketRow('two', { scores: { codex: 60, claude: 70 } }), marketRow('three')];
    expect(podiumSteps(board)?.map((step) => [step.place, step.row.id, step.bestAgent])).toEqual([
      [2, 'two', 'claude'],
      [1, 'one', 'b'],
      [3, 'three', null],
    ]);
    expect(podiumSteps(board.slice(0, 2))).toBeNull();
    expect(bestAgentOf({})).toBeNull();
  });

  it('draws the digits on 3 × 5 cells', () => {
    const draw = (digit: number) => digitCells(digit).map((filled) => (filled ? '#' : '.')).join('');
    expect(draw(1)).toBe('.#.##..#..#.###');
    expect(draw(2)).toBe('###..#####..###');
    expect(draw(3)).toBe('###..####..####');
  });
});

describe('cells', () => {
  it.each([
    [0, 0],
    [40, 0],
    [55, 25],
    [70, 50],
    [100, 100],
    [255, 100],
  ])('score %d has a heat of %d %%', (score, heat) => {
    expect(heatPercent(score)).toBe(heat);
  });

  it('holds the power bar within 0–100 % in whole percent and writes the change with one decimal and a real minus', () => {
    expect([powerFill(130), powerFill(-5), powerFill(42), powerFill(41.6)]).toEqual([100, 0, 42, 42]);
    expect([changeText(3.4), changeText(-1.25), changeText(0)]).toEqual(['+3.4%', '\u22121.3%', '0.0%']);
  });

  it('names kinds and sources', () => {
    expect(['free', 'paid', 'katalog', 'zuv', 'other'].map((kind) => kindLabel(kind).text)).toEqual(['Free', 'Paid', 'Paid', 'ZUV', 'Community']);
    expect(['saha', 'tahmini', 'x', null].map(sourceShort)).toEqual(['Field', 'Est.', '—', '—']);
    setLanguage('tr');
    expect(['free', 'paid', 'zuv', 'x'].map((kind) => kindLabel(kind).text)).toEqual(['Ücretsiz', 'Ücretli', 'ZUV', 'Topluluk']);
    expect(['saha', 'tahmini'].map(sourceShort)).toEqual(['Saha', 'Tahm.']);
  });
});

describe('row links', () => {
  it.each([
    ['/tool/a', `${SITE_URL}/tool/a`],
    ['tool/b?x=1', `${SITE_URL}/tool/b?x=1`],
    [`${SITE_URL}/c`, `${SITE_URL}/c`],
  ])('opens %s on the site', (href, address) => {
    expect(siteLink(href)).toBe(address);
  });

  it.each(['https://evil.example/x', '//evil.example/x', `${SITE_URL.replace('https://', 'https://user@')}/x`, `${SITE_URL.replace('https://', 'https://:pw@')}/x`, 'javascript:alert(1)', `${SITE_URL.replace('https:', 'http:')}/x`, '', 'http://[bad'])('gives %s no link', (href) => {
    expect(siteLink(href)).toBeNull();
  });
});

describe('update time', () => {
  it('reads seconds and milliseconds as the same moment, and 0, negatives and non-numbers as unknown', () => {
    expect(updateTime(1_766_000_000, null)).toBe(1_766_000_000_000);
    expect(updateTime(1_766_000_000_000, null)).toBe(1_766_000_000_000);
    for (const value of [0, -5, Number.NaN, Number.POSITIVE_INFINITY, '1766000000', undefined]) expect(updateTime(value, null)).toBeNull();
  });

  it('falls back to the board’s time when the market has none', () => {
    expect(updateTime(undefined, 1_766_000_000)).toBe(1_766_000_000_000);
    expect(updateTime('soon', 1_766_000_000)).toBe(1_766_000_000_000);
  });
});

const NO_TOTALS = { free: 0, paid: 0, zuv: 0, community: 0, sales7: 0 };

describe('the market object', () => {
  it('counts strings, NaN and infinities as missing, and drops rows without an identifier or title', () => {
    const view = readMarket({
      at: '1766000000',
      board: [
        { id: 'a', title: 'A', power: '90', change: Number.NaN, scores: { codex: '80', claude: 70, gemini: Number.POSITIVE_INFINITY }, source: 5, href: 7 },
        { id: 'b', title: 'B', power: 60, change: -2, scores: 'none', source: 'saha', kind: 'zuv', href: '/b' },
        { title: 'no id' },
        'text',
        null,
      ],
      agents: [{ key: 'codex', name: 'Codex', race: '80', free: 70, count: Number.NaN }, { name: 'no key' }, { key: 'k', name: 3 }],
    });
    expect(view).toEqual({
      at: null,
      board: [
        { id: 'b', title: 'B', href: '/b', kind: 'zuv', power: 60, change: -2, scores: {}, source: 'saha' },
        { id: 'a', title: 'A', href: '', kind: '', power: null, change: null, scores: { claude: 70 }, source: null },
      ],
      agents: [
        { key: 'codex', name: 'Codex', race: null, free: 70, count: null },
        { key: 'k', name: 'k', race: null, free: null, count: null },
      ],
      trends: { index: [], totals: NO_TOTALS },
    });
    expect(sourceMap(view)).toEqual(new Map([['b', 'saha']]));
  });

  it('takes lists that are not lists as empty and a non-object as no market', () => {
    expect(readMarket({ board: { a: 1 }, agents: 'x' })).toEqual({ at: null, board: [], agents: [], trends: { index: [], totals: NO_TOTALS } });
    expect(readMarket([])).toBeNull();
    expect(readMarket('ok')).toBeNull();
    expect(readMarket(null)).toBeNull();
  });

  it('keeps agent keys such as __proto__ as plain keys', () => {
    const view = readMarket(JSON.parse('{"board":[{"id":"a","title":"A","power":1,"scores":{"__proto__":90,"constructor":5}}]}'));
    expect(view?.board[0]?.scores).toEqual(Object.assign(Object.create(null), { ['__proto__']: 90, constructor: 5 }));
    expect(bestAgentOf(view?.board[0]?.scores ?? {})).toBe('__proto__');
  });
});
