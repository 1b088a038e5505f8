// The main frame around stand-in screens in Chromium: the tool page opened from the quick view
// and closed by the crumb or Alt+ArrowLeft with the scroll and focus restored, Escape handled
// once, the scroll spy of an anchored view, the install ring, the island and the unread marks.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { closePagesAfterEach, openGallery, setUpBrowser, waitPageTime, type GalleryOptions } from './harness';

setUpBrowser();

const track = closePagesAfterEach();

type Language = 'en' | 'tr';
const pick = (language: Language, en: string, tr: string) => (language === 'tr' ? tr : en);

async function openFrame(pageId: 'frame' | 'frame-busy', options: GalleryOptions & { initScript?: string } = {}): Promise<Page> {
  const { page } = track(await openGallery(pageId, { viewport: { width: 1500, height: 980 }, ...options }));
  await page.locator('.dk-view:not([hidden])').waitFor();
  return page;
}

/** The frame's view transitions, smooth scrolls and the mascot's walk run only in motion. */
const MOTION = { reducedMotion: 'no-preference' } as const;

const scrollTop = (page: Page) => page.locator('.dk-scroll').evaluate((element) => Math.round(element.scrollTop));
const focusedText = (page: Page) => page.evaluate(() => document.activeElement?.textContent ?? null);

/** Waits until no view transition runs: while one does, its pseudo-elements take the pointer. */
async function transitionsEnded(page: Page): Promise<void> {
  await expect
    .poll(() => page.evaluate(() => document.getAnimations().filter((animation) => String((animation.effect as KeyframeEffect | null)?.pseudoElement ?? '').startsWith('::view-transition')).length), { timeout: 5000 })
    .toBe(0);
}

/** Waits until no finite animation runs (the view's entrance, a focus ring's), so that nothing on the page moves. */
async function animationsEnded(page: Page): Promise<void> {
  await expect
    .poll(() => page.evaluate(() => document.getAnimations().filter((animation) => animation.playState === 'running' && Number.isFinite(animation.effect?.getComputedTiming().endTime)).length), { timeout: 5000 })
    .toBe(0);
}

/**
 * Opens the tool page from a card down the page; answers the scroll position it left. A click
 * whose card is still moving or covered is tried again by Playwright after scrolling the card to
 * the view's bottom edge, smoothly (the scroller's own behaviour), so the page would go on moving
 * to another place after this one was read: the card is brought to the middle of the view, clear
 * of the floating chrome, and clicked once nothing moves. The page is scrolled as by a user who
 * scrolls on: a turn of the wheel ends the putting back of an earlier place that may still run.
 */
async function openToolPageFromRow(page: Page, row: number): Promise<number> {
  await transitionsEnded(page);
  const card = page.getByRole('button', { name: `Open Release notes writer (${row})` });
  await card.evaluate((element) => {
    element.closest('.dk-scroll')?.dispatchEvent(new WheelEvent('wheel', { bubbles: true }));
    element.scrollIntoView({ block: 'center', behavior: 'instant' });
  });
  const left = await scrollTop(page);
  await card.focus();
  await animationsEnded(page);
  await card.click();
  await page.getByRole('dialog').waitFor();
  expect(await scrollTop(page)).toBe(left);
  await page.getByRole('dialog').getByRole('button', { name: 'Full details' }).click();
  await page.locator('.gl-frame-tool').waitFor();
  await transitionsEnded(page);
  return left;
}

