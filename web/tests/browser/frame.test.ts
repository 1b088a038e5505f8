// The interface frame in Chromium: the entry placeholder, the dock's tabs and tray with their
// keys, areas, the section overflow, the condensed cluster, the transition fallback and, inside
// a fake desktop running the real page script of the shell, the window controls and drag region.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { closePagesAfterEach, openPage, setUpBrowser, waitPageTime, type PageOptions } from './harness';
import { desktopShellScript, type FakeCall } from './fake-desktop';

setUpBrowser();

const track = closePagesAfterEach();

type Language = 'en' | 'tr';
const pick = (language: Language, en: string, tr: string) => (language === 'tr' ? tr : en);

const ADA = { id: 'u1', name: 'Ada', email: 'ada@example.test', joined: 1767225600, emailVerified: true, locale: 'en' };
const OVERVIEW = {
  total: 0, skills: 0, mcp: 0, installable: 0, generatedAt: '', source: 'test', agents: [], installed: [], history: [],
  favorites: [], preferences: { theme: 'light', layout: 'grid', target: '' }, featured: [], authors: [], categories: [],
};

interface FrameOptions extends PageOptions {
  language?: Language;
  theme?: 'light' | 'dark';
  width?: number;
}

async function open(options: FrameOptions = {}): Promise<Page> {
  const { language = 'en', theme = 'light', width = 1500, ...rest } = options;
  const { page } = track(await openPage({
    ...rest,
    colorScheme: theme,
    storage: { 'zuv.desktop.language': language, 'zuv-theme': theme, 'zuv-preview-preferences': JSON.stringify({ theme }), ...rest.storage },
  }));
  await page.setViewportSize({ width, height: 980 });
  return page;
}

/** A plain browser, past the entry placeholder into the local preview. */
async function openPreview(options: FrameOptions = {}): Promise<Page> {
  const page = await open(options);
  await page.getByRole('button', { name: pick(options.language ?? 'en', 'Open the local preview', 'Yerel önizlemeyi aç') }).click();
  await page.locator('.dk-view:not([hidden])').waitFor();
  return page;
}

/** The fake desktop with a signed-in user. */
async function openDesktop(options: FrameOptions = {}): Promise<Page> {
  const page = await open({
    ...options,
    initScript: desktopShellScript({
      defaults: { site_session: { signedIn: true, user: ADA, protected: true }, site_me: { user: ADA }, overview: OVERVIEW },
    }),
  });
  await page.locator('.dk-chrome').waitFor();
  return page;
}

async function desktopCalls(page: Page): Promise<string[]> {
  const calls = await page.evaluate(() => (window as unknown as { __fakeDesktop: { calls: FakeCall[] } }).__fakeDesktop.calls);
  return calls.map((call) => call.command);
}

const focusedTab = (page: Page) => page.evaluate(() => document.activeElement?.getAttribute('data-tab') ?? document.activeElement?.getAttribute('data-section') ?? null);

describe('the entry screen', () => {
  it.each<[Language, 'light' | 'dark']>([
    ['en', 'light'],
    ['tr', 'dark'],
  ])('shows the bar, the hero and the preview button in a plain browser (%s, %s)', async (language, theme) => {
    const page = await open({ language, theme });
    await page.locator('.en-entry .en-bar').waitFor();
    expect(await page.locator('.en-entry canvas').count()).toBeGreaterThan(0);
    expect(await page.locator('.en-entry .en-card form').count()).toBe(1);
    expect(await page.locator('.en-bar').getAttribute('data-zuv-drag-region')).toBe('deep');
    expect(await page.locator('.en-bar').getAttribute('data-native')).toBeNull();
    expect(await page.locator('.en-window').count()).toBe(0);
    await page.getByRole('button', { name: pick(language, 'Language: English. Switch to Turkish', 'Dil: Türkçe. İngilizceye geç') }).click();
    await expect.poll(() => page.evaluate(() => document.documentElement.lang)).toBe(language === 'en' ? 'tr' : 'en');
  });

  it('toggles the theme from the entry bar once the workspace is loaded', async () => {
    const page = await open({ theme: 'light' });
    await page.getByRole('button', { name: 'Switch to dark theme' }).click();
    await expect.poll(() => page.evaluate(() => document.documentElement.getAttribute('data-theme'))).toBe('dark');
    expect(await page.evaluate(() => localStorage.getItem('zuv-theme'))).toBe('dark');
  });

  it('in the desktop shows the window buttons and offers no preview when signed out', async () => {
    const page = await open({
      initScript: desktopShellScript({ defaults: { site_session: { signedIn: false, user: null, protected: false }, overview: OVERVIEW } }),
    });
    await page.locator('.en-window').waitFor();
    expect(await page.locator('.en-bar').getAttribute('data-native')).toBe('');
    expect(await page.getByRole('button', { name: 'Open the local preview' }).count()).toBe(0);
    await page.getByRole('button', { name: 'Maximize window' }).click();
    await expect.poll(() => desktopCalls(page)).toContain('window_toggle_maximize');
  });
});

