// The Benchmark tab in Chromium: inside a fake desktop whose leaderboard answers like the
// program (the whole board of 60 in board mode, site pages of 40 for a search or an agent), the
// podium that rises once and not under reduced motion, the table's arrow keys, Home and End, the
// search with an agent filter and the three sub-tabs that scroll to their sections; in the local
// preview the notice and the site button. Both languages and themes, with screenshots at
// 1500 × 980 (into ZUV_SHOTS when set).
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { ADA, type Language, OVERVIEW, pick, shot, type Theme } from './benchmark-page';
import { closePagesAfterEach, openPage, setUpBrowser, type PageOptions } from './harness';
import { desktopShellScript, type FakeCall } from './fake-desktop';
import { sectionReached } from './section-reached';

setUpBrowser();

const track = closePagesAfterEach();

const AGENTS = [
  { key: 'claude', name: 'Claude Code' },
  { key: 'codex', name: 'Codex' },
  { key: 'gemini', name: 'Gemini CLI' },
  { key: 'cursor', name: 'Cursor' },
  { key: 'opencode', name: 'OpenCode' },
];
const KINDS = ['free', 'paid', 'zuv', 'katalog', 'topluluk'];
const NAMES = ['pdf-tables', 'git-surgeon', 'postgres-mcp', 'release-notes', 'browser-pilot', 'test-sweeper', 'figma-bridge', 'log-lens'];

/** The board of 60 as the site lists it; every third tool has no score on Cursor, every fifth one on OpenCode. */
function boardRows(): unknown[] {
  return Array.from({ length: 60 }, (_, index) => {
    const n = index + 1;
    const power = 96 - index;
    const scores: Record<string, number> = { claude: Math.min(100, power + (n % 5)), codex: Math.max(0, power - (n % 7)), gemini: power - 6 };
    if (n % 3 !== 0) scores.cursor = power - 10;
    if (n % 5 === 0) scores.opencode = power - 20;
    return {
      id: `t${n}`, title: `${NAMES[index % NAMES.length]}${n > NAMES.length ? `-${n}` : ''}`, href: `/tools/t${n}`, kind: KINDS[index % KINDS.length],
      power, change: n % 4 === 0 ? null : ((n % 9) - 4) * 0.7, scores, source: n % 2 === 0 ? 'tahmini' : 'saha',
    };
  });
}

const MARKET = {
  at: Math.floor(Date.now() / 1000) - 3 * 3600,
  agents: [
    { key: 'claude', name: 'Claude Code', race: 81, count: 60 },
    { key: 'codex', name: 'Codex', race: 77, count: 60 },
    { key: 'gemini', name: 'Gemini CLI', race: 70, count: 60 },
    { key: 'cursor', name: 'Cursor', free: 66, count: 40 },
    { key: 'opencode', name: 'OpenCode', race: 40, count: 3 },
  ],
  board: boardRows(),
};

// The leaderboard as the program answers it: the whole board in board mode, site pages of 40
// (ranked in the site's order) for a search or an agent.
const ANSWER_BOARD = `(args) => {
  const q = args.query;
  const board = ${JSON.stringify(MARKET.board)}.map(({ source, ...row }) => row);
  const agents = ${JSON.stringify(AGENTS)};
  if (q.search === '' && q.agent === '') return { updatedAt: ${MARKET.at}, agents, rows: board, more: false };
  const hits = board.filter((row) => row.title.includes(q.search) && (q.agent === '' || q.agent in row.scores));
  const rows = hits.slice((q.page - 1) * 40, q.page * 40);
  return { updatedAt: ${MARKET.at}, agents, rows, more: rows.length >= 40 };
}`;


// Every value the podium's phase takes, from the page's first script on.
const PHASE_RECORDER = `(() => {
  const seen = [];
  window.__podiumPhases = seen;
  const note = (value) => { if (value && seen[seen.length - 1] !== value) seen.push(value); };
  new MutationObserver((records) => {
    for (const record of records) {
      if (record.type === 'attributes') note(record.target.getAttribute('data-phase'));
      for (const node of record.addedNodes) {
        if (node instanceof Element) for (const podium of [node, ...node.querySelectorAll('.bm-podium')]) if (podium.matches('.bm-podium')) note(podium.getAttribute('data-phase'));
      }
    }
  }).observe(document, { subtree: true, childList: true, attributes: true, attributeFilter: ['data-phase'] });
})();`;

interface Options extends PageOptions {
  language?: Language;
  theme?: Theme;
}

