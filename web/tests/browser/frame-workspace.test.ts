// The frame's workspace in Chromium inside a fake desktop: the top bar's theme toggle saves the
// whole preferences record through the one chain of saves and repaints the page; a refused save
// keeps the page as it was and says why.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { closePagesAfterEach, openPage, setUpBrowser } from './harness';
import { desktopShellScript, type FakeCall, type Plans } from './fake-desktop';

setUpBrowser();

const track = closePagesAfterEach();

const ADA = { id: 'u1', name: 'Ada', email: 'ada@example.test', joined: 1767225600, emailVerified: true, locale: 'en' };
const PREFERENCES = { theme: 'light', layout: 'list', target: 'codex' };
const OVERVIEW = {
  total: 0, skills: 0, mcp: 0, installable: 0, generatedAt: '', source: 'test', agents: [], installed: [], history: [],
  favorites: [], preferences: PREFERENCES, featured: [], authors: [], categories: [], tags: [], stateDir: '', backups: 0,
};

async function openDesktop(plans: Plans): Promise<Page> {
  const { page } = track(await openPage({
    viewport: { width: 1500, height: 980 },
    colorScheme: 'light',
    storage: { 'zuv.desktop.language': 'en', 'zuv-theme': 'light' },
    initScript: desktopShellScript({
      defaults: { site_session: { signedIn: true, user: ADA, protected: true }, site_me: { user: ADA }, overview: OVERVIEW },
      plans,
    }),
  }));
  await page.locator('.dk-chrome').waitFor();
  return page;
}

async function saves(page: Page): Promise<unknown[]> {
  const calls = await page.evaluate(() => (window as unknown as { __fakeDesktop: { calls: FakeCall[] } }).__fakeDesktop.calls);
  return calls.filter((call) => call.command === 'save_preferences').map((call) => call.args);
}

const theme = (page: Page) => page.evaluate(() => document.documentElement.getAttribute('data-theme'));
const background = (page: Page) => page.evaluate(() => getComputedStyle(document.body).backgroundColor);

async function shoot(page: Page, name: string): Promise<void> {
  const folder = process.env.ZUV_SCREENSHOTS;
  if (folder) await page.screenshot({ path: `${folder}/${name}.png` });
}

describe('the theme toggle of the top bar', () => {
  it('saves the whole record through the chain, then repaints; the next save starts from it', async () => {
    const dark = { ...PREFERENCES, theme: 'dark' };
    const page = await openDesktop({
      save_preferences: [{ value: dark, delayMs: 150 }, { value: PREFERENCES }],
    });
    const light = await background(page);
    await shoot(page, 'frame-light');
    await page.getByRole('button', { name: 'Switch to dark theme' }).click();
    await expect.poll(() => theme(page)).toBe('dark');
    expect(await background(page)).not.toBe(light);
    expect(await saves(page)).toEqual([{ preferences: dark }]);
    expect(await page.evaluate(() => localStorage.getItem('zuv-theme'))).toBe('dark');
    await shoot(page, 'frame-dark');

    await page.getByRole('button', { name: 'Switch to light theme' }).click();
    await expect.poll(() => theme(page)).toBe('light');
    expect(await saves(page)).toEqual([{ preferences: dark }, { preferences: PREFERENCES }]);
  });

  it('keeps the theme and shows the failure when the program refuses the save', async () => {
    const page = await openDesktop({ save_preferences: [{ error: 'Geçersiz uygulama tercihi.' }] });
    await page.getByRole('button', { name: 'Switch to dark theme' }).click();
    await expect.poll(() => page.locator('.ui-toast').textContent()).toContain('Geçersiz uygulama tercihi.');
    expect(await theme(page)).toBe('light');
  });
});
