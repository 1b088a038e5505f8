// @vitest-environment jsdom
// The Benchmark screen in jsdom over scripted commands and a fake clock: the debounced search,
// the return to board mode, local and site paging, answers that come late or for an old query,
// the failed and empty states with their retries, the row links, a malformed market and the
// plain browser, where nothing loads.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { act } from 'react';
import { setLanguage } from '../../../../src/i18n';
import { type BenchmarkMarket, type BenchmarkPage, type BenchmarkQuery, type BenchmarkRow, desktopApi } from '../../../../src/ipc';
import { BenchmarkScreen } from '../../../../src/screens/benchmark/benchmark-screen';
import { SITE_HOST, SITE_URL } from '../../../../src/config/build-settings';
import { deferred, type Deferred } from '../../support/deferred';
import { type Rendered, renderElement } from '../../support/render-element';

const shell = vi.hoisted(() => ({ desktop: true }));

vi.mock('../../../../src/ipc/shell-adapter', async (original) => ({
  ...(await original<typeof import('../../../../src/ipc/shell-adapter')>()),
  get isDesktop() {
    return shell.desktop;
  },
}));

interface Asked<Q, A> {
  query: Q;
  answer: Deferred<A>;
}

let boards: Asked<BenchmarkQuery, BenchmarkPage>[] = [];
let markets: Asked<null, BenchmarkMarket>[] = [];
let rendered: Rendered | null = null;
const openLink = vi.fn<(url: string) => void>();

beforeEach(() => {
  vi.useFakeTimers();
  shell.desktop = true;
  boards = [];
  markets = [];
  openLink.mockReset();
  vi.spyOn(desktopApi, 'benchmark').mockImplementation((query) => {
    const answer = deferred<BenchmarkPage>();
    boards.push({ query, answer });
    return answer.promise;
  });
  vi.spyOn(desktopApi, 'benchmarkMarket').mockImplementation(() => {
    const answer = deferred<BenchmarkMarket>();
    markets.push({ query: null, answer });
    return answer.promise;
  });
});

afterEach(() => {
  rendered?.unmount();
  rendered = null;
  vi.useRealTimers();
  setLanguage('en');
});

function row(id: string, fields: Partial<BenchmarkRow> = {}): BenchmarkRow {
  return { id, title: `Tool ${id}`, href: `/tool/${id}`, kind: 'free', power: 50, change: null, scores: {}, ...fields };
}

function rows(count: number, prefix = 't'): BenchmarkRow[] {
  return Array.from({ length: count }, (_, index) => row(`${prefix}${index + 1}`, { power: 99 - (index % 99) }));
}

function boardPage(list: BenchmarkRow[], fields: Partial<BenchmarkPage> = {}): BenchmarkPage {
  return { updatedAt: null, agents: [{ key: 'codex', name: 'Codex' }], rows: list, more: false, ...fields };
}

const MARKET: BenchmarkMarket = {
  at: 1_766_000_000,
  agents: [{ key: 'codex', name: 'Codex', race: 70 }],
  board: [
    { id: 'a', title: 'Alpha', href: '/a', kind: 'free', power: 90, scores: { codex: 88 }, source: 'saha' },
    { id: 'b', title: 'Beta', href: '/b', kind: 'paid', power: 80, scores: { codex: 91 }, source: 'tahmini' },
    { id: 'c', title: 'Gamma', href: '/c', kind: 'zuv', power: 70, scores: {}, source: 'saha' },
  ],
};

function render(): HTMLElement {
  rendered = renderElement(<BenchmarkScreen openLink={openLink} motion="full" />);
  return rendered.container;
}

async function answer<A>(asked: Asked<unknown, A> | undefined, value: A): Promise<void> {
  await act(async () => asked?.answer.resolve(value));
}

async function fail<A>(asked: Asked<unknown, A> | undefined): Promise<void> {
  await act(async () => asked?.answer.reject('Invalid catalog response.'));
}