async function openBenchmark(options: Options = {}): Promise<Page> {
  const { language = 'en', theme = 'light', ...rest } = options;
  const { page } = track(
    await openPage({
      ...rest,
      colorScheme: theme,
      storage: { 'zuv.desktop.language': language, 'zuv-theme': theme },
      initScript: PHASE_RECORDER + desktopShellScript({
        defaults: {
          site_session: { signedIn: true, user: ADA, protected: true },
          site_me: { user: ADA },
          overview: { ...OVERVIEW, preferences: { ...OVERVIEW.preferences, theme } },
          get_measurement_status: { enabled: false },
          benchmark_market: MARKET,
        },
        responders: { read_benchmark: ANSWER_BOARD },
      }),
    }),
  );
  await page.setViewportSize({ width: 1500, height: 980 });
  await page.locator('.dk-tab[data-tab="benchmark"]').click();
  await page.locator('.bm-row').first().waitFor();
  return page;
}

async function boardQueries(page: Page): Promise<unknown[]> {
  const calls = await page.evaluate(() => (window as unknown as { __fakeDesktop: { calls: FakeCall[] } }).__fakeDesktop.calls);
  return calls.filter((call) => call.command === 'read_benchmark').map((call) => (call.args as { query: unknown }).query);
}

const phases = (page: Page) => page.evaluate(() => (window as unknown as { __podiumPhases: string[] }).__podiumPhases.slice());
const focusedLabel = (page: Page) => page.evaluate(() => document.activeElement?.getAttribute('aria-label') ?? '');
const titles = (page: Page) => page.locator('.bm-row .bm-tool-title').allTextContents();

interface RowColours {
  scores: ({ background: string; color: string } | null)[];
  bar: { image: string; size: string; color: string };
}

/**
 * The colours the browser gives the scores and the power bar of the row at `position`, beside
 * the colours that a score of each heat level (null where the tool has no score) and a bar
 * filled to `fill` percent are to have, worked out from the design tokens inside the same row.
 */
function rowColours(page: Page, position: number, heats: (number | null)[], fill: number): Promise<{ shown: RowColours; expected: RowColours }> {
  return page.evaluate(
    ({ position, heats, fill }) => {
      const row = document.querySelectorAll<HTMLElement>('.bm-row')[position];
      if (!row) throw new Error(`no row ${position}`);
      const scoreOf = (style: CSSStyleDeclaration) => ({ background: style.backgroundColor, color: style.color });
      const barOf = (style: CSSStyleDeclaration) => ({ image: style.backgroundImage, size: style.backgroundSize, color: style.backgroundColor });
      const probe = <T>(declarations: string, read: (style: CSSStyleDeclaration) => T): T => {
        const span = document.createElement('span');
        span.setAttribute('style', declarations);
        row.querySelector('.bm-score')?.append(span);
        const value = read(getComputedStyle(span));
        span.remove();
        return value;
      };
      const bar = row.querySelector<HTMLElement>('.bm-bar');
      if (!bar) throw new Error(`no power bar in row ${position}`);
      const shown = {
        scores: [...row.querySelectorAll('.bm-score')].map((cell) => {
          const number = cell.querySelector('.bm-score-number');
          return number ? scoreOf(getComputedStyle(number)) : null;
        }),
        bar: barOf(getComputedStyle(bar)),
      };
      const expected = {
        scores: heats.map((heat) =>
          heat === null ? null : probe(`background-color: color-mix(in srgb, var(--sys-green-9) ${heat}%, transparent); color: var(--sys-text-primary)`, scoreOf),
        ),
        bar: probe(`background: linear-gradient(var(--sys-accent), var(--sys-accent)) 0 0 / ${fill}% 100% no-repeat, var(--sys-fill-hover)`, barOf),
      };
      return { shown, expected };
    },
    { position, heats, fill },
  );
}

