// The Today landing and the Collections storefront in the local preview, in Chromium, by
// keyboard: the hero's buttons, a tile opening the story sheet and the focus coming back when
// it closes, "Show the whole shelf", the storefront's sub-tabs and its fade-in; both languages
// and themes, with screenshots at 1500 × 980 (into ZUV_SHOTS when set).
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { closePagesAfterEach, openGallery, openPage, setUpBrowser, type PageOptions } from './harness';
import { sectionReached } from './section-reached';

setUpBrowser();

const track = closePagesAfterEach();

type Language = 'en' | 'tr';
type Theme = 'light' | 'dark';
const pick = (language: Language, en: string, tr: string) => (language === 'en' ? en : tr);

async function shot(page: Page, name: string): Promise<void> {
  const folder = process.env.ZUV_SHOTS;
  if (!folder) return;
  mkdirSync(folder, { recursive: true });
  await page.screenshot({ path: join(folder, `${name}.png`) });
}

async function openPreview(language: Language, theme: Theme, options: PageOptions = {}): Promise<Page> {
  const { page } = track(
    await openPage({
      viewport: { width: 1500, height: 980 },
      ...options,
      colorScheme: theme,
      storage: { 'zuv.desktop.language': language, 'zuv-theme': theme, 'zuv-preview-preferences': JSON.stringify({ theme }) },
    }),
  );
  await page.getByRole('button', { name: pick(language, 'Open the local preview', 'Yerel önizlemeyi aç') }).click();
  await page.locator('.dk-view:not([hidden])').waitFor();
  return page;
}

async function readyLanding(page: Page) {
  const landing = page.locator('.ts-landing[data-ready]');
  await landing.waitFor();
  return landing;
}

/** Moves the keyboard focus onto `name` by pressing Tab, as a keyboard user would. */
async function tabTo(page: Page, selector: string): Promise<void> {
  for (let presses = 0; presses < 200; presses += 1) {
    await page.keyboard.press('Tab');
    if (await page.evaluate((wanted) => document.activeElement?.matches(wanted) ?? false, selector)) return;
  }
  throw new Error(`${selector} was not reached by Tab`);
}