function searchBox(container: HTMLElement): HTMLInputElement {
  const input = container.querySelector<HTMLInputElement>('input[type="search"]');
  if (!input) throw new Error('no search box');
  return input;
}

function type(container: HTMLElement, text: string): void {
  const input = searchBox(container);
  const setValue = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value')?.set;
  act(() => {
    setValue?.call(input, text);
    input.dispatchEvent(new Event('input', { bubbles: true }));
  });
}

function wait(ms: number): void {
  act(() => vi.advanceTimersByTime(ms));
}

const ranks = (container: HTMLElement) => [...container.querySelectorAll('.bm-row .bm-rank')].map((cell) => Number(cell.textContent));
const titles = (container: HTMLElement) => [...container.querySelectorAll('.bm-row .bm-tool-title')].map((cell) => cell.textContent);
const textOf = (container: HTMLElement, selector: string) => container.querySelector(selector)?.textContent ?? null;

function button(container: HTMLElement, name: string): HTMLButtonElement {
  const found = [...container.querySelectorAll('button')].find((each) => each.textContent === name || each.getAttribute('aria-label') === name);
  if (!found) throw new Error(`no button ${name}`);
  return found;
}

function click(element: HTMLElement): void {
  act(() => element.click());
}

describe('loading and search', () => {
  it('asks for the market and the whole board at once, then one request for the text that stood 300 ms', async () => {
    const container = render();
    expect(markets).toHaveLength(1);
    expect(boards.map((each) => each.query)).toEqual([{ search: '', agent: '', page: 1 }]);
    type(container, 'ab');
    wait(200);
    type(container, 'abc');
    wait(299);
    expect(boards).toHaveLength(1);
    wait(1);
    expect(boards.map((each) => each.query)).toEqual([
      { search: '', agent: '', page: 1 },
      { search: 'abc', agent: '', page: 1 },
    ]);
  });

  it('sends the stripped text, and spaces alone return to board mode and rank 1', async () => {
    const container = render();
    await answer(boards[0], boardPage(rows(3)));
    type(container, '  pdf  ');
    wait(300);
    expect(boards[1]?.query).toEqual({ search: 'pdf', agent: '', page: 1 });
    await answer(boards[1], boardPage([row('p1'), row('p2')], { more: false }));
    expect(textOf(container, '.bm-summary')).toBe('Tools 1–2');
    type(container, '   ');
    wait(300);
    expect(boards[2]?.query).toEqual({ search: '', agent: '', page: 1 });
    await answer(boards[2], boardPage(rows(3)));
    expect(ranks(container)).toEqual([1, 2, 3]);
    expect(textOf(container, '.bm-summary')).toBe('3 tools ranked');
  });

  it('holds the box to 180 characters; Escape and the clear button empty it, the button keeps the focus in it', () => {
    const container = render();
    expect(searchBox(container).maxLength).toBe(180);
    type(container, 'pdf');
    act(() => {
      searchBox(container).dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));
    });
    expect(searchBox(container).value).toBe('');
    type(container, 'pdf');
    click(button(container, 'Clear search'));
    expect(searchBox(container).value).toBe('');
    expect(document.activeElement).toBe(searchBox(container));
  });
});

describe('answers that no longer belong', () => {
  it('drops the answer of an older query, early or late', async () => {
    const container = render();
    await answer(boards[0], boardPage(rows(2, 'board')));
    type(container, 'ab');
    wait(300);
    type(container, 'abc');
    wait(300);
    expect(boards.map((each) => each.query.search)).toEqual(['', 'ab', 'abc']);
    await answer(boards[1], boardPage([row('old')]));
    expect(titles(container)).toEqual(['Tool board1', 'Tool board2']);
    await answer(boards[2], boardPage([row('new')]));
    expect(titles(container)).toEqual(['Tool new']);
  });

  it('starts afresh each time the tab is opened, with new loads for the initial query', async () => {
    let container = render();
    await answer(boards[0], boardPage(rows(3)));
    type(container, 'pdf');
    wait(300);
    rendered?.unmount();
    rendered = null;
    container = render();
    expect(searchBox(container).value).toBe('');
    expect(boards.map((each) => each.query.search)).toEqual(['', 'pdf', '']);
    expect(markets).toHaveLength(2);
    await answer(boards[1], boardPage([row('late')]));
    expect(container.querySelectorAll('.bm-placeholder-row')).toHaveLength(10);
  });
});