describe('the dock', () => {
  it.each<[Language, 'light' | 'dark']>([
    ['en', 'light'],
    ['tr', 'dark'],
  ])('moves among the tabs with wrap-around, to the ends and down into the tray and back (%s, %s)', async (language, theme) => {
    const page = await openPreview({ language, theme });
    await page.locator('.dk-tab[aria-current="page"]').focus();
    const keys: Array<[string, string]> = [
      ['ArrowLeft', 'community'],
      ['ArrowRight', 'library'],
      ['ArrowRight', 'explore'],
      ['End', 'community'],
      ['Home', 'library'],
      ['ArrowDown', 'today'],
      ['ArrowRight', 'top'],
      ['ArrowUp', 'library'],
    ];
    for (const [key, target] of keys) {
      await page.keyboard.press(key);
      expect([key, await focusedTab(page)]).toEqual([key, target]);
    }
    // Only the active tab is in the tab order.
    expect(await page.locator('.dk-tab[tabindex="0"]').count()).toBe(1);
  });

  it('switches tabs, opens an area with a chip that returns to the last tab', async () => {
    // In motion: the tray fades out.
    const page = await openPreview({ reducedMotion: 'no-preference' });
    await page.locator('.dk-tab[data-tab="benchmark"]').click();
    await expect.poll(() => page.locator('.dk-view').getAttribute('data-view')).toBe('benchmark');
    await page.getByRole('button', { name: /Account menu/ }).click();
    await page.getByRole('menuitem', { name: 'Help & support' }).click();
    await expect.poll(() => page.locator('.dk-view').getAttribute('data-view')).toBe('support');
    expect(await page.locator('.dk-tab[aria-current]').count()).toBe(0);
    // Help has no sections: the benchmark's tray fades out with its last sections, out of reach.
    const traySlot = page.locator('.dk-tray-slot');
    expect(await traySlot.getAttribute('data-leaving')).toBe('');
    expect(await traySlot.getAttribute('inert')).toBe('');
    expect(await traySlot.locator('.dk-tray').getAttribute('data-tray')).toBe('benchmark');
    await expect.poll(() => traySlot.evaluate((element) => getComputedStyle(element).opacity)).toBe('0');
    expect(await page.locator('.dk-chrome').getAttribute('data-tray')).toBeNull();
    await page.getByRole('button', { name: 'Close Help & support' }).click();
    await expect.poll(() => page.locator('.dk-view').getAttribute('data-view')).toBe('benchmark');
    expect(await page.locator('.dk-view').textContent()).toContain('The live benchmark is available in the desktop app.');
    expect(await traySlot.getAttribute('data-leaving')).toBeNull();
    expect(await traySlot.getAttribute('inert')).toBeNull();
  });

  it('puts the community sections that do not fit into "More", which reads the chosen one', async () => {
    const page = await openPreview();
    await page.locator('.dk-tab[data-tab="community"]').click();
    await page.locator('.dk-tray[data-tray="community"]').waitFor();
    const shown = await page.locator('.dk-tray-row > .dk-tray-item').count();
    expect(shown).toBeGreaterThan(0);
    expect(shown).toBeLessThan(6);
    const more = page.locator('.dk-tray-more');
    expect(await more.textContent()).toBe('More');
    await more.click();
    await page.getByRole('menuitemcheckbox', { name: 'Messages' }).click();
    await expect.poll(() => more.textContent()).toBe('Messages');
    expect(await more.getAttribute('aria-current')).toBe('true');
  });

  it.each<[Language, 'light' | 'dark']>([
    ['en', 'light'],
    ['tr', 'dark'],
  ])('shows every community tray label whole in the smallest window (%s, %s)', async (language, theme) => {
    const page = await openPreview({ language, theme });
    await page.setViewportSize({ width: 1180, height: 760 });
    await page.locator('.dk-tab[data-tab="community"]').click();
    await page.locator('.dk-tray[data-tray="community"]').waitFor();
    // Every label of the row and of the "More" button shows whole, and the button lies inside
    // the tray's slab: with "More" on it, and with the last section chosen from its menu.
    const clipped = () =>
      page.evaluate(() => {
        const slab = document.querySelector('.dk-tray-slab')?.getBoundingClientRect();
        const labels = [...document.querySelectorAll<HTMLElement>('.dk-tray-row > .dk-tray-item, .dk-tray-row > .dk-tray-more, .dk-tray-row > .dk-tray-more > span')];
        const cut = labels.filter((label) => label.scrollWidth > label.clientWidth).map((label) => label.textContent);
        const more = document.querySelector('.dk-tray-row > .dk-tray-more')?.getBoundingClientRect();
        if (slab && more && (more.left < slab.left - 0.5 || more.right > slab.right + 0.5)) cut.push(`outside: ${more.right} > ${slab.right}`);
        return { cut, labels: labels.length };
      });
    const more = page.locator('.dk-tray-row > .dk-tray-more');
    await more.waitFor();
    const first = await clipped();
    expect(first.cut).toEqual([]);
    expect(first.labels).toBeGreaterThan(2);
    await more.click();
    const messages = pick(language, 'Messages', 'Mesajlar');
    await page.getByRole('menuitemcheckbox', { name: messages }).click();
    await expect.poll(() => more.textContent()).toBe(messages);
    await expect.poll(async () => (await clipped()).cut).toEqual([]);
    if (process.env.ZUV_TRAY_SHOTS) {
      await page.setViewportSize({ width: 1500, height: 980 });
      await page.screenshot({ path: `${process.env.ZUV_TRAY_SHOTS}/tray-messages-${language}-${theme}.png` });
    }
  });

  it('runs tab changes without view transitions where the browser has none', async () => {
    // In motion, where the browser would otherwise run a view transition.
    const page = await openPreview({ reducedMotion: 'no-preference', initScript: 'delete Document.prototype.startViewTransition;' });
    expect(await page.evaluate(() => 'startViewTransition' in document)).toBe(false);
    await page.locator('.dk-tab[data-tab="explore"]').click();
    await expect.poll(() => page.locator('.dk-view').getAttribute('data-view')).toBe('explore');
  });

  it.each([
    [1359, true],
    [1500, false],
  ])('at %i px keeps the utility cluster condensed: %s', async (width, condensed) => {
    const page = await openPreview({ width });
    const cluster = await page.locator('.dk-cluster').boundingBox();
    if (!cluster) throw new Error('no cluster');
    await page.mouse.move(cluster.x + cluster.width - 20, cluster.y + cluster.height / 2);
    expect(await page.locator('.dk-search-label').isVisible()).toBe(!condensed);
    expect(await page.locator('.dk-cluster').getAttribute('data-condensed')).toBe(condensed ? '' : null);
    // The glass takes the mini width: the full width less the search label and the separator.
    const widths = await page.locator('.dk-cluster').evaluate((element) => {
      const width = (selector: string) => element.querySelector(selector)?.getBoundingClientRect().width ?? 0;
      return { surface: width('.dk-cluster-surface'), row: width('.dk-cluster-row'), search: width('.dk-search') };
    });
    await expect
      .poll(() => page.locator('.dk-cluster-surface').evaluate((element) => Math.round(element.getBoundingClientRect().width)))
      .toBe(condensed ? Math.round(widths.row + 12 - (widths.search - 36 + 13)) : Math.round(widths.row + 12));
  });

  it('condenses the cluster on a scroll down and expands it under the mouse or on a scroll up', async () => {
    const page = await openPreview();
    const condensed = () => page.locator('.dk-cluster').getAttribute('data-condensed');
    const scrollBy = (top: number) => page.locator('.dk-scroll').evaluate((element, by) => element.scrollBy({ top: by, behavior: 'instant' }), top);
    await page.locator('.dk-main').evaluate((element) => element.append(Object.assign(document.createElement('div'), { style: 'height: 3000px' })));
    await page.mouse.move(10, 500);
    await scrollBy(400);
    await expect.poll(condensed).toBe('');
    // The search button slides into a circle beside the queue button; the rest keep their places.
    const queue = await page.getByRole('button', { name: 'Install queue' }).boundingBox();
    if (!queue) throw new Error('no queue button');
    const circleGap = () => page.locator('.dk-search').evaluate((element, queueLeft) => Math.round(queueLeft - (element.getBoundingClientRect().left + 36)), queue.x);
    await expect.poll(circleGap).toBeLessThanOrEqual(6);
    expect(await circleGap()).toBeGreaterThanOrEqual(0);
    await scrollBy(2);
    expect(await condensed()).toBe('');
    const surface = await page.locator('.dk-cluster-surface').boundingBox();
    if (!surface) throw new Error('no surface');
    await page.mouse.move(surface.x + surface.width - 10, surface.y + surface.height / 2);
    await expect.poll(condensed).toBe(null);
    await page.mouse.move(10, 500);
    await expect.poll(condensed).toBe('');
    await scrollBy(-50);
    await expect.poll(condensed).toBe(null);
  });

  it('has no window buttons in a plain browser', async () => {
    const page = await openPreview();
    expect(await page.locator('.dk-window').count()).toBe(0);
  });
});

