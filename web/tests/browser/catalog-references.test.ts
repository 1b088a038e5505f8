// How the catalogue's items reach the tool dialog in the real interface with a fake desktop:
// a favourite kept as a site reference ("p:" and a pick's short name) opens that official pick
// from the dashboard, as the program knows it or, when the program cannot answer, as the
// interface's own copy; and a Browse card whose item had no recipe takes the checked item the
// dialog's recipe check answers, so the result page installs it without another check.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { embeddedPicks } from '../../src/catalog/picks';
import type { Item } from '../../src/ipc/types';
import { closePagesAfterEach, newPage, setUpBrowser, webUrl } from './harness';
import { desktopShellScript, type PlannedAnswer } from './fake-desktop';
import { calls, shoot } from './page-records';

setUpBrowser();
const track = closePagesAfterEach();

const ADA = { id: 'u1', name: 'Ada', email: 'ada@example.test', joined: 1767225600, emailVerified: true, locale: 'en' };
const AGENT = { id: 'claude', name: 'Claude Code', command: 'claude', detected: true, evidence: '', skillCount: 0, root: '/home/ada/.claude', skills: '/home/ada/.claude/skills', config: '/home/ada/.claude.json', binary: null };
function firstPick(): Item {
  const pick = embeddedPicks[0];
  if (!pick) throw new Error('the interface carries no official pick');
  return pick;
}
const PICK = firstPick();
const overviewWith = (favorites: string[], theme: string) => ({
  total: 0, skills: 0, mcp: 0, installable: 0, generatedAt: '', source: 'test', agents: [AGENT], installed: [], history: [],
  favorites, preferences: { theme, layout: 'grid', target: 'claude' }, featured: [], authors: [], categories: [], tags: [],
});
const LIVE = { id: 'zuv-live:weather', name: 'Weather', description: 'Forecasts for any city.', type: 'mcp', author: 'alice', repo: 'alice/weather-mcp', source: 'https://github.com/alice/weather-mcp', tags: ['weather'], install: null, featured: false, license: null, category: '', stars: 120 };
const RESOLVED = { ...LIVE, description: 'Forecasts for any city, checked against the publisher’s page.', install: { kind: 'mcp', config: { type: 'http', url: 'https://mcp.weather.example/v1' } } };
const page1 = (items: unknown[]) => ({ items, total: items.length, page: 0, pageSize: 24, origin: 'live', hasMore: false, totalCapped: false });

interface Setup {
  favorites?: string[];
  /** The program's answer to get_item, as a function's source; without it every get_item fails. */
  getItem?: string;
  resolve?: PlannedAnswer[];
  theme?: 'light' | 'dark';
}

async function openDesktop({ favorites = [], getItem, resolve = [], theme = 'light' }: Setup): Promise<Page> {
  const { page } = track(
    await newPage({
      colorScheme: theme,
      reducedMotion: 'reduce',
      storage: { 'zuv.desktop.language': 'en', 'zuv-theme': theme },
      initScript: desktopShellScript({
        defaults: { site_session: { signedIn: true, user: ADA, protected: true }, site_me: { user: ADA }, overview: overviewWith(favorites, theme), query_catalog: page1([LIVE]) },
        plans: { resolve_catalog_item: resolve },
        responders: getItem === undefined ? {} : { get_item: getItem },
      }),
    }),
  );
  await page.setViewportSize({ width: 1500, height: 980 });
  await page.goto(webUrl(), { waitUntil: 'load' });
  await page.locator('.dk-view:not([hidden])').waitFor();
  return page;
}

const dialog = (page: Page) => page.locator('dialog.dt-dialog[open]');

async function openFavouriteFromDashboard(page: Page, reference: string): Promise<void> {
  await page.locator('.dk-account-trigger').click();
  await page.getByRole('menuitem', { name: 'Dashboard' }).click();
  await page.locator('.ac-dashboard').waitFor();
  await page.locator('.ac-list-open', { hasText: reference }).click();
  await dialog(page).waitFor();
}

describe('a "p:" reference', () => {
  const reference = `p:${PICK.pick?.id ?? ''}`;

  it('opens the official pick as the program knows it', async () => {
    const known = { ...PICK, description: 'The program’s own record of this pick.' };
    const answer = `(args) => { if (args.id === ${JSON.stringify(PICK.id)}) return ${JSON.stringify(known)}; throw 'unknown'; }`;
    const page = await openDesktop({ favorites: [reference], getItem: answer });
    await openFavouriteFromDashboard(page, reference);
    expect(await calls(page, 'get_item')).toContainEqual({ id: PICK.id });
    await expect.poll(() => dialog(page).textContent()).toContain('The program’s own record of this pick.');
    expect(await dialog(page).locator('.dt-title').textContent()).toContain(PICK.name);
  });

  it.each(['light', 'dark'] as const)('opens the interface’s copy of the pick when get_item fails (%s)', async (theme) => {
    const page = await openDesktop({ favorites: [reference], theme });
    await openFavouriteFromDashboard(page, reference);
    expect(await calls(page, 'get_item')).toContainEqual({ id: PICK.id });
    expect(await dialog(page).locator('.dt-title').textContent()).toContain(PICK.name);
    expect(await page.locator('.ui-toast').count()).toBe(0);
    await shoot(page, `catalog-pick-reference-copy-${theme}`);
  });
});

describe('the Browse result page after the recipe check', () => {
  it('shows the checked item in place of the listing’s copy', async () => {
    const page = await openDesktop({ resolve: [{ value: RESOLVED }] });
    const card = page.locator('.br-screen [role="listitem"][aria-label="Weather"]');
    await card.waitFor();
    expect(await card.textContent()).toContain(LIVE.description);

    await card.locator('.cc-name').click();
    await dialog(page).locator('.dt-install-title', { hasText: 'Install to' }).waitFor();
    expect(await calls(page, 'resolve_catalog_item')).toEqual([{ id: LIVE.id }]);
    await page.keyboard.press('Escape');
    await dialog(page).waitFor({ state: 'detached' });

    await expect.poll(() => card.textContent()).toContain(RESOLVED.description);
    // Opening it again needs no second check: the result page holds the recipe now.
    await card.locator('.cc-name').click();
    await dialog(page).locator('.dt-install-title', { hasText: 'Install to' }).waitFor();
    expect((await calls(page, 'resolve_catalog_item')).length).toBe(1);
  });
});