describe('the Benchmark tab in the desktop', () => {
  it.each<[Language, Theme]>([
    ['en', 'light'],
    ['tr', 'dark'],
  ])('shows the podium, the best per agent and the first page, and pages the board (%s, %s)', async (language, theme) => {
    const page = await openBenchmark({ language, theme });
    await page.locator('.bm-podium[data-phase="done"]').waitFor();
    expect(await page.locator('.bm-step-title').allTextContents()).toEqual(['git-surgeon', 'pdf-tables', 'postgres-mcp']);
    expect(await page.locator('.bm-row').count()).toBe(25);
    expect(await page.locator('.bm-pager-label').textContent()).toBe(pick(language, '1–25 of 60 tools', '60 araçtan 1–25'));
    expect(await page.locator('.bm-legend-count').allTextContents()).toEqual(['30', '30']);
    // The four strongest agents by the market's figures.
    expect(await page.locator('th[data-column^="agent:"]').allTextContents()).toEqual(['Claude Code', 'Codex', 'Gemini CLI', 'Cursor']);
    await shot(page, `browser-benchmark-board-${theme}-${language}`);
    await page.getByRole('button', { name: pick(language, 'Next', 'Sonraki') }).click();
    await page.getByRole('button', { name: pick(language, 'Next', 'Sonraki') }).click();
    await expect.poll(() => page.locator('.bm-pager-label').textContent()).toBe(pick(language, '51–60 of 60 tools', '60 araçtan 51–60'));
    expect(await boardQueries(page)).toHaveLength(1);
  });

  it.each<[Language, Theme]>([
    ['en', 'dark'],
    ['tr', 'light'],
  ])('searches with an agent filter, ranks the site pages on, and the chosen agent takes a column (%s, %s)', async (language, theme) => {
    const page = await openBenchmark({ language, theme });
    await page.getByRole('searchbox', { name: pick(language, 'Search benchmark', 'Karşılaştırmada ara') }).fill('-');
    await expect.poll(() => boardQueries(page)).toContainEqual({ search: '-', agent: '', page: 1 });
    await page.getByRole('combobox', { name: pick(language, 'Benchmark agent', 'Karşılaştırma ajanı') }).click();
    await page.getByRole('option', { name: 'OpenCode' }).click();
    await expect.poll(() => boardQueries(page)).toContainEqual({ search: '-', agent: 'opencode', page: 1 });
    await expect.poll(() => page.locator('th[data-column^="agent:"]').allTextContents()).toEqual(['Claude Code', 'Codex', 'Gemini CLI', 'OpenCode']);
    expect(await page.locator('th[data-marked]').textContent()).toBe('OpenCode');
    await page.getByRole('combobox', { name: pick(language, 'Benchmark agent', 'Karşılaştırma ajanı') }).click();
    await page.getByRole('option', { name: 'Claude Code' }).click();
    await expect.poll(() => page.locator('.bm-summary').textContent()).toBe(pick(language, 'Tools 1–40', 'Araç 1–40'));
    await page.locator('th[data-column="power"] button').click();
    await shot(page, `browser-benchmark-filtered-${theme}-${language}`);
    await page.getByRole('button', { name: pick(language, 'Next', 'Sonraki') }).click();
    await expect.poll(() => boardQueries(page)).toContainEqual({ search: '-', agent: 'claude', page: 2 });
    await expect.poll(() => page.locator('.bm-summary').textContent()).toBe(pick(language, 'Tools 41–60', 'Araç 41–60'));
    // The power sort stays; the rows are the second site page.
    expect(await page.locator('th[aria-sort]').getAttribute('data-column')).toBe('power');
  });

  it('moves between the rows by Up, Down, Home and End with one row in the tab order', async () => {
    const page = await openBenchmark();
    const names = await titles(page);
    const label = (index: number) => `${names[index]}, open on zuvskills.example`;
    expect(await page.locator('.bm-open[tabindex="0"]').count()).toBe(1);
    await page.locator('.bm-open').first().focus();
    expect(await focusedLabel(page)).toBe(label(0));
    await page.keyboard.press('ArrowUp');
    expect(await focusedLabel(page)).toBe(label(0));
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowDown');
    expect(await focusedLabel(page)).toBe(label(2));
    expect(await page.locator('.bm-open[tabindex="0"]').getAttribute('aria-label')).toBe(label(2));
    await page.keyboard.press('End');
    expect(await focusedLabel(page)).toBe(label(24));
    await page.keyboard.press('ArrowDown');
    expect(await focusedLabel(page)).toBe(label(24));
    await page.keyboard.press('Home');
    expect(await focusedLabel(page)).toBe(label(0));
    expect(await page.locator('.bm-open[tabindex="0"]').count()).toBe(1);
    // Tab leaves the table rather than walking through its rows.
    await page.keyboard.press('Tab');
    expect(await page.evaluate(() => document.activeElement?.closest('tbody') === null)).toBe(true);
  });

  it.each<Theme>(['light', 'dark'])('colours each score by its heat and fills each power bar to its power, on every page (%s)', async (theme) => {
    const page = await openBenchmark({ theme });
    const next = page.getByRole('button', { name: 'Next' });
    // [position, heat on Claude Code, Codex, Gemini CLI and Cursor (null: not scored), power]
    // on the pages 1, 2 and 3; the rows on screen are kept and take each page's tools.
    const pages: [number, (number | null)[], number][][] = [
      [
        [0, [95, 92, 83, 77], 96],
        [2, [95, 85, 80, null], 94],
        [24, [53, 47, 43, 37], 72],
      ],
      [[0, [53, 43, 42, 35], 71]],
      [
        [0, [12, 7, 0, null], 46],
        [9, [0, 0, 0, null], 37],
      ],
    ];
    for (const [index, rows] of pages.entries()) {
      if (index > 0) await next.click();
      await expect.poll(() => page.locator('.bm-row').first().locator('.bm-rank').textContent()).toBe(String(index * 25 + 1));
      for (const [position, heats, fill] of rows) {
        const { shown, expected } = await rowColours(page, position, heats, fill);
        expect(shown, `page ${index + 1}, row ${position + 1}`).toEqual(expected);
      }
    }
  });

  it('rises the podium once per run, when half of it is in view', async () => {
    const page = await openBenchmark({ reducedMotion: 'no-preference' });
    await page.locator('.bm-podium[data-phase="done"]').waitFor();
    expect(await phases(page)).toEqual(['waiting', 'playing', 'done']);
    await page.locator('.dk-tab[data-tab="library"]').click();
    await page.locator('.bm-screen').waitFor({ state: 'detached' });
    await page.locator('.dk-tab[data-tab="benchmark"]').click();
    await page.locator('.bm-podium').waitFor();
    expect(await phases(page)).toEqual(['waiting', 'playing', 'done']);
    expect(await page.locator('.bm-podium').getAttribute('data-phase')).toBe('done');
  });

  it('stands the podium in place at once under reduced motion', async () => {
    const page = await openBenchmark({ reducedMotion: 'reduce' });
    await page.locator('.bm-podium').waitFor();
    expect(await phases(page)).toEqual(['done']);
    expect(await page.locator('.bm-step').first().evaluate((step) => getComputedStyle(step).animationName)).toBe('none');
  });

  it('scrolls to each section from its sub-tab', async () => {
    const page = await openBenchmark();
    const scroller = page.locator('.dk-scroll');
    const reached = (id: string) => sectionReached(page, id);
    await page.locator('[data-section="field"]').click();
    await expect.poll(() => reached('benchmark-field')).toBe(true);
    expect(await scroller.evaluate((element) => element.scrollTop)).toBeGreaterThan(0);
    await page.locator('[data-section="trends"]').click();
    await expect.poll(() => reached('benchmark-trends')).toBe(true);
    await page.locator('[data-section="leaderboard"]').click();
    await expect.poll(() => page.locator('#benchmark-leaderboard').evaluate((element) => Math.round(element.getBoundingClientRect().top))).toBeLessThan(400);
  });
});

