// The tool dialog and the tool page inside the real interface with a fake desktop: an item from
// the quick search opens in the dialog, whose recipe check runs through the program's command;
// "Full details" loads the source screen's own script and shows the page with the install card,
// whose action the header's install button follows; back returns to the page underneath.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { closePagesAfterEach, newPage, setUpBrowser, webUrl } from './harness';
import { desktopShellScript, type FakeCall, type PlannedAnswer } from './fake-desktop';

setUpBrowser();
const track = closePagesAfterEach();

const ADA = { id: 'u1', name: 'Ada', email: 'ada@example.test', joined: 1767225600, emailVerified: true, locale: 'en' };
const AGENT = { id: 'claude', name: 'Claude Code', command: 'claude', detected: true, evidence: '', skillCount: 0, root: '/home/ada/.claude', skills: '/home/ada/.claude/skills', config: '/home/ada/.claude.json', binary: null };
const OVERVIEW = {
  total: 0, skills: 0, mcp: 0, installable: 0, generatedAt: '', source: 'test', agents: [AGENT], installed: [], history: [],
  favorites: [], preferences: { theme: 'light', layout: 'grid', target: 'claude' }, featured: [], authors: [], categories: [], tags: [],
};
const LIVE = { id: 'zuv-live:weather', name: 'Weather', description: 'Forecasts for any city.', type: 'mcp', author: 'alice', repo: 'alice/weather-mcp', source: 'https://github.com/alice/weather-mcp', tags: ['weather'], install: null, featured: false, license: null, category: '', stars: 120 };
const RESOLVED = { ...LIVE, install: { kind: 'mcp', config: { type: 'http', url: 'https://mcp.weather.example/v1' } } };
const page1 = (items: unknown[]) => ({ items, total: items.length, page: 0, pageSize: 6, origin: 'live', hasMore: false, totalCapped: false });

/** The page with the desktop fake; the recipe check answers by plan, or when the test answers it ('held'). */
async function openDesktop(resolve: PlannedAnswer | 'held'): Promise<Page> {
  const { page } = track(
    await newPage({
      initScript: desktopShellScript({
        defaults: { site_session: { signedIn: true, user: ADA, protected: true }, site_me: { user: ADA }, overview: OVERVIEW, query_catalog: page1([LIVE]) },
        ...(resolve === 'held' ? { held: ['resolve_catalog_item'] } : { plans: { resolve_catalog_item: [resolve] } }),
      }),
    }),
  );
  await page.setViewportSize({ width: 1500, height: 980 });
  await page.goto(webUrl(), { waitUntil: 'load' });
  await page.locator('.dk-view:not([hidden])').waitFor();
  return page;
}

async function calls(page: Page, command: string): Promise<FakeCall[]> {
  const all = await page.evaluate(() => (window as unknown as { __fakeDesktop: { calls: FakeCall[] } }).__fakeDesktop.calls);
  return all.filter((call) => call.command === command);
}

const dialog = (page: Page) => page.locator('dialog.dt-dialog[open]');

async function openWeather(page: Page): Promise<void> {
  await page.locator('.dk-search').click();
  await page.locator('.cp-dialog .cp-row', { hasText: 'Weather' }).click();
  await dialog(page).waitFor();
}

describe('the tool dialog in the interface', () => {
  it('checks the publisher’s recipe, then shows the install card for it', async () => {
    const page = await openDesktop('held');
    await openWeather(page);
    // The check is answered once its text has been seen: an answer due at a set time could come
    // and go between two looks of a busy machine. The text is painted before the effect that
    // sends the command runs, so the answer waits for the call to be held (answer() says so).
    await dialog(page).getByText('Checking the publisher’s install recipe…').waitFor();
    await expect
      .poll(() =>
        page.evaluate(
          (answer) => (window as unknown as { __fakeDesktop: { answer(command: string, plan: object): boolean } }).__fakeDesktop.answer('resolve_catalog_item', answer),
          { value: RESOLVED },
        ),
      )
      .toBe(true);
    await dialog(page).locator('.dt-install-title', { hasText: 'Install to' }).waitFor();
    expect((await calls(page, 'resolve_catalog_item')).map((call) => call.args)).toEqual([{ id: 'zuv-live:weather' }]);
    expect(await dialog(page).locator('.dt-primary').textContent()).toBe('Install now');
    expect(await dialog(page).locator('.dt-destinations code').allTextContents()).toEqual(['/home/ada/.claude.json']);
  });

  it('offers a retry when the check fails, and runs it again', async () => {
    const page = await openDesktop({ error: 'offline' });
    await openWeather(page);
    await dialog(page).getByText('Could not check the install recipe.').waitFor();
    await page.evaluate((answer) => ((window as unknown as { __fakeDesktop: { plans: Record<string, unknown[]> } }).__fakeDesktop.plans.resolve_catalog_item = [answer]), { value: RESOLVED });
    await dialog(page).getByRole('button', { name: 'Retry' }).click();
    await dialog(page).locator('.dt-install-title', { hasText: 'Install to' }).waitFor();
    expect((await calls(page, 'resolve_catalog_item')).length).toBe(2);
  });

  it('opens the tool page from Full details, follows its install card in the header, and goes back', async () => {
    const page = await openDesktop({ value: RESOLVED });
    await openWeather(page);
    await dialog(page).locator('.dt-install-title', { hasText: 'Install to' }).waitFor();
    await dialog(page).locator('.dt-full').click();
    await page.locator('.sv-page').waitFor();
    await dialog(page).waitFor({ state: 'detached' });
    expect(await page.locator('.dt-hero-rail .dt-install-title').textContent()).toBe('Install to');
    // One ready target: the header's button installs.
    await expect.poll(() => page.locator('.dk-install').textContent()).toBe('Install');
    await page.locator('.dk-crumb-back').click();
    await page.locator('.sv-page').waitFor({ state: 'detached' });
    await page.locator('.dk-view:not([hidden])').waitFor();
  });
});