describe('paging', () => {
  it('pages a board of 60 locally, 25 a page, without asking again', async () => {
    const container = render();
    await answer(boards[0], boardPage(rows(60)));
    expect(textOf(container, '.bm-pager-label')).toBe('1–25 of 60 tools');
    expect(button(container, 'Previous').disabled).toBe(true);
    click(button(container, 'Next'));
    expect(textOf(container, '.bm-pager-label')).toBe('26–50 of 60 tools');
    click(button(container, 'Next'));
    expect(textOf(container, '.bm-pager-label')).toBe('51–60 of 60 tools');
    expect(ranks(container)).toEqual(Array.from({ length: 10 }, (_, index) => 51 + index));
    expect(button(container, 'Next').disabled).toBe(true);
    expect(boards).toHaveLength(1);
  });

  it('pages a filtered answer on the site and ranks page 3 from 81', async () => {
    const container = render();
    await answer(boards[0], boardPage(rows(3)));
    type(container, 'pdf');
    wait(300);
    await answer(boards[1], boardPage(rows(40, 'p'), { more: true }));
    expect(textOf(container, '.bm-pager-label')).toBe('Page 1');
    click(button(container, 'Next'));
    expect(boards[2]?.query).toEqual({ search: 'pdf', agent: '', page: 2 });
    // While the page loads both directions wait.
    expect(button(container, 'Next').disabled).toBe(true);
    expect(button(container, 'Previous').disabled).toBe(true);
    await answer(boards[2], boardPage(rows(40, 'q'), { more: true }));
    click(button(container, 'Next'));
    await answer(boards[3], boardPage(rows(12, 'r'), { more: false }));
    expect(ranks(container)[0]).toBe(81);
    expect(ranks(container)).toHaveLength(12);
    expect(textOf(container, '.bm-summary')).toBe('Tools 81–92');
    expect(button(container, 'Next').disabled).toBe(true);
    click(button(container, 'Previous'));
    expect(boards[4]?.query.page).toBe(2);
  });

  it('writes every cell of the next page’s tools into the rows, links and missing values included', async () => {
    // Page 1: linked, scored tools with a change; page 2: foreign links, nothing scored, no change.
    const first = rows(25, 'a').map((each) => ({ ...each, kind: 'free', scores: { codex: 95 }, change: 2 }));
    const second = rows(25, 'b').map((each) => ({ ...each, power: 10, kind: 'paid', href: 'https://evil.example/t' }));
    const container = render();
    await answer(boards[0], boardPage([...first, ...second]));
    const cells = (selector: string) => [...container.querySelectorAll<HTMLElement>(`.bm-row ${selector}`)].map((cell) => cell.textContent);
    const secondPage = () => {
      expect(titles(container)).toEqual(second.map((each) => each.title));
      expect(container.querySelectorAll('.bm-open, .bm-row[data-linked]')).toHaveLength(0);
      expect(new Set(cells('.bm-kind'))).toEqual(new Set(['Paid']));
      expect(new Set(cells('.bm-score'))).toEqual(new Set(['—Not scored']));
      expect(container.querySelectorAll('.bm-score [data-heat], .bm-change')).toHaveLength(0);
      expect(new Set(cells('.bm-change-cell'))).toEqual(new Set(['—No change data']));
    };
    click(button(container, 'Next'));
    secondPage();
    click(button(container, 'Previous'));
    expect(titles(container)).toEqual(first.map((each) => each.title));
    expect(new Set(cells('.bm-kind'))).toEqual(new Set(['Free']));
    expect(new Set(cells('.bm-score'))).toEqual(new Set(['95']));
    expect(new Set(cells('.bm-change'))).toEqual(new Set(['+2.0%']));
    expect(container.querySelectorAll('.bm-open[tabindex="0"]')).toHaveLength(1);
    const open = [...container.querySelectorAll<HTMLButtonElement>('.bm-open')];
    expect(open).toHaveLength(25);
    click(open[2] as HTMLButtonElement);
    click(container.querySelectorAll<HTMLElement>('.bm-row')[4] as HTMLElement);
    expect(openLink.mock.calls).toEqual([[`${SITE_URL}/tool/a3`], [`${SITE_URL}/tool/a5`]]);
    click(button(container, 'Next'));
    secondPage();
    for (const each of container.querySelectorAll<HTMLElement>('.bm-row')) click(each);
    expect(openLink).toHaveBeenCalledTimes(2);
  });

  it('redraws the power bar, the heat and the change mark of a row that gets another tool', async () => {
    // The rows are kept by position: each one must take its new tool's measures, not keep the old.
    // Ranked by power, the 130 heads page 1 and the −5 closes page 2.
    const first = rows(25, 'a').map((each, index) => ({ ...each, power: index === 0 ? 130 : 70, scores: { codex: 100 }, change: 1.5 }));
    const second = rows(25, 'b').map((each, index) => ({ ...each, power: index === 24 ? -5 : 25, scores: { codex: 55 }, change: index === 24 ? 0 : -2 }));
    const container = render();
    await answer(boards[0], boardPage([...first, ...second]));
    const measures = (position: number) => {
      const cells = container.querySelectorAll<HTMLElement>('.bm-row')[position] as HTMLElement;
      const score = cells.querySelector<HTMLElement>('.bm-score-number');
      return {
        power: cells.querySelector('.bm-power-number')?.textContent,
        fill: cells.querySelector<HTMLElement>('.bm-bar')?.dataset.fill,
        heat: score?.dataset.heat,
        mark: cells.querySelector<HTMLElement>('.bm-change')?.dataset.mark,
        arrows: cells.querySelectorAll('.bm-change svg').length,
      };
    };
    const head = { power: '130', fill: '100', heat: '100', mark: 'up', arrows: 1 };
    const middle = { power: '70', fill: '70', heat: '100', mark: 'up', arrows: 1 };
    expect([measures(0), measures(24)]).toEqual([head, middle]);
    click(button(container, 'Next'));
    expect([measures(0), measures(24)]).toEqual([
      { power: '25', fill: '25', heat: '25', mark: 'down', arrows: 1 },
      { power: '-5', fill: '0', heat: '25', mark: 'none', arrows: 0 },
    ]);
    click(button(container, 'Previous'));
    expect([measures(0), measures(24)]).toEqual([head, middle]);
  });

  it('turns a kept row’s change arrow with its new tool, drawn as the arrow of a row that showed that direction all along', async () => {
    // Per position on page 1 and page 2: the first two rows turn, the last two keep their direction.
    const changes: [number, number][] = [
      [1, -1],
      [-1, 2],
      [-1, -3],
      [2, 1],
    ];
    const board = rows(50).map((each, index) => {
      const turn = changes[index % 25];
      return { ...each, change: turn ? turn[index < 25 ? 0 : 1] : null };
    });
    const container = render();
    await answer(boards[0], boardPage(board));
    const arrows = () =>
      [...container.querySelectorAll<HTMLElement>('.bm-row')].slice(0, changes.length).map((each) => ({
        mark: each.querySelector<HTMLElement>('.bm-change')?.dataset.mark,
        line: each.querySelector('.bm-change path')?.getAttribute('d'),
      }));
    const [up, down] = [arrows()[0], arrows()[1]];
    expect([up?.mark, down?.mark]).toEqual(['up', 'down']);
    expect(up?.line).not.toBe(down?.line);
    expect(arrows()).toEqual([up, down, down, up]);
    click(button(container, 'Next'));
    expect(arrows()).toEqual([down, up, down, up]);
    click(button(container, 'Previous'));
    expect(arrows()).toEqual([up, down, down, up]);
  });

  it('gives the rows on screen a score cell for each agent when the answer brings another number of agents', async () => {
    const container = render();
    await answer(boards[0], boardPage(rows(3).map((each) => ({ ...each, scores: { codex: 50 } }))));
    const cellClasses = () => [...container.querySelectorAll<HTMLElement>('.bm-row')].map((each) => [...each.children].map((cell) => cell.className).join(' '));
    const scoreTexts = () => [...container.querySelectorAll<HTMLElement>('.bm-row')].map((each) => [...each.querySelectorAll('.bm-score')].map((cell) => cell.textContent));
    expect(new Set(cellClasses())).toEqual(new Set(['bm-rank bm-tool bm-power bm-score bm-change-cell bm-source']));
    type(container, 'ab');
    wait(300);
    const two = [{ key: 'codex', name: 'Codex' }, { key: 'gemini', name: 'Gemini' }];
    await answer(boards[1], boardPage(rows(3).map((each, index) => ({ ...each, scores: { codex: 60 + index, gemini: 70 + index } })), { agents: two }));
    expect(new Set(cellClasses())).toEqual(new Set(['bm-rank bm-tool bm-power bm-score bm-score bm-change-cell bm-source']));
    expect(scoreTexts()).toEqual([['60', '70'], ['61', '71'], ['62', '72']]);
    type(container, '');
    wait(300);
    await answer(boards[2], boardPage(rows(3).map((each) => ({ ...each, scores: {} }))));
    expect(scoreTexts()).toEqual([['—Not scored'], ['—Not scored'], ['—Not scored']]);
  });

  it('hides the pager when neither direction is possible', async () => {
    const container = render();
    await answer(boards[0], boardPage(rows(25)));
    expect(container.querySelector('.bm-pager')).toBeNull();
  });
});