describe('the tool page', () => {
  it.each<[Language, 'light' | 'dark', string]>([
    ['en', 'light', ''],
    ['tr', 'dark', 'delete Document.prototype.startViewTransition;'],
  ])('opens from the quick view and goes back by the crumb or Alt+ArrowLeft to the same place (%s, %s)', async (language, theme, initScript) => {
    const page = await openFrame('frame', { ...MOTION, language, theme, initScript });
    const first = await openToolPageFromRow(page, 6);
    expect(first).toBeGreaterThan(0);
    expect(await page.getByRole('dialog').count()).toBe(0);
    expect(await scrollTop(page)).toBe(0);
    expect(await page.locator('.dk-dock').getAttribute('data-face')).toBe('crumb');
    expect(await page.locator('.dk-crumb-from').textContent()).toBe(pick(language, 'Browse', 'Göz at'));
    expect(await page.locator('.dk-crumb-name').textContent()).toBe('Release notes writer');
    // A GitHub repository's page has its five sections in the tray.
    expect(await page.locator('.dk-tray[data-tray="detail"] .dk-tray-measure > .dk-tray-item').count()).toBe(5);
    await page.locator('.dk-tray-item[data-section="files"]').click();
    await expect.poll(() => page.locator('.gl-frame-tool').getAttribute('data-section')).toBe('files');

    await page.keyboard.press('Alt+ArrowLeft');
    await page.locator('.gl-frame-tool').waitFor({ state: 'detached' });
    await transitionsEnded(page);
    await expect.poll(() => scrollTop(page)).toBe(first);
    expect(await focusedText(page)).toBe('Open Release notes writer (6)');
    expect(await page.locator('.dk-dock').getAttribute('data-face')).toBe('tabs');

    const second = await openToolPageFromRow(page, 7);
    await page.getByRole('button', { name: pick(language, 'Back', 'Geri'), exact: true }).click();
    await page.locator('.gl-frame-tool').waitFor({ state: 'detached' });
    await transitionsEnded(page);
    await expect.poll(() => scrollTop(page)).toBe(second);
    expect(await focusedText(page)).toBe('Open Release notes writer (7)');
  });

  it('the install button focuses the first free agent box; the brand button leaves for Browse', async () => {
    const page = await openFrame('frame', MOTION);
    await openToolPageFromRow(page, 2);
    const install = page.locator('.dk-install');
    expect(await install.getAttribute('data-state')).toBe('install');
    // Drawn quiet while the page's own install panel is on screen.
    expect(await install.getAttribute('data-quiet')).toBe('');
    await install.click();
    await expect.poll(() => page.evaluate(() => document.activeElement?.closest('label')?.textContent?.trim())).toBe('Codex');
    // The tabs face is inert while the crumb shows.
    expect(await page.locator('.dk-face[data-face-kind="tabs"]').getAttribute('inert')).toBe('');
    await page.getByRole('button', { name: 'ZUV skills, go to Browse' }).click();
    await page.locator('.gl-frame-tool').waitFor({ state: 'detached' });
    expect(await page.locator('.dk-view').getAttribute('data-view')).toBe('library');
    await expect.poll(() => scrollTop(page)).toBe(0);
  });

  it('Escape closes only the dialog that handles it', async () => {
    const page = await openFrame('frame');
    await page.getByRole('button', { name: 'Open Postgres bridge (1)' }).click();
    await page.getByRole('dialog', { name: 'Postgres bridge' }).waitFor();
    await page.keyboard.press('Control+k');
    await page.getByRole('dialog', { name: 'Quick search' }).waitFor();
    await page.keyboard.press('Escape');
    await page.getByRole('dialog', { name: 'Quick search' }).waitFor({ state: 'detached' });
    expect(await page.getByRole('dialog', { name: 'Postgres bridge' }).isVisible()).toBe(true);
    await page.keyboard.press('Escape');
    await page.getByRole('dialog', { name: 'Postgres bridge' }).waitFor({ state: 'detached' });
  });
});

describe('the scroll spy', () => {
  it.each<[Language, 'light' | 'dark']>([
    ['en', 'light'],
    ['tr', 'dark'],
  ])('follows the scrolled section, and a section chosen at the bottom stays chosen (%s, %s)', async (language, theme) => {
    const page = await openFrame('frame', { ...MOTION, language, theme });
    await page.locator('.dk-tab[data-tab="explore"]').click();
    await page.locator('#collections-plans').waitFor();
    const active = () => page.locator('.dk-tray-item[aria-current]').getAttribute('data-section');
    expect(await active()).toBe('picks');

    await page.locator('.dk-tray-item[data-section="plans"]').click();
    expect(await active()).toBe('plans');
    // The plans section is the last one: the page stops at its bottom with "plans" chosen.
    await expect.poll(() => page.locator('.dk-scroll').evaluate((element) => element.scrollHeight - element.clientHeight - element.scrollTop <= 2), { timeout: 5000 }).toBe(true);
    // Past the jump's quiet time on the page's own clock, the spy has read the bottom and kept the choice.
    await waitPageTime(page, 800);
    expect(await active()).toBe('plans');

    // Chosen from the bottom, "Bundles" scrolls up to the line and is reported once the scroll is quiet.
    await page.locator('.dk-scroll').evaluate((element) => {
      const kept = window as { scrollEnded?: Promise<void> };
      kept.scrollEnded = new Promise((resolve) => element.addEventListener('scrollend', () => resolve(), { once: true }));
    });
    await page.locator('.dk-tray-item[data-section="bundles"]').click();
    await page.evaluate(() => (window as { scrollEnded?: Promise<void> }).scrollEnded);
    await waitPageTime(page, 800);
    expect(await active()).toBe('bundles');

    await page.locator('.dk-scroll').evaluate((element) => element.scrollTo({ top: 0, behavior: 'instant' }));
    await expect.poll(active).toBe('picks');
    const bundlesTop = await page.locator('#collections-bundles').evaluate((element) => (element as HTMLElement).offsetTop);
    await page.locator('.dk-scroll').evaluate((element, top) => element.scrollTo({ top: top - 148 + 40, behavior: 'instant' }), bundlesTop);
    await expect.poll(active).toBe('bundles');
  });
});

