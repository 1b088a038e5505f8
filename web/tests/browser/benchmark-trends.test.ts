// The Benchmark tab's Trends and Field reports in Chromium, inside a fake desktop: the index
// chart read by the keyboard and as a table, the agent race and the totals, the community
// results' thin and unavailable states with their "Try again", the ready view, and this
// desktop's empty state opening Settings › Reports. Both languages and themes, with screenshots
// at 1500 × 980 (into ZUV_SHOTS when set).
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { ADA, type Language, OVERVIEW, pick, shot, type Theme } from './benchmark-page';
import { closePagesAfterEach, openPage, setUpBrowser } from './harness';
import { desktopShellScript, type Plans } from './fake-desktop';

setUpBrowser();

const track = closePagesAfterEach();


/** 32 days from 1 November 2026: the first two fall outside the chart; day 20 has no paid value, day 25 a NaN-like text. */
function indexEntries(): unknown[] {
  return Array.from({ length: 32 }, (_, day) => {
    const date = new Date(Date.UTC(2026, 10, 1 + day)).toISOString().slice(0, 10);
    const paid = day === 20 ? undefined : day === 25 ? { all: 'NaN' } : { all: 66 + (day % 5) + 0.25 };
    return { day: date, free: { all: 60 + (day % 9) + 0.5 }, ...(paid ? { paid } : {}) };
  });
}

const MARKET = {
  at: Math.floor(Date.now() / 1000) - 3600,
  agents: [
    { key: 'claude', name: 'Claude Code', race: 81.25, count: 60 },
    { key: 'codex', name: 'Codex', race: 77, count: 1 },
    { key: 'cursor', name: 'Cursor', free: 66 },
    { key: 'gemini', name: 'Gemini CLI', race: 0 },
  ],
  board: [{ id: 't1', title: 'pdf-tables', href: '/tools/t1', kind: 'free', power: 90, scores: { claude: 91 } }],
  index: indexEntries(),
  totals: { free: 18400, paid: 212, zuv: 36, community: 1250000, sales7: 'x' },
};

const BOARD = { updatedAt: MARKET.at, agents: [{ key: 'claude', name: 'Claude Code' }], rows: [{ id: 't1', title: 'pdf-tables', href: '/tools/t1', kind: 'free', power: 90, change: null, scores: { claude: 91 } }], more: false };

const READY = {
  window_days: 0,
  totals: { reports: 574, installs: 38, success: 82, rating: 4.14, tokens: 1250000 },
  agents: [
    { agent: 'claude', reports: 120, success: 88, rating: 4.5 },
    { agent: 'codex', reports: 8, success: 95 },
    { agent: '', reports: 50, success: 99 },
    { agent: 'gemini', reports: 60, success: 71 },
    { agent: 'newcomer', reports: 30, success: 60 },
  ],
  models: [
    { model: 'model-a', reports: 300, success: 85 },
    { model: 'model-b', reports: 274, success: 79 },
  ],
  skills: [
    { skill: 'k:pdf-tables', reports: 9, success: 100, installs: 4, rating: 4.8 },
    { skill: 'k:git-surgeon', reports: 40, success: 80, installs: 12 },
    { skill: 'p:release-notes', reports: 25, success: 90, installs: 7, rating: 4.2 },
  ],
  days: [
    { day: '2026-12-01', reports: 20, success: 80 },
    { day: '2026-12-04', reports: 30, success: 90 },
  ],
};

const THIN = { window_days: 7, totals: { reports: 19, installs: 5 } };

const LOCAL = {
  uploadEnabled: false, registered: false, inbox: '', total: 3, pending: 3, sent: 0, rejected: 0, local: 0, invalidLines: 0, lastIngest: null, lastSync: null,
  overall: { key: 'all', reports: 3, success: 66.7, rating: 4, tokens: null },
  agents: [
    { key: 'pi', reports: 2, success: 50, rating: 4, tokens: null },
    { key: 'claude', reports: 1, success: 100, rating: null, tokens: null },
  ],
  skills: [{ key: 'k:zuv-report', reports: 3, success: 66.7, rating: 4, tokens: null }],
};


interface Options {
  language?: Language;
  theme?: Theme;
  plans?: Plans;
  summary?: unknown;
  local?: unknown;
  /** What the page has to show before the test starts. */
  ready?: string;
}