describe('sorting in the table', () => {
  it('sorts by a column head, keeps the sort across a search, and ranks stay with their rows', async () => {
    const container = render();
    await answer(boards[0], boardPage([row('a', { power: 90, scores: { codex: 20 } }), row('b', { power: 80 }), row('c', { power: 70, scores: { codex: 99 } })]));
    click(button(container, 'Codex'));
    expect(titles(container)).toEqual(['Tool c', 'Tool a', 'Tool b']);
    expect(container.querySelector('th[aria-sort]')?.getAttribute('aria-sort')).toBe('descending');
    click(button(container, 'Codex'));
    expect(titles(container)).toEqual(['Tool a', 'Tool c', 'Tool b']);
    expect(ranks(container)).toEqual([1, 3, 2]);
    expect(container.querySelector('th[data-column="source"] button')).toBeNull();
  });
});

describe('states of the section', () => {
  it('shows the board when the market fails, offers the podium again, and takes the board’s time', async () => {
    const container = render();
    await fail(markets[0]);
    await answer(boards[0], boardPage(rows(4), { updatedAt: Date.now() - 5 * 60_000 }));
    expect(titles(container)).toHaveLength(4);
    expect(textOf(container, '.bm-podium-failed p')).toBe('The podium could not load.');
    expect(container.querySelector('.bm-best')).toBeNull();
    expect(textOf(container, '.bm-updated')).toBe('Updated 5 minutes ago');
    expect(container.querySelectorAll('.bm-legend-count')).toHaveLength(0);
    expect([...container.querySelectorAll('.bm-source')].map((cell) => cell.firstChild?.textContent)).toEqual(['—', '—', '—', '—']);
    click(button(container, 'Try again'));
    expect(markets).toHaveLength(2);
    expect(boards).toHaveLength(1);
    await answer(markets[1], MARKET);
    expect(container.querySelectorAll('.bm-step')).toHaveLength(3);
    expect([...container.querySelectorAll('.bm-legend-count')].map((count) => count.textContent)).toEqual(['2', '1']);
  });

  it('stands the podium second, first, third with the best tool on each agent', async () => {
    const container = render();
    await answer(markets[0], MARKET);
    expect([...container.querySelectorAll('.bm-step')].map((step) => step.getAttribute('data-place'))).toEqual(['2', '1', '3']);
    expect([...container.querySelectorAll('.bm-step-title')].map((title) => title.textContent)).toEqual(['Beta', 'Alpha', 'Gamma']);
    expect([...container.querySelectorAll('.bm-best-entry')].map((entry) => entry.textContent)).toEqual(['CodexBeta91']);
  });

  it('waits for three ranked tools and shows a dash when no agent has a scored row', async () => {
    const container = render();
    await answer(markets[0], { board: [{ id: 'a', title: 'A', power: 9 }], agents: [{ key: 'codex', name: 'Codex' }] });
    expect(textOf(container, '.bm-podium-short p')).toBe('The podium appears once three tools are ranked.');
    expect(textOf(container, '.bm-best-none')).toBe('—');
  });

  it('offers the board again when it failed, for the same query', async () => {
    const container = render();
    await fail(boards[0]);
    expect(textOf(container, '.bm-board-failed p')).toBe('The live leaderboard is unavailable.');
    expect(container.querySelector('.bm-table')).toBeNull();
    click(button(container, 'Try again'));
    expect(boards[1]?.query).toEqual({ search: '', agent: '', page: 1 });
    expect(container.querySelectorAll('.bm-placeholder-row')).toHaveLength(10);
    await answer(boards[1], boardPage(rows(2)));
    expect(titles(container)).toHaveLength(2);
  });

  it('shows the empty state for no rows, and "Clear filters" resets the query but not the sort', async () => {
    const container = render();
    await answer(boards[0], boardPage(rows(3)));
    click(button(container, 'Power'));
    type(container, 'zz');
    wait(300);
    await answer(boards[1], boardPage([]));
    expect(textOf(container, '.ui-empty-title')).toBe('No tools match');
    expect(textOf(container, '.bm-summary')).toBe('No matches');
    click(button(container, 'Clear filters'));
    expect(searchBox(container).value).toBe('');
    expect(boards[2]?.query).toEqual({ search: '', agent: '', page: 1 });
    await answer(boards[2], boardPage(rows(3)));
    expect(container.querySelector('th[aria-sort]')?.getAttribute('data-column')).toBe('power');
  });

  it('survives a market whose numbers are strings, NaN or missing', async () => {
    const container = render();
    await answer(markets[0], {
      at: 'yesterday',
      agents: [{ key: 'codex', name: 'Codex', race: 'fast', free: null }, 'x'],
      board: [
        { id: 'a', title: 'A', power: '90', change: '+3', scores: { codex: '80' }, source: 'saha' },
        { id: 'b', title: 'B', power: 80, change: 2.5, scores: null },
        { id: 'c', title: 'C', power: 70, scores: [1, 2] },
      ],
    });
    await answer(boards[0], boardPage(rows(2)));
    expect([...container.querySelectorAll('.bm-step-title')].map((title) => title.textContent)).toEqual(['C', 'B', 'A']);
    expect(textOf(container, '.bm-step[data-place="3"] .bm-step-power')).toBe('— power');
    expect(textOf(container, '.bm-updated')).toBe('Update time unknown');
  });
});