describe('the busy chrome', () => {
  it.each<[Language, 'light' | 'dark']>([
    ['en', 'light'],
    ['tr', 'dark'],
  ])('shows the island, a spinning quarter ring and the unread marks (%s, %s)', async (language, theme) => {
    const page = await openFrame('frame-busy', { language, theme });
    await page.locator('.gl-frame-island').waitFor();
    expect(await page.locator('.dk-chrome').getAttribute('data-condensed')).toBe('island');
    const ring = page.locator('.dk-utility .dk-ring');
    expect(await ring.getAttribute('data-spinning')).toBe('');
    expect(await ring.getAttribute('data-percent')).toBe('25');
    expect(await page.getByRole('button', { name: pick(language, 'Install queue, 2 tools', 'Kurulum kuyruğu, 2 araç') }).count()).toBe(1);
    expect(await page.locator('.dk-tab[data-tab="community"]').textContent()).toBe(
      pick(language, 'Community, unread chat and unread messages', 'Topluluk, okunmamış sohbet ve okunmamış mesaj'),
    );
    await page.locator('.dk-tab[data-tab="community"]').click();
    // "My communities" carries the chat mark, on its own button or on "More" when it overflows.
    await expect.poll(() => page.locator('.dk-tray-slab').textContent()).toContain(`, ${pick(language, 'unread chat', 'okunmamış sohbet')}`);
  });
});

describe("the dock's measures", () => {
  /** The dock's drawn widths and the indicator's place, and what they should be from the faces and the active tab. */
  const dockGeometry = (page: Page) =>
    page.evaluate(() => {
      const width = (selector: string) => Math.round(document.querySelector(selector)?.getBoundingClientRect().width ?? -1);
      const indicator = document.querySelector<HTMLElement>('.dk-indicator');
      const tab = document.querySelector('.dk-tab[aria-current]')?.getBoundingClientRect();
      const group = document.querySelector('.dk-tabs')?.getBoundingClientRect();
      return {
        dock: document.querySelector<HTMLElement>('.dk-dock')?.style.width,
        wrap: document.querySelector<HTMLElement>('.dk-dock-wrap')?.style.width,
        shownFace: `${width(`.dk-face[data-face-kind="${document.querySelector('.dk-dock')?.getAttribute('data-face')}"]`) + 12}px`,
        tabsFace: `${width('.dk-face[data-face-kind="tabs"]') + 12}px`,
        indicator: indicator ? `${indicator.style.transform} ${indicator.style.width}` : null,
        activeTab: tab && group ? `translateX(${Math.round(tab.left - group.left)}px) ${Math.round(tab.width)}px` : null,
      };
    });
  const settled = async (page: Page, face: 'tabs' | 'crumb') => {
    await expect.poll(() => page.locator('.dk-dock').getAttribute('data-face')).toBe(face);
    await expect
      .poll(async () => {
        const geometry = await dockGeometry(page);
        return geometry.dock === geometry.shownFace && geometry.wrap === geometry.tabsFace && geometry.indicator === geometry.activeTab;
      })
      .toBe(true);
  };

  it('follow the active tab, the crumb and a tab that grows without a new render', async () => {
    const page = await openFrame('frame');
    await settled(page, 'tabs');
    expect((await dockGeometry(page)).indicator).not.toBeNull();
    await page.locator('.dk-tab[data-tab="community"]').click();
    await expect.poll(() => page.locator('.dk-tab[data-tab="community"]').getAttribute('aria-current')).toBe('page');
    await settled(page, 'tabs');

    await page.locator('.dk-tab[data-tab="library"]').click();
    await openToolPageFromRow(page, 3);
    await settled(page, 'crumb');
    expect((await dockGeometry(page)).indicator).toBeNull();
    await page.keyboard.press('Alt+ArrowLeft');
    await page.locator('.gl-frame-tool').waitFor({ state: 'detached' });
    await settled(page, 'tabs');

    // A label that grows by a style alone (as when a font arrives) reaches the dock through its size.
    const before = (await dockGeometry(page)).wrap;
    await page.addStyleTag({ content: '.dk-tab[data-tab="benchmark"] { letter-spacing: 6px; }' });
    await expect.poll(async () => (await dockGeometry(page)).wrap).not.toBe(before);
    await settled(page, 'tabs');
  });
});