async function openBenchmark(options: Options = {}): Promise<Page> {
  const { language = 'en', theme = 'light' } = options;
  const defaults: Record<string, unknown> = {
    site_session: { signedIn: true, user: ADA, protected: true },
    site_me: { user: ADA },
    overview: { ...OVERVIEW, preferences: { ...OVERVIEW.preferences, theme } },
    get_measurement_status: { enabled: false },
    benchmark_market: MARKET,
    read_benchmark: BOARD,
  };
  if (options.summary !== undefined) defaults.site_benchmark_summary = options.summary;
  if (options.local !== undefined) defaults.reports_summary = options.local;
  const { page } = track(
    await openPage({
      colorScheme: theme,
      storage: { 'zuv.desktop.language': language, 'zuv-theme': theme },
      initScript: desktopShellScript({ defaults, plans: options.plans ?? {} }),
    }),
  );
  await page.setViewportSize({ width: 1500, height: 980 });
  await page.locator('.dk-tab[data-tab="benchmark"]').click();
  await page.locator(options.ready ?? '#benchmark-trends .bm-chart').waitFor();
  return page;
}

const noteText = (page: Page) => page.locator('.bm-chart-note').evaluate((note) => ((note as HTMLElement).hidden ? null : note.textContent));

describe('Trends', () => {
  it.each<[Language, Theme]>([
    ['en', 'light'],
    ['tr', 'dark'],
  ])('reads the index by the keyboard and as a table (%s, %s)', async (language, theme) => {
    const page = await openBenchmark({ language, theme, summary: READY, local: LOCAL });
    const chart = page.locator('.bm-chart');
    // 30 of 32 points; the last free 60 + (31 % 9) + 0.5 = 64.5, the last paid 66 + 1 + 0.25.
    expect(await chart.getAttribute('aria-label')).toBe(
      pick(
        language,
        'Power index over 30 days. Free ends at 64.5, paid at 67.3. Use the arrow keys to read each day.',
        '30 günlük güç endeksi. Ücretsiz 64,5, ücretli 67,3 ile bitiyor. Günleri okumak için ok tuşlarını kullan.',
      ),
    );
    // The paid line breaks at the missing day and at the text value: three pieces.
    expect(await page.locator('.bm-series-paid .bm-series-line').evaluate((path) => path.getAttribute('d')?.match(/M/g)?.length)).toBe(3);
    expect(await page.locator('.bm-series-free .bm-series-line').evaluate((path) => path.getAttribute('d')?.match(/M/g)?.length)).toBe(1);
    expect(await page.locator('.bm-chart-days text').allTextContents()).toEqual(
      pick(language, 'Nov 3|Nov 17|Dec 2', '3 Kas|17 Kas|2 Ara').split('|'),
    );
    expect(await noteText(page)).toBeNull();

    await chart.focus();
    await page.keyboard.press('ArrowLeft');
    expect(await noteText(page)).toBe(pick(language, 'Dec 2Free 64.5Paid 67.3', '2 AraÜcretsiz 64,5Ücretli 67,3'));
    await page.keyboard.press('ArrowLeft');
    expect(await noteText(page)).toBe(pick(language, 'Dec 1Free 63.5Paid 66.3', '1 AraÜcretsiz 63,5Ücretli 66,3'));
    await page.keyboard.press('Home');
    expect(await noteText(page)).toBe(pick(language, 'Nov 3Free 62.5Paid 68.3', '3 KasÜcretsiz 62,5Ücretli 68,3'));
    await page.keyboard.press('ArrowLeft');
    expect(await noteText(page)).toBe(pick(language, 'Nov 3Free 62.5Paid 68.3', '3 KasÜcretsiz 62,5Ücretli 68,3'));
    // Day 20 of the entries, the 19th drawn point: no paid value.
    for (let step = 0; step < 18; step += 1) await page.keyboard.press('ArrowRight');
    expect(await noteText(page)).toBe(pick(language, 'Nov 21Free 62.5Paid —', '21 KasÜcretsiz 62,5Ücretli —'));
    expect(await page.locator('.bm-chart-selection circle').count()).toBe(1);
    // The selection in the left half puts the note on the far side.
    expect(await page.locator('.bm-chart-note').getAttribute('data-side')).toBe('start');
    await page.keyboard.press('End');
    expect(await page.locator('.bm-chart-note').getAttribute('data-side')).toBe('start');
    await page.keyboard.press('Home');
    expect(await page.locator('.bm-chart-note').getAttribute('data-side')).toBe('end');
    await page.keyboard.press('End');
    await page.locator('.bm-totals').evaluate((totals) => totals.scrollIntoView({ block: 'end' }));
    await shot(page, `browser-benchmark-trends-selected-${theme}-${language}`);
    await page.keyboard.press('Tab');
    expect(await noteText(page)).toBeNull();

    await page.getByRole('button', { name: pick(language, 'Show as table', 'Tablo olarak göster') }).click();
    const rows = page.locator('.bm-trend-table tbody tr');
    expect(await rows.count()).toBe(30);
    expect(await rows.first().locator('td').allTextContents()).toEqual(pick(language, 'Dec 2|64.5|67.3', '2 Ara|64,5|67,3').split('|'));
    expect(await rows.nth(6).locator('td').allTextContents()).toEqual(pick(language, 'Nov 26|67.5|—', '26 Kas|67,5|—').split('|'));
    expect(await rows.last().locator('td').first().textContent()).toBe(pick(language, 'Nov 3', '3 Kas'));
    expect(await page.getByRole('button', { name: pick(language, 'Show as table', 'Tablo olarak göster') }).getAttribute('aria-expanded')).toBe('true');

    // The race: Gemini at 0 is left out, Cursor stands on its free figure.
    expect(await page.locator('#benchmark-trends .bm-race-name').allTextContents()).toEqual(['Claude Code', 'Codex', 'Cursor']);
    expect(await page.locator('#benchmark-trends .bm-race-value').allTextContents()).toEqual(pick(language, '81.3|77.0|66.0', '81,3|77,0|66,0').split('|'));
    expect(await page.locator('#benchmark-trends .bm-race-count').allTextContents()).toEqual(pick(language, '60 tools|1 tool', '60 araç|1 araç').split('|'));
    expect(await page.locator('.bm-total dd').allTextContents()).toEqual(pick(language, '18.4K|212|36|1.3M|0', '18,4\u00a0B|212|36|1,3\u00a0Mn|0').split('|'));
  });

  it('moves the selection with the pointer and clears it when the pointer leaves', async () => {
    const page = await openBenchmark({ summary: READY, local: LOCAL });
    await page.evaluate(() => document.getElementById('benchmark-trends')?.scrollIntoView({ block: 'start' }));
    const box = await page.locator('.bm-chart svg').boundingBox();
    if (!box) throw new Error('no chart');
    await page.mouse.move(box.x + 44 + 1, box.y + 100);
    expect(await noteText(page)).toBe('Nov 3Free 62.5Paid 68.3');
    await page.mouse.move(box.x + box.width - 20, box.y + 100);
    expect(await noteText(page)).toBe('Dec 2Free 64.5Paid 67.3');
    await page.mouse.move(box.x + box.width / 2, box.y + box.height + 80);
    expect(await noteText(page)).toBeNull();
  });

  it('offers "Try again" when the market fails, which loads it again', async () => {
    const page = await openBenchmark({
      summary: READY,
      local: LOCAL,
      ready: '#benchmark-trends .bm-board-failed',
      plans: { benchmark_market: [{ error: { kind: 'network', code: 'down' } }, { value: { ...MARKET, index: MARKET.index.slice(0, 1) } }] },
    });
    await page.getByText('Trends could not load.').waitFor();
    await page.locator('#benchmark-trends').getByRole('button', { name: 'Try again' }).click();
    await page.getByText('Not enough history yet. The index appears after two days of scores.').waitFor();
    expect(await page.locator('.bm-total').count()).toBe(5);
  });
});