describe('row links', () => {
  it('opens only rows on the site, with the site’s name in the button', async () => {
    const container = render();
    const evil = 'https://evil.example/t';
    const withUser = SITE_URL.replace('https://', 'https://me@');
    await answer(boards[0], boardPage([row('ok', { power: 9 }), row('foreign', { href: evil, power: 8 }), row('user', { href: `${withUser}/t`, power: 7 })]));
    const open = [...container.querySelectorAll<HTMLButtonElement>('.bm-open')];
    expect(open.map((each) => each.getAttribute('aria-label'))).toEqual([`Tool ok, open on ${SITE_HOST}`]);
    expect(open[0]?.tabIndex).toBe(0);
    for (const each of container.querySelectorAll<HTMLElement>('.bm-row:not([data-linked])')) click(each);
    expect(openLink).not.toHaveBeenCalled();
    click(container.querySelector<HTMLElement>('.bm-row[data-linked]') as HTMLElement);
    click(open[0] as HTMLButtonElement);
    expect(openLink.mock.calls).toEqual([[`${SITE_URL}/tool/ok`], [`${SITE_URL}/tool/ok`]]);
  });

  it('opens the methodology page on the site', () => {
    const container = render();
    click(button(container, 'Methodology'));
    expect(openLink).toHaveBeenCalledWith(`${SITE_URL}/benchmark`);
  });
});