describe('the Today landing', () => {
  it.each<[Language, Theme]>([
    ['en', 'light'],
    ['tr', 'dark'],
  ])('opens the story sheet from the hero and a tile, and gives the focus back (%s, %s)', async (language, theme) => {
    const page = await openPreview(language, theme);
    const landing = await readyLanding(page);
    expect(await landing.getAttribute('aria-busy')).toBe('false');
    expect(await landing.evaluate((element) => parseInt(getComputedStyle(element).getPropertyValue('--ts-fold'), 10))).toBeGreaterThan(0);
    await shot(page, `today-landing-${theme}-${language}`);

    const read = landing.locator('.ts-hero').getByRole('button', { name: pick(language, 'Read story', 'Hikâyeyi oku') });
    await read.focus();
    await page.keyboard.press('Enter');
    const sheet = page.getByRole('dialog');
    await sheet.waitFor();
    const heroTitle = await landing.locator('.ts-hero-title').textContent();
    expect(await sheet.getByRole('heading').first().textContent()).toBe(heroTitle);
    expect(await sheet.locator('.ts-sheet-item').count()).toBeGreaterThan(1);
    await shot(page, `story-sheet-${theme}-${language}`);
    await page.keyboard.press('Escape');
    await sheet.waitFor({ state: 'detached' });
    await expect.poll(() => page.evaluate(() => document.activeElement?.textContent ?? '')).toBe(await read.textContent());

    await tabTo(page, '.ts-tile');
    const tileTitle = await page.evaluate(() => document.activeElement?.querySelector('.ts-tile-title')?.textContent ?? '');
    await page.keyboard.press('Enter');
    await sheet.waitFor();
    expect(await sheet.getByRole('heading').first().textContent()).toBe(tileTitle);
    await page.keyboard.press('Escape');
    await sheet.waitFor({ state: 'detached' });
    expect(await page.evaluate(() => document.activeElement?.classList.contains('ts-tile') ?? false)).toBe(true);
  });

  it('opens the hero’s first item, or queues them all, from its first button', async () => {
    const page = await openPreview('en', 'light');
    const landing = await readyLanding(page);
    const first = landing.locator('.ts-hero-actions .ui-button').first();
    const label = (await first.textContent()) ?? '';
    expect(label).toMatch(/^(Open .+|Get all \d+)$/);
    await first.focus();
    await page.keyboard.press('Enter');
    await page.getByRole('dialog').waitFor();
  });

  it('shows the whole shelf: the story’s query is merged and the results scroll into view', async () => {
    const page = await openPreview('en', 'light');
    const landing = await readyLanding(page);
    const tiles = landing.locator('.ts-tile');
    const count = await tiles.count();
    for (let index = 0; index < count; index += 1) {
      await tiles.nth(index).focus();
      await page.keyboard.press('Enter');
      const sheet = page.getByRole('dialog');
      await sheet.waitFor();
      const show = sheet.getByRole('button', { name: 'Show the whole shelf' });
      if ((await show.count()) === 0) {
        await page.keyboard.press('Escape');
        await sheet.waitFor({ state: 'detached' });
        continue;
      }
      await show.focus();
      await page.keyboard.press('Enter');
      await sheet.waitFor({ state: 'detached' });
      // A filtered query has no landing; the results are in view at the top of the scroller.
      await landing.waitFor({ state: 'detached' });
      await expect
        .poll(() => page.locator('#browse-results').evaluate((element) => Math.round(element.getBoundingClientRect().top)))
        .toBeLessThan(400);
      return;
    }
    throw new Error('no tile had a query');
  });
});

describe('the landing’s fold', () => {
  it.each<Theme>(['light', 'dark'])('keeps the results in sight after the cue scrolled to them, whatever ends there later (%s)', async (theme) => {
    const page = await openPreview('en', theme);
    const landing = await readyLanding(page);
    const foldAtTop = await landing.evaluate((element) => getComputedStyle(element).getPropertyValue('--ts-fold'));
    await landing.locator('.ts-cue').click();
    const scroller = page.locator('.dk-scroll');
    await expect.poll(() => scroller.evaluate((element) => element.scrollTop)).toBeGreaterThan(0);
    // A transition that ends in the scrolled page (the top bar's, a focus style's) measures the
    // fold again, now with the landing scrolled away.
    await scroller.evaluate(
      (element) =>
        new Promise<void>((resolve) => {
          element.dispatchEvent(new Event('transitionend', { bubbles: true }));
          requestAnimationFrame(() => requestAnimationFrame(() => resolve()));
        }),
    );
    await shot(page, `today-cue-results-${theme}`);
    expect(await landing.evaluate((element) => getComputedStyle(element).getPropertyValue('--ts-fold'))).toBe(foldAtTop);
    expect(await page.locator('#browse-results').evaluate((element) => element.getBoundingClientRect().top)).toBeLessThan(980);
  });
});

async function openCollections(page: Page, language: Language): Promise<void> {
  await page.locator(`[data-tab="explore"]`).click();
  await page.locator('.co-screen').waitFor();
  await page.getByRole('heading', { name: pick(language, 'Collections', 'Koleksiyonlar'), level: 1 }).waitFor();
}