describe('the Benchmark tab in a plain browser', () => {
  it.each<[Language, Theme]>([
    ['en', 'light'],
    ['tr', 'dark'],
  ])('shows the notice and the site button, and loads nothing (%s, %s)', async (language, theme) => {
    const { page } = track(
      await openPage({ colorScheme: theme, storage: { 'zuv.desktop.language': language, 'zuv-theme': theme, 'zuv-preview-preferences': JSON.stringify({ theme }) } }),
    );
    await page.setViewportSize({ width: 1500, height: 980 });
    await page.getByRole('button', { name: pick(language, 'Open the local preview', 'Yerel önizlemeyi aç') }).click();
    await page.locator('.dk-tab[data-tab="benchmark"]').click();
    const notice = page.locator('.bm-preview-notice');
    await notice.waitFor();
    expect(await notice.locator('p').textContent()).toBe(pick(language, 'The live benchmark is available in the desktop app.', 'Canlı karşılaştırma masaüstü uygulamasında kullanılabilir.'));
    expect(await page.locator('.bm-updated, .bm-legend, .bm-table, .bm-podium').count()).toBe(0);
    await shot(page, `browser-benchmark-preview-${theme}-${language}`);
    await notice.getByRole('button', { name: pick(language, 'Open the benchmark on the site', 'Karşılaştırmayı sitede aç') }).click();
    // Outside the program a site page opens in the browser, after the frame asks.
    await expect.poll(() => page.getByRole('dialog').locator('.dk-link-address').inputValue()).toBe('https://zuvskills.example/benchmark');
  });
});
