// The quick search in Chromium inside a fake desktop: the recommended tools and the pages before
// anything is typed, filtering, the keyboard, stale answers, the failure panel and focus return.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { closePagesAfterEach, newPage, setUpBrowser, waitPageTime, webUrl, type PageOptions } from './harness';
import { desktopShellScript, type FakeCall, type PlannedAnswer } from './fake-desktop';
import { shoot } from './page-records';

setUpBrowser();
const track = closePagesAfterEach();

type Language = 'en' | 'tr';
const pick = (language: Language, en: string, tr: string) => (language === 'tr' ? tr : en);

const ADA = { id: 'u1', name: 'Ada', email: 'ada@example.test', joined: 1767225600, emailVerified: true, locale: 'en' };
const OVERVIEW = {
  total: 0, skills: 0, mcp: 0, installable: 0, generatedAt: '', source: 'test', agents: [], installed: [], history: [],
  favorites: [], preferences: { theme: 'light', layout: 'grid', target: '' }, featured: [], authors: [], categories: [],
};

function tool(id: string, name: string, extra: Record<string, unknown> = {}) {
  return { id, name, description: `${name} does one thing well.`, type: 'skill', author: 'acme', repo: `acme/${id}`, source: '', tags: [], install: null, featured: false, license: null, category: '', ...extra };
}

const RECOMMENDED = [
  tool('notes', 'Release notes writer', { stars: 15300 }),
  tool('bridge', 'Postgres bridge', { type: 'mcp', stars: 0 }),
  tool('lint', 'Lint fixer', { stars: 42 }),
  tool('review', 'Code review', {}),
  tool('tests', 'Test planner', { stars: 1200 }),
  tool('docs', 'Docs helper', { stars: 7 }),
];

const answer = (items: unknown[], delayMs = 0): PlannedAnswer => ({ value: { items, total: items.length, page: 0, pageSize: 6, origin: 'local', hasMore: false, totalCapped: false }, delayMs });

interface DesktopOptions {
  language?: Language;
  theme?: 'light' | 'dark';
  queries?: PlannedAnswer[];
  reducedMotion?: PageOptions['reducedMotion'];
}

async function openDesktop(options: DesktopOptions = {}): Promise<Page> {
  const { language = 'en', theme = 'light', queries = [] } = options;
  const { page } = track(
    await newPage({
      colorScheme: theme,
      reducedMotion: options.reducedMotion,
      storage: { 'zuv.desktop.language': language, 'zuv-theme': theme },
      initScript: desktopShellScript({
        defaults: { site_session: { signedIn: true, user: ADA, protected: true }, site_me: { user: ADA }, overview: { ...OVERVIEW, preferences: { ...OVERVIEW.preferences, theme } }, query_catalog: answer(RECOMMENDED).value },
      }),
    }),
  );
  await page.setViewportSize({ width: 1500, height: 980 });
  await page.goto(webUrl(), { waitUntil: 'load' });
  await page.locator('.dk-view:not([hidden])').waitFor();
  // The scripted answers are the quick search's own: they start once the frame's library has asked.
  await expect.poll(() => page.evaluate(() => (window as unknown as { __fakeDesktop: { calls: FakeCall[] } }).__fakeDesktop.calls.some((call) => call.command === 'query_catalog'))).toBe(true);
  await page.evaluate((planned) => ((window as unknown as { __fakeDesktop: { plans: Record<string, unknown[]> } }).__fakeDesktop.plans.query_catalog = planned), queries);
  return page;
}

const dialog = (page: Page) => page.getByRole('dialog', { name: /Quick search|Hızlı arama/ });
const field = (page: Page) => page.getByRole('combobox', { name: /Search tools or pages|Araç veya sayfa ara/ });
const rowNames = (page: Page) => page.locator('.cp-row .cp-row-name').allTextContents();
const activeName = (page: Page) => page.locator('.cp-row[data-active] .cp-row-name').textContent();
/** The quick search's own searches: its pages hold six rows, the library's more. */
const searches = async (page: Page) =>
  (await page.evaluate(() => (window as unknown as { __fakeDesktop: { calls: FakeCall[] } }).__fakeDesktop.calls))
    .filter((call) => call.command === 'query_catalog' && (call.args as { query: { pageSize: number } }).query.pageSize === 6)
    .map((call) => (call.args as { query: { search: string } }).query.search);

async function openSearch(page: Page): Promise<void> {
  await page.locator('.dk-search').click();
  await dialog(page).waitFor();
  await expect.poll(() => page.evaluate(() => document.activeElement?.getAttribute('role'))).toBe('combobox');
}