describe('the update time', () => {
  it.each([
    ['seconds', 1_766_000_000],
    ['milliseconds', 1_766_000_000_000],
  ])('reads an `at` in %s as the same moment', async (_unit, at) => {
    vi.setSystemTime(1_766_000_000_000 + 2 * 3_600_000);
    const container = render();
    await answer(markets[0], { ...MARKET, at });
    expect(textOf(container, '.bm-updated')).toBe('Updated 2 hours ago');
  });

  it.each([0, -1])('shows an `at` of %d as unknown', async (at) => {
    const container = render();
    await answer(markets[0], { ...MARKET, at });
    await answer(boards[0], boardPage(rows(1)));
    expect(textOf(container, '.bm-updated')).toBe('Update time unknown');
  });
});

describe('the language', () => {
  it('renders every part again when the language changes', async () => {
    const container = render();
    await answer(markets[0], MARKET);
    await answer(boards[0], boardPage(rows(30)));
    act(() => setLanguage('tr'));
    expect(textOf(container, '#bm-leaderboard-title')).toBe('Sıralama');
    expect(textOf(container, '.bm-best-title')).toBe('Ajan başına en iyi');
    expect(textOf(container, '.bm-step[data-place="1"] .bm-step-power')).toBe('90 güç');
    expect(textOf(container, '.bm-row .bm-kind')).toBe('Ücretsiz');
    expect(searchBox(container).placeholder).toBe('Skill ve MCP sunucusu ara');
    expect(textOf(container, '.bm-pager-label')).toBe('30 araçtan 1–25');
    expect(textOf(container, '.bm-summary')).toBe('30 araç sıralandı');
    expect(textOf(container, '.bm-meta button')).toBe('Puanlama yöntemi');
  });

  it('renders the Trends and Field reports sections again, which a page step leaves alone', async () => {
    const container = render();
    await answer(markets[0], MARKET);
    await answer(boards[0], boardPage(rows(30)));
    click(button(container, 'Next'));
    act(() => setLanguage('tr'));
    expect(textOf(container, '#bm-trends-title')).toBe('Eğilimler');
    expect([...container.querySelectorAll('#benchmark-trends .bm-card-title')].map((title) => title.textContent)).toContain('Ajan yarışı');
    expect(textOf(container, '#bm-field-title')).toBe('Saha raporları');
    expect(textOf(container, '#bm-field-local')).toBe('Bu masaüstü');
    click(button(container, 'Önceki'));
    expect(textOf(container, '#bm-field-community')).toBe('Tüm masaüstü kullanıcıları');
  });
});

describe('in a plain browser', () => {
  it('loads nothing and shows the notice with the site button, no time and no legend', () => {
    shell.desktop = false;
    const container = render();
    expect(boards).toHaveLength(0);
    expect(markets).toHaveLength(0);
    expect(textOf(container, '.bm-preview-notice p')).toBe('The live benchmark is available in the desktop app.');
    expect(container.querySelector('.bm-updated')).toBeNull();
    expect(container.querySelector('.bm-legend')).toBeNull();
    click(button(container, 'Open the benchmark on the site'));
    expect(openLink).toHaveBeenCalledWith(`${SITE_URL}/benchmark`);
    expect(['benchmark-leaderboard', 'benchmark-trends', 'benchmark-field'].map((id) => container.querySelector(`#${id} h2`)?.textContent)).toEqual(['Leaderboard', 'Trends', 'Field reports']);
  });
});
