// The keyboard focus on the Today landing of Browse (in a fake desktop) and on the Collections
// storefront (in the local preview), in Chromium: walking each page with Tab, every stop looks different focused than
// unfocused (the focus style of the kit or the element's own), in both themes. Pictures of the
// landing's story tiles and chart rows with the focus on them go to ZUV_SHOTS when it is set.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { closePagesAfterEach, openPage, setUpBrowser } from './harness';
import { desktopShellScript } from './fake-desktop';

setUpBrowser();

const track = closePagesAfterEach();

type Theme = 'light' | 'dark';

async function shot(page: Page, name: string): Promise<void> {
  const folder = process.env.ZUV_SHOTS;
  if (!folder) return;
  mkdirSync(folder, { recursive: true });
  await page.screenshot({ path: join(folder, `${name}.png`) });
}

async function openPreview(theme: Theme): Promise<Page> {
  const { page } = track(
    await openPage({
      viewport: { width: 1500, height: 980 },
      colorScheme: theme,
      storage: { 'zuv.desktop.language': 'en', 'zuv-theme': theme, 'zuv-preview-preferences': JSON.stringify({ theme }) },
    }),
  );
  await page.getByRole('button', { name: 'Open the local preview' }).click();
  await page.locator('.dk-view:not([hidden])').waitFor();
  return page;
}

const ADA = { id: 'u1', name: 'Ada', email: 'ada@example.test', joined: 1767225600, emailVerified: true, locale: 'en' };

// Items of many publishers with stars, so that the landing has its chart of the most starred;
// every id resolves, so that the curated stories fill the tiles.
const ITEM_OF = `(id, n) => ({
  id, name: 'tool-' + n, description: 'Tool number ' + n, type: 'skill', author: 'owner' + n, repo: 'owner' + n + '/tools',
  source: 'https://github.com/owner' + n + '/tools', tags: [], install: { kind: 'skill', repo: 'owner' + n + '/tools', revision: 'abc', directory: 't' },
  featured: false, license: null, category: 'kod', stars: 9000 - n * 10,
})`;
const ANSWER_QUERY = `(args) => {
  const items = Array.from({ length: 24 }, (_, i) => (${ITEM_OF})('skill:owner' + (i + 1) + '/tools:t/SKILL.md', i + 1));
  return { items, total: 24, page: args.query.page, pageSize: 24, hasMore: false, totalCapped: false, origin: 'live' };
}`;
const ANSWER_ITEM = `(args) => (${ITEM_OF})(args.id, 100 + args.id.length)`;

/** Browse in a fake desktop whose catalogue gives the Today landing all its parts. */
async function openDesktopBrowse(theme: Theme): Promise<Page> {
  const featured = [1, 2, 3].map((n) => ({ id: `zuv-pick:pick-${n}`, name: `pick-${n}`, description: `Pick ${n}`, type: 'skill', author: `maker${n}`, repo: `maker${n}/pick`, source: '', tags: [], install: null, featured: true, license: null, category: 'kod' }));
  const { page } = track(
    await openPage({
      viewport: { width: 1500, height: 980 },
      colorScheme: theme,
      storage: { 'zuv.desktop.language': 'en', 'zuv-theme': theme },
      initScript: desktopShellScript({
        defaults: {
          site_session: { signedIn: true, user: ADA, protected: true },
          site_me: { user: ADA },
          overview: {
            total: 24, skills: 24, mcp: 0, installable: 24, generatedAt: '', source: 'test', agents: [], installed: [], history: [], favorites: [],
            preferences: { theme, layout: 'grid', target: '' }, featured, authors: [], categories: [['kod', 9], ['veri', 8], ['ajan', 7]], tags: [], stateDir: '', backups: 0,
          },
          get_measurement_status: { enabled: false },
        },
        responders: { query_catalog: ANSWER_QUERY, get_item: ANSWER_ITEM },
      }),
    }),
  );
  await page.locator('.br-screen').waitFor();
  return page;
}

/** The focused element: its class and text, and the box a focus ring around it would cover. */
interface Stop {
  name: string;
  box: { x: number; y: number; width: number; height: number } | null;
}

/** The focus ring lies at most this far outside its element (its width and its offset). */
const RING_REACH = 6;

/**
 * Where the focus went after a Tab, in one look: 'done' once it lies inside `done`, null when it
 * is on the body, else the stop. The focused element is kept as `__walked`, brought into the
 * middle of the window (a stop under the sticky top bar is hidden there) and measured after two
 * frames.
 */