describe('the mascot and the experience record', () => {
  const centreOf = (page: Page, selector: string) =>
    page.evaluate((target) => {
      const box = document.querySelector(target)?.getBoundingClientRect();
      return box ? Math.round(box.left + box.width / 2) : null;
    }, selector);
  const standsAt = async (page: Page, tab: string) => Math.abs(((await centreOf(page, '.dk-mascot')) ?? 0) - ((await centreOf(page, `.dk-tab[data-tab="${tab}"]`)) ?? 0));

  it('walks to the active tab in steps, facing the way it goes', async () => {
    const page = await openFrame('frame', MOTION);
    await expect.poll(() => standsAt(page, 'library'), { timeout: 5000 }).toBeLessThanOrEqual(1);
    await page.evaluate(() => {
      const mascot = document.querySelector('.dk-mascot');
      const seen: string[] = [];
      (window as unknown as { walk: string[] }).walk = seen;
      if (mascot) new MutationObserver(() => seen.push(`${(mascot as HTMLElement).style.transform} ${mascot.getAttribute('data-facing')}`)).observe(mascot, { attributes: true });
    });
    await page.locator('.dk-tab[data-tab="community"]').click();
    await expect.poll(() => standsAt(page, 'community'), { timeout: 5000 }).toBeLessThanOrEqual(1);
    const walk = await page.evaluate(() => [...new Set((window as unknown as { walk: string[] }).walk)]);
    // Steps, not a jump (a busy machine may draw two steps in one frame), all facing right.
    expect(walk.length).toBeGreaterThanOrEqual(3);
    expect(walk.every((step) => step.endsWith(' right'))).toBe(true);
  });

  it('mirrors the stored motion onto the root, rewrites the record and marks the welcome done on navigating', async () => {
    // In motion as far as the system goes: the stored choice alone reduces it.
    const page = await openFrame('frame', { ...MOTION, initScript: `localStorage.setItem('zuv-experience-v1', JSON.stringify({ version: 2, welcomeDone: true, motion: 'reduced' }));` });
    const record = async () => JSON.parse((await page.evaluate(() => localStorage.getItem('zuv-experience-v1'))) ?? 'null') as unknown;
    expect(await page.evaluate(() => document.documentElement.dataset.motion)).toBe('reduced');
    expect(await record()).toEqual({ version: 1, welcomeDone: false, inspected: false, motion: 'reduced' });
    // Under reduced motion the mascot jumps.
    await page.locator('.dk-tab[data-tab="benchmark"]').click();
    await expect.poll(() => standsAt(page, 'benchmark'), { timeout: 5000 }).toBeLessThanOrEqual(1);
    await page.getByRole('button', { name: /Account menu/ }).click();
    await page.getByRole('menuitem', { name: 'Settings' }).click();
    await expect.poll(record).toEqual({ version: 1, welcomeDone: true, inspected: false, motion: 'reduced' });
    // Opening an item with an install recipe counts as inspecting one.
    await page.getByRole('button', { name: 'ZUV skills, go to Browse' }).click();
    await page.getByRole('button', { name: 'Open Release notes writer (1)' }).click();
    await expect.poll(record).toEqual({ version: 1, welcomeDone: true, inspected: true, motion: 'reduced' });
  });
});