describe('the Collections storefront', () => {
  it.each<[Language, Theme]>([
    ['en', 'light'],
    ['tr', 'dark'],
  ])('shows its lead story, picks and charts, and its sub-tabs jump to the sections (%s, %s)', async (language, theme) => {
    const page = await openPreview(language, theme, { reducedMotion: 'reduce' });
    await openCollections(page, language);
    await page.locator('.co-lead-story[data-story]').waitFor();
    await page.locator('.co-pick').first().waitFor();
    await page.locator('[data-chart="skill"] .co-chart-row[data-item]').first().waitFor();
    await page.locator('[data-chart="mcp"] .co-chart-row[data-item], [data-chart="mcp"] .co-chart-note').first().waitFor();
    expect(await page.locator('.co-pick').count()).toBe(3);
    await shot(page, `collections-top-${theme}-${language}`);
    await page.locator('.co-charts').scrollIntoViewIfNeeded();
    await shot(page, `collections-charts-${theme}-${language}`);

    // No fade-in under reduced motion.
    expect(await page.locator('.co-section[data-hidden]').count()).toBe(0);

    const scroller = page.locator('.dk-scroll');
    const reached = (id: string) => sectionReached(page, id);
    await page.locator('[data-section="plans"]').click();
    await expect.poll(() => reached('collections-plans')).toBe(true);
    expect(await scroller.evaluate((element) => element.scrollTop)).toBeGreaterThan(0);
    await page.locator('[data-section="bundles"]').click();
    await expect.poll(() => reached('collections-bundles')).toBe(true);
    // The first section's sub-tab goes back up to it, which is on the first screen.
    await page.locator('[data-section="picks"]').click();
    await expect.poll(() => page.locator('#collections-picks').evaluate((element) => Math.round(element.getBoundingClientRect().top))).toBeLessThan(980);
    await expect.poll(() => page.locator('[data-section="picks"]').getAttribute('aria-current')).toBe('true');

    // The sub-tab follows the reading position: down to the charts (still the picks' part of the
    // page), then to the end.
    await scroller.evaluate((element) => {
      const charts = document.querySelector('.co-charts');
      if (charts) element.scrollTo({ top: element.scrollTop + charts.getBoundingClientRect().top - 200, behavior: 'instant' });
    });
    await expect.poll(() => page.locator('[data-section="picks"]').getAttribute('aria-current')).toBe('true');
    await scroller.evaluate((element) => element.scrollTo({ top: element.scrollHeight, behavior: 'instant' }));
    await expect.poll(() => page.locator('[data-section="plans"]').getAttribute('aria-current')).toBe('true');
  });

  it('marks the last section when the page is scrolled to its end right after a jump to the first', async () => {
    const page = await openPreview('en', 'light');
    await openCollections(page, 'en');
    await page.locator('.co-pick').first().waitFor();
    await page.locator('[data-section="plans"]').click();
    await expect.poll(() => page.locator('[data-section="plans"]').getAttribute('aria-current')).toBe('true');
    // The jump up and the scroll down come before the spy's next reading, as a quick press of End
    // after the click does on a busy machine.
    await page.evaluate(() => {
      document.querySelector<HTMLElement>('[data-section="picks"]')?.click();
      const scroller = document.querySelector('.dk-scroll');
      scroller?.scrollTo({ top: scroller.scrollHeight, behavior: 'instant' });
    });
    await expect.poll(() => page.locator('[data-section="plans"]').getAttribute('aria-current')).toBe('true');
  });

  it('fades in the sections below the first screen when motion is not reduced', async () => {
    const page = await openPreview('en', 'light', { reducedMotion: 'no-preference' });
    await openCollections(page, 'en');
    await page.locator('.co-pick').first().waitFor();
    await expect.poll(() => page.locator('.co-section[data-hidden]').count()).toBeGreaterThan(0);
  });
});

describe('the scenes page', () => {
  it.each<Theme>(['light', 'dark'])('draws the eight scenes and the covers (%s)', async (theme) => {
    const { page } = track(await openGallery('story-scenes', { theme, viewport: { width: 1500, height: 980 } }));
    expect(await page.locator('[data-scene] svg.pixel-scene').count()).toBe(8);
    expect(await page.locator('[data-cover] svg.pixel-scene').count()).toBe(12);
    await shot(page, `scenes-${theme}`);
  });
});