describe('inside the desktop', () => {
  it('admits the signed-in user and drags and maximizes by the empty bar, not by a tab', async () => {
    const page = await openDesktop();
    await page.locator('.dk-window').waitFor();
    const bar = await page.locator('.dk-chrome').boundingBox();
    if (!bar) throw new Error('no bar');
    await page.mouse.dblclick(bar.x + 300, bar.y + 40);
    await expect.poll(() => desktopCalls(page)).toContain('plugin:window|internal_toggle_maximize');
    const before = (await desktopCalls(page)).filter((call) => call === 'plugin:window|internal_toggle_maximize').length;
    await page.locator('.dk-tab[data-tab="explore"]').dblclick();
    await expect.poll(() => page.locator('.dk-view').getAttribute('data-view')).toBe('explore');
    const after = (await desktopCalls(page)).filter((call) => call === 'plugin:window|internal_toggle_maximize').length;
    expect(after).toBe(before);
    for (const [label, command] of [
      ['Minimize window', 'plugin:window|minimize'],
      ['Maximize window', 'window_toggle_maximize'],
      ['Close window', 'plugin:window|close'],
    ]) {
      await page.getByRole('button', { name: label }).click();
      await expect.poll(() => desktopCalls(page)).toContain(command);
    }
  });

  it('returns to the entry screen with one notice when the session ends by itself', async () => {
    const page = await openDesktop();
    await page.locator('.dk-chrome').waitFor();
    await page.evaluate(() =>
      (window as unknown as { __fakeDesktop: { emit: (event: string, payload: unknown) => void } }).__fakeDesktop.emit('site-session', {
        signedIn: false,
        user: null,
        protected: false,
      }),
    );
    await page.locator('.en-entry').waitFor();
    expect(await page.locator('.ui-toast').textContent()).toContain('Signed out. Please sign in again.');
  });

  it('shows no notice after signing out from the account menu', async () => {
    const page = await openDesktop();
    await page.evaluate(() => {
      (window as unknown as { __fakeDesktop: { defaults: Record<string, unknown> } }).__fakeDesktop.defaults.site_logout = { serverConfirmed: true };
    });
    await page.getByRole('button', { name: /Account menu/ }).click();
    await page.getByRole('menuitem', { name: 'Sign out' }).click();
    await page.locator('.en-entry').waitFor();
    await page.evaluate(() =>
      (window as unknown as { __fakeDesktop: { emit: (event: string, payload: unknown) => void } }).__fakeDesktop.emit('site-session', {
        signedIn: false,
        user: null,
        protected: false,
      }),
    );
    await waitPageTime(page, 200);
    expect(await page.locator('.ui-toast').count()).toBe(0);
  });
});