describe('the quick search', () => {
  it.each<[Language, 'light' | 'dark']>([
    ['en', 'light'],
    ['tr', 'dark'],
  ])('opens on the recommended tools and all six pages (%s, %s)', async (language, theme) => {
    const page = await openDesktop({ language, theme });
    await openSearch(page);
    await page.locator('.cp-row[data-index="11"]').waitFor();
    expect(await page.getByRole('group', { name: pick(language, 'Pages', 'Sayfalar') }).getByRole('option').count()).toBe(6);
    const tools = page.getByRole('group', { name: pick(language, 'Tools', 'Araçlar') });
    expect(await tools.getByRole('option').count()).toBe(6);
    expect(await tools.locator('.cp-group-title').textContent()).toBe(pick(language, 'From the marketplace', 'Kütüphaneden'));
    // The first row is active and the field names it; a tool's stars show in compact notation.
    expect(await activeName(page)).toBe(pick(language, 'Connected agents', 'Bağlı ajanlar'));
    expect(await field(page).getAttribute('aria-activedescendant')).toBe(await page.locator('.cp-row[data-index="0"]').getAttribute('id'));
    expect((await page.locator('.cp-row[data-index="6"] .cp-stars').textContent())?.replace(/\s/gu, ' ')).toBe(pick(language, '15.3K', '15,3 B'));
    expect(await page.locator('.cp-count').textContent()).toBe(pick(language, '12 results', '12 sonuç'));
    await shoot(page, `quick-search-${theme}`);
  });

  it('finds Messages for "mess" and goes there on Enter', async () => {
    const page = await openDesktop({ queries: [answer(RECOMMENDED), answer([])] });
    await openSearch(page);
    await field(page).fill('mess');
    await expect.poll(() => rowNames(page)).toEqual(['Messages']);
    await expect.poll(() => searches(page)).toEqual(['', 'mess']);
    await page.keyboard.press('Enter');
    await dialog(page).waitFor({ state: 'detached' });
    await expect.poll(() => page.locator('.dk-view').getAttribute('data-view')).toBe('community');
    expect(await page.locator('.dk-tray-row > .dk-tray-item, .dk-tray-row > .dk-tray-more').filter({ hasText: 'Messages' }).getAttribute('aria-current')).toBe('true');
  });

  it('hides the pages behind a filter and says when nothing matches', async () => {
    const page = await openDesktop({ queries: [answer(RECOMMENDED), answer(RECOMMENDED.slice(0, 2)), answer([])] });
    await openSearch(page);
    await page.getByRole('button', { name: 'Skills', exact: true }).click();
    await expect.poll(() => rowNames(page)).toEqual(['Release notes writer', 'Postgres bridge']);
    expect(await page.getByRole('group', { name: 'Pages' }).count()).toBe(0);
    // The filter hands the focus back to the field.
    expect(await page.evaluate(() => document.activeElement?.getAttribute('role'))).toBe('combobox');
    await field(page).fill('zzzz');
    await page.locator('.cp-empty').waitFor();
    expect(await page.locator('.cp-empty-text').textContent()).toBe('No tools or pages match “zzzz”.');
    // Up with no rows does nothing; a suggestion replaces the text.
    await page.keyboard.press('ArrowUp');
    await page.getByRole('button', { name: 'react' }).click();
    expect(await field(page).inputValue()).toBe('react');
  });

  it('wraps the arrow keys, cycles Tab inside and closes once on Ctrl+K', async () => {
    // In motion: the search closes after its closing animation, which a second toggle must not undo.
    const page = await openDesktop({ reducedMotion: 'no-preference' });
    await openSearch(page);
    await page.locator('.cp-row[data-index="11"]').waitFor();
    await page.keyboard.press('ArrowUp');
    expect(await activeName(page)).toBe('Docs helper');
    await page.keyboard.press('ArrowDown');
    expect(await activeName(page)).toBe('Connected agents');
    await page.keyboard.press('Shift+Tab');
    expect(await page.evaluate(() => document.activeElement?.textContent)).toBe('Favorites');
    await page.keyboard.press('Tab');
    expect(await page.evaluate(() => document.activeElement?.getAttribute('role'))).toBe('combobox');
    await page.keyboard.press('Control+k');
    await dialog(page).waitFor({ state: 'detached' });
    await waitPageTime(page, 300);
    expect(await dialog(page).count()).toBe(0);
    // The focus is back on the button that opened it.
    await expect.poll(() => page.evaluate(() => document.activeElement?.className)).toContain('dk-search');
  });

  it('keeps the quick view open when Escape closes the search above it', async () => {
    const page = await openDesktop();
    await openSearch(page);
    await page.locator('.cp-row[data-index="6"]').click();
    await dialog(page).waitFor({ state: 'detached' });
    const quickView = page.locator('dialog.dt-dialog');
    await quickView.waitFor();
    await page.keyboard.press('Control+k');
    await dialog(page).waitFor();
    await page.keyboard.press('Escape');
    await dialog(page).waitFor({ state: 'detached' });
    expect(await quickView.isVisible()).toBe(true);
  });

  it('never lets a slow answer for an earlier text replace the current one', async () => {
    const page = await openDesktop({ queries: [answer(RECOMMENDED), answer([tool('stale', 'Stale result')], 1500), answer([tool('fresh', 'Fresh result')])] });
    await openSearch(page);
    await field(page).fill('res');
    await expect.poll(() => searches(page)).toEqual(['', 'res']);
    await field(page).fill('result');
    await expect.poll(() => rowNames(page)).toEqual(['Fresh result']);
    // On the page's clock: the slow answer, due 1.5 s after its search, has come by now.
    await waitPageTime(page, 1800);
    expect(await rowNames(page)).toEqual(['Fresh result']);
  });

  it('shows the failure panel and searches the same text again on "Try again"', async () => {
    const page = await openDesktop({ queries: [{ error: 'The catalogue could not be read.' }, answer(RECOMMENDED)] });
    await openSearch(page);
    await page.getByRole('alert').filter({ hasText: 'Search could not finish' }).waitFor();
    expect(await page.locator('.cp-details code').textContent()).toBe('The catalogue could not be read.');
    await page.getByRole('button', { name: 'Try again' }).click();
    await page.locator('.cp-row[data-index="11"]').waitFor();
    expect(await searches(page)).toEqual(['', '']);
    expect(await page.evaluate(() => document.activeElement?.getAttribute('role'))).toBe('combobox');
  });
});
