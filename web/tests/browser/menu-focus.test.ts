// Where the focus lands after the account menu: choosing Settings puts it on the Settings
// heading, by pointer or keyboard, also when the page arrives only after the overview loads;
// Escape gives it back to the trigger.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { closePagesAfterEach, openPage, setUpBrowser } from './harness';
import { desktopShellScript } from './fake-desktop';

setUpBrowser();
const track = closePagesAfterEach();

const ADA = { id: 'u1', name: 'Ada', email: 'ada@example.test', joined: 1767225600, emailVerified: true, locale: 'en' };
const OVERVIEW = {
  total: 0, skills: 0, mcp: 0, installable: 0, generatedAt: '', source: 'test', installed: [], history: [], favorites: [],
  agents: [], preferences: { theme: 'light', layout: 'grid', target: '' }, featured: [], authors: [], categories: [], tags: [],
  stateDir: '/home/ada/.local/share/com.zuvskills.desktop', backups: 0,
};

type Overview = 'loaded' | 'still loading';
type Way = 'pointer' | 'keyboard';
/** Full motion changes the view inside a view transition, a frame or more after the choice. */
type Motion = 'reduce' | 'no-preference';

/** The desktop page signed in as Ada; a held overview waits until the test answers it. */
async function openFrame(overview: Overview, reducedMotion: Motion = 'reduce'): Promise<Page> {
  const session = { site_session: { signedIn: true, user: ADA, protected: true }, site_me: { user: ADA } };
  const { page } = track(
    await openPage({
      viewport: { width: 1500, height: 980 },
      reducedMotion,
      initScript:
        overview === 'loaded'
          ? desktopShellScript({ defaults: { ...session, overview: OVERVIEW } })
          : desktopShellScript({ defaults: session, held: ['overview'] }),
    }),
  );
  await page.locator('.dk-account-trigger').waitFor();
  if (overview === 'loaded') await page.locator('.dk-view:not([hidden])').waitFor();
  return page;
}

/** Resolves once the page has drawn two more animation frames. */
function frames(page: Page): Promise<void> {
  return page.evaluate(() => new Promise<void>((resolve) => requestAnimationFrame(() => requestAnimationFrame(() => resolve()))));
}

const focusedId = (page: Page) => page.evaluate(() => document.activeElement?.id || document.activeElement?.className || '');
const trigger = (page: Page) => page.getByRole('button', { name: /^Account menu/ });

async function chooseSettings(page: Page, way: Way): Promise<void> {
  if (way === 'pointer') {
    await trigger(page).click();
    await page.getByRole('menuitem', { name: 'Settings' }).click();
    return;
  }
  await trigger(page).focus();
  // Up from the closed trigger opens on the last item (signing out); one more up is Settings.
  await page.keyboard.press('ArrowUp');
  await page.keyboard.press('ArrowUp');
  expect(await page.evaluate(() => document.activeElement?.textContent)).toBe('Settings');
  await page.keyboard.press('Enter');
}

describe('the focus after the account menu', () => {
  it.each<[Overview, Way, Motion]>([
    ['loaded', 'pointer', 'reduce'],
    ['loaded', 'keyboard', 'reduce'],
    ['loaded', 'pointer', 'no-preference'],
    ['still loading', 'pointer', 'reduce'],
    ['still loading', 'keyboard', 'no-preference'],
  ])('is on the Settings heading after choosing Settings (overview %s, by %s, motion %s)', async (overview, way, motion) => {
    const page = await openFrame(overview, motion);
    await chooseSettings(page, way);
    expect(await page.getByRole('menu').count()).toBe(0);
    if (overview === 'still loading') {
      // The page cannot show yet: the view is Settings, still hidden, and the trigger holds the
      // focus meanwhile, also frames later; the heading takes it once the page is there.
      await page.locator('.dk-view[data-view="settings"]').waitFor({ state: 'attached' });
      await frames(page);
      expect(await focusedId(page)).toContain('dk-account-trigger');
      const answered = await page.evaluate(
        (value) => (window as unknown as { __fakeDesktop: { answer(command: string, plan: object): boolean } }).__fakeDesktop.answer('overview', { value }),
        OVERVIEW,
      );
      expect(answered).toBe(true);
    }
    await page.locator('#settings-title').waitFor();
    await expect.poll(() => focusedId(page)).toBe('settings-title');
    // Nothing hands it back later.
    await frames(page);
    expect(await focusedId(page)).toBe('settings-title');
  });

  it('goes back to the trigger when the menu is dismissed with Escape', async () => {
    const page = await openFrame('loaded');
    await trigger(page).click();
    await page.getByRole('menuitem', { name: 'Settings' }).waitFor();
    await page.keyboard.press('Escape');
    expect(await page.getByRole('menu').count()).toBe(0);
    await expect.poll(() => focusedId(page)).toContain('dk-account-trigger');
    expect(await page.locator('#settings-title').count()).toBe(0);
  });
});