function focusedStop(page: Page, done: string): Promise<Stop | 'done' | null> {
  return page.evaluate(
    ({ done, reach }) =>
      new Promise<Stop | 'done' | null>((resolve) => {
        const element = document.activeElement;
        if (element?.closest(done)) {
          resolve('done');
          return;
        }
        if (!(element instanceof HTMLElement) || element === document.body) {
          resolve(null);
          return;
        }
        (window as unknown as { __walked: HTMLElement }).__walked = element;
        if (!element.closest('.dk-chrome, dialog')) element.scrollIntoView({ block: 'center', behavior: 'instant' });
        requestAnimationFrame(() =>
          requestAnimationFrame(() => {
            const rect = element.getBoundingClientRect();
            const x = Math.max(0, rect.left - reach);
            const y = Math.max(0, rect.top - reach);
            const width = Math.min(innerWidth, rect.right + reach) - x;
            const height = Math.min(innerHeight, rect.bottom + reach) - y;
            const name = `${element.tagName.toLowerCase()}.${[...element.classList].join('.')} "${(element.textContent ?? '').trim().slice(0, 40)}"`;
            resolve({ name, box: width > 0 && height > 0 ? { x, y, width, height } : null });
          }),
        );
      }),
    { done, reach: RING_REACH },
  );
}

/** Blurs the walked element and resolves two frames later, once that is drawn. */
function blurredAndDrawn(page: Page): Promise<void> {
  return page.evaluate(
    () =>
      new Promise<void>((resolve) => {
        (window as unknown as { __walked: HTMLElement }).__walked.blur();
        requestAnimationFrame(() => requestAnimationFrame(() => resolve()));
      }),
  );
}

/**
 * Presses Tab until the focused element lies inside `done`, or the focus leaves the page (or
 * `limit` stops), and answers the stops walked and those whose box looks the same with and
 * without the focus. At each stop the focused element's box is pictured, the element is blurred
 * and pictured again, and the focus is put back (after a key press, Chromium shows a script's
 * focus as keyboard focus) so that the next Tab goes on from it: the next stop is pictured two
 * frames after its own Tab, so the focus needs no frames of its own.
 */
async function walkWithTab(page: Page, done: string, limit: number): Promise<{ walked: string[]; unchanged: string[] }> {
  const walked: string[] = [];
  const unchanged: string[] = [];
  for (let presses = 0; presses < limit; presses += 1) {
    await page.keyboard.press('Tab');
    const stop = await focusedStop(page, done);
    if (stop === 'done' || stop === null) break;
    if (stop.box === null) continue;
    walked.push(stop.name);
    const focused = await page.screenshot({ clip: stop.box, animations: 'disabled', caret: 'initial' });
    await blurredAndDrawn(page);
    const blurred = await page.screenshot({ clip: stop.box, animations: 'disabled', caret: 'initial' });
    await page.evaluate(() => (window as unknown as { __walked: HTMLElement }).__walked.focus({ preventScroll: true }));
    if (focused.equals(blurred)) unchanged.push(stop.name);
  }
  return { walked, unchanged };
}

// A walk pictures every stop twice; the landing has some fifty stops before the results.
const WALK_MS = 120_000;

describe('walking with Tab', () => {
  it.each<Theme>(['light', 'dark'])('shows every stop of the Today landing as focused, down to the first result (%s)', async (theme) => {
    const page = await openDesktopBrowse(theme);
    await page.locator('.ts-landing[data-ready] .ts-chart-row').first().waitFor();
    await page.locator('.ts-landing .ts-more .ts-tile').first().waitFor();
    const { walked, unchanged } = await walkWithTab(page, '.br-results', 200);
    // The walk went through the landing's tiles and chart rows.
    expect(walked.some((name) => name.startsWith('button.ts-tile'))).toBe(true);
    expect(walked.some((name) => name.startsWith('button.ts-chart-row'))).toBe(true);
    expect(unchanged).toEqual([]);

    await page.locator('.ts-tile').first().focus();
    await shot(page, `focus-ts-tile-${theme}`);
    await page.locator('.ts-chart-row').first().focus();
    await shot(page, `focus-ts-chart-row-${theme}`);
  }, WALK_MS);

  it.each<Theme>(['light', 'dark'])('shows every stop of the Collections storefront as focused (%s)', async (theme) => {
    const page = await openPreview(theme);
    await page.locator('[data-tab="explore"]').click();
    await page.locator('.co-pick').first().waitFor();
    await page.locator('[data-chart="skill"] .co-chart-row[data-item]').first().waitFor();
    // From the chosen tab to the end of the page.
    const { walked, unchanged } = await walkWithTab(page, '.dk-chrome [data-tab="library"]', 300);
    expect(walked.some((name) => name.includes('co-chart-name'))).toBe(true);
    expect(unchanged).toEqual([]);
  }, WALK_MS);
});