describe('Field reports', () => {
  it.each<[Language, Theme]>([
    ['en', 'dark'],
    ['tr', 'light'],
  ])('shows the community results and this desktop (%s, %s)', async (language, theme) => {
    const page = await openBenchmark({ language, theme, summary: READY, local: LOCAL });
    const community = page.locator('.bm-field-view[data-view="community"]');
    const local = page.locator('.bm-field-view[data-view="local"]');
    await community.locator('.bm-field-summary').waitFor();
    expect(await community.locator('.bm-field-summary').textContent()).toBe(
      pick(language, 'Last 30 days · 574 runs · 38 desktops · task success 82% · rating 4.1/5', 'Son 30 gün · 574 çalışma · 38 masaüstü · görev başarısı %82 · puan 4,1/5'),
    );
    expect(await community.locator('.bm-race-name').allTextContents()).toEqual(['Claude Code', 'Gemini CLI', 'newcomer', 'Codex']);
    expect(await community.locator('.bm-race-count').allTextContents()).toEqual(
      pick(language, 'n=120|n=60|n=30|n=8 · small sample', 'n=120|n=60|n=30|n=8 · küçük örnek').split('|'),
    );
    const skills = community.locator('.bm-card').filter({ hasText: pick(language, 'Most effective skills', 'En etkili skill’ler') }).locator('tbody tr');
    expect(await skills.locator('td:first-child').allTextContents()).toEqual(['release-notes', 'git-surgeon', 'pdf-tables']);
    expect(await skills.last().locator('td').allTextContents()).toEqual(pick(language, 'pdf-tables|100%|4.8|9*|4', 'pdf-tables|%100|4,8|9*|4').split('|'));
    expect(await community.locator('.bm-small-mark').getAttribute('title')).toBe(pick(language, 'Small sample: read with care', 'Küçük örnek: dikkatle yorumla'));
    await community.getByText(pick(language, '* fewer than 10 runs: small sample.', '* 10 çalışmadan az: küçük örnek.')).waitFor();
    await local.locator('.bm-field-summary').waitFor();
    await local.locator('.bm-field-summary').evaluate((line) => line.scrollIntoView({ block: 'end' }));
    await shot(page, `browser-benchmark-field-ready-${theme}-${language}`);
    await community.getByText(pick(language, 'Runs per day', 'Günlük çalışmalar')).click();
    // The rows are made once the table unfolds.
    await community.locator('.bm-days tbody tr').first().waitFor();
    const days = await community.locator('.bm-days tbody tr').evaluateAll((rows) => rows.map((row) => [...row.children].map((cell) => cell.textContent).join('|')));
    expect(days).toEqual(pick(language, 'Dec 4|30|90%;Dec 3|0|—;Dec 2|0|—;Dec 1|20|80%', '4 Ara|30|%90;3 Ara|0|—;2 Ara|0|—;1 Ara|20|%80').split(';'));

    await local.locator('.bm-field-summary').waitFor();
    expect(await local.locator('.bm-field-summary').textContent()).toBe(pick(language, '3 runs · task success 67% · rating 4.0/5', '3 çalışma · görev başarısı %67 · puan 4,0/5'));
    expect(await local.locator('.bm-race-name').allTextContents()).toEqual(['Claude Code', 'Oh My Pi']);
    expect(await local.locator('tbody td:first-child').allTextContents()).toEqual(['zuv-report']);
    expect(await local.locator('th').allTextContents()).not.toContain(pick(language, 'Desktops', 'Masaüstü'));
  });

  it.each<[Language, Theme]>([
    ['en', 'light'],
    ['tr', 'dark'],
  ])('shows "unavailable" with "Try again" while the summary fails, then the thin state (%s, %s)', async (language, theme) => {
    const page = await openBenchmark({
      language,
      theme,
      local: LOCAL,
      plans: { site_benchmark_summary: [{ error: { kind: 'auth', code: 'no-session' } }, { value: THIN }] },
    });
    const community = page.locator('.bm-field-view[data-view="community"]');
    await community.getByText(pick(language, 'Community results are not available right now.', 'Topluluk sonuçları şu an alınamıyor.')).waitFor();
    // The rest of the screen is unaffected.
    await page.locator('.bm-field-view[data-view="local"] .bm-field-summary').waitFor();
    await community.getByRole('button', { name: pick(language, 'Try again', 'Tekrar dene') }).click();
    await community
      .getByText(
        pick(
          language,
          'Not enough reports yet. Results appear after 20 runs from at least 3 desktops.',
          'Henüz yeterli rapor yok. Sonuçlar en az 3 masaüstünden 20 çalışmadan sonra görünür.',
        ),
      )
      .waitFor();
    await page.evaluate(() => document.getElementById('benchmark-field')?.scrollIntoView({ block: 'start' }));
    await shot(page, `browser-benchmark-field-thin-${theme}-${language}`);
  });

  it('says so when nobody reported in the window', async () => {
    const page = await openBenchmark({ summary: { window_days: 14, totals: { reports: 0, installs: 4 } }, local: LOCAL });
    await page.getByText('No reports from desktop users in the last 14 days yet.').waitFor();
  });

  it.each<Language>(['en', 'tr'])('opens Settings › Reports from the local empty state (%s)', async (language) => {
    const page = await openBenchmark({ language, summary: READY, plans: { reports_summary: [{ error: 'Command reports_summary failed' }] } });
    const local = page.locator('.bm-field-view[data-view="local"]');
    await local.getByText(pick(language, 'No field reports from this desktop yet', 'Bu masaüstünden henüz saha raporu yok')).waitFor();
    await local.getByRole('button', { name: pick(language, 'Open report settings', 'Rapor ayarlarını aç') }).click();
    await page.locator('#settings-reports').waitFor();
    await expect.poll(() => page.locator('#settings-reports').evaluate((section) => section.getBoundingClientRect().top < window.innerHeight)).toBe(true);
  });
});
