// The splash and the companion in Chromium inside a fake desktop: the splash's picture on a fixed
// clock and its still version, the figure hiding behind overlays and rising back, its hit area
// over buttons, pets and tricks, the hold menu and throws, the picker's keys, the stored choice,
// the phrases and the rig pixel at a fractional device pixel ratio.
import { mkdirSync } from 'node:fs';
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { closePagesAfterEach, newPage, setUpBrowser, webUrl } from './harness';
import { desktopShellScript } from './fake-desktop';

setUpBrowser();
const track = closePagesAfterEach();

type Language = 'en' | 'tr';
type Theme = 'light' | 'dark';
const pick = (language: Language, en: string, tr: string) => (language === 'tr' ? tr : en);
const SHOTS = process.env.ZUV_SCREENSHOT_DIR ?? '';

const ADA = { id: 'u1', name: 'Ada', email: 'ada@example.test', joined: 1767225600, emailVerified: true, locale: 'en' };
const OVERVIEW = {
  total: 0, skills: 0, mcp: 0, installable: 0, generatedAt: '', source: 'test', agents: [], installed: [], history: [],
  favorites: [], preferences: { theme: 'light', layout: 'grid', target: '' }, featured: [], authors: [], categories: [],
};
const EMPTY_PAGE = { items: [], total: 0, page: 0, pageSize: 24, origin: 'local', hasMore: false, totalCapped: false };

interface OpenOptions {
  language?: Language;
  theme?: Theme;
  buddy?: string | null;
  splash?: boolean;
  reduced?: boolean;
  deviceScaleFactor?: number;
  extra?: Record<string, string>;
}

async function openDesktop(options: OpenOptions = {}): Promise<Page> {
  const { language = 'en', theme = 'light', buddy = 'claude' } = options;
  const storage: Record<string, string> = { 'zuv.desktop.language': language, 'zuv-theme': theme, ...options.extra };
  if (buddy !== null) storage['zuv.buddy'] = buddy;
  const { page } = track(
    await newPage({
      colorScheme: theme,
      reducedMotion: options.reduced ? 'reduce' : 'no-preference',
      splash: options.splash,
      deviceScaleFactor: options.deviceScaleFactor,
      storage,
      initScript:
        (buddy === null ? `localStorage.removeItem('zuv.buddy');` : '') +
        desktopShellScript({
          defaults: {
            site_session: { signedIn: true, user: ADA, protected: true },
            site_me: { user: ADA },
            overview: { ...OVERVIEW, preferences: { ...OVERVIEW.preferences, theme } },
            query_catalog: EMPTY_PAGE,
          },
        }),
    }),
  );
  await page.setViewportSize({ width: 1500, height: 980 });
  await page.goto(webUrl(), { waitUntil: 'load' });
  if (!options.splash) await page.locator('.dk-view:not([hidden])').waitFor();
  return page;
}

const pet = (page: Page) => page.locator('.pt-pet');
const state = (page: Page) => pet(page).getAttribute('data-state');

/** The figure's hit box once it has risen onto the floor and stopped changing height. */
async function risen(page: Page): Promise<{ x: number; y: number; width: number; height: number }> {
  let previous = -1;
  await expect
    .poll(
      async () => {
        const box = (await page.locator('.pt-hit:not([data-off])').count()) ? await page.locator('.pt-hit').boundingBox() : null;
        const height = box ? Math.round(box.height) : 0;
        const settled = height > 20 && height === previous;
        previous = height;
        return settled;
      },
      { timeout: 10_000, interval: 250 },
    )
    .toBe(true);
  const box = await page.locator('.pt-hit').boundingBox();
  if (!box) throw new Error('no hit area');
  return box;
}

/** Notes every depth the figure is drawn sunk at from now on; answers a function that reads them. */
async function watchSink(page: Page): Promise<() => Promise<number[]>> {
  await page.evaluate(() => {
    const wrapper = document.querySelector<HTMLElement>('.pt-pet');
    const depths: number[] = [];
    (window as unknown as { __depths: number[] }).__depths = depths;
    if (!wrapper) return;
    new MutationObserver(() => depths.push(Number(wrapper.dataset.sink))).observe(wrapper, { attributes: true, attributeFilter: ['data-sink'] });
  });
  return () => page.evaluate(() => (window as unknown as { __depths: number[] }).__depths);
}

async function shoot(page: Page, name: string): Promise<void> {
  if (!SHOTS) return;
  mkdirSync(SHOTS, { recursive: true });
  await page.screenshot({ path: `${SHOTS}/${name}.png` });
}

describe('the splash', () => {
  it.each<Theme>(['light', 'dark'])('draws the rain on a fixed clock and leaves the page (%s)', async (theme) => {
    const { page } = track(
      await newPage({
        colorScheme: theme,
        reducedMotion: 'no-preference',
        splash: true,
        storage: { 'zuv-theme': theme, 'zuv.buddy': '' },
        initScript: desktopShellScript({
          defaults: { site_session: { signedIn: false, user: null, protected: true } },
        }),
      }),
    );
    await page.setViewportSize({ width: 1500, height: 980 });
    await page.clock.install({ time: 0 });
    await page.clock.pauseAt(1000);
    await page.goto(webUrl(), { waitUntil: 'load' });
    expect(await page.evaluate(() => document.documentElement.dataset.boot)).toBe('in');
    await page.locator('.sp-canvas').waitFor();
    await page.clock.runFor(900);
    await shoot(page, `splash-rain-${theme}`);
    await page.clock.runFor(1500 - 900);
    const hash = await page.evaluate(() => {
      const canvas = document.querySelector<HTMLCanvasElement>('.sp-canvas');
      const data = canvas?.getContext('2d')?.getImageData(0, 0, canvas.width, canvas.height).data ?? new Uint8ClampedArray();
      let sum = 0;
      let inked = 0;
      for (let at = 0; at < data.length; at += 4) {
        sum = (Math.imul(sum, 31) + (data[at] ?? 0) + (data[at + 1] ?? 0) * 7 + (data[at + 2] ?? 0) * 13) | 0;
        if (data[at] !== data[0] || data[at + 1] !== data[1]) inked += 1;
      }
      return { sum, inked };
    });
    expect(hash.inked).toBeGreaterThan(1000);
    // Gone within 8 s on the clock: the clock runs on in steps only until it is, since every
    // step draws the frames of all that moves on the page.
    const showing = () => page.evaluate(() => document.documentElement.hasAttribute('data-boot') || document.querySelector('.sp-splash') !== null);
    for (let ran = 0; ran < 8000 && (await showing()); ran += 500) await page.clock.runFor(500);
    expect(await page.evaluate(() => document.documentElement.hasAttribute('data-boot'))).toBe(false);
    expect(await page.locator('.sp-splash').count()).toBe(0);
  });

  it.each<Theme>(['light', 'dark'])('shows the still wordmark under reduced motion (%s)', async (theme) => {
    const page = await openDesktop({ theme, splash: true, reduced: true, buddy: '' });
    await page.locator('.sp-splash[data-still]').waitFor();
    await shoot(page, `splash-still-${theme}`);
    await page.locator('.sp-splash').waitFor({ state: 'detached', timeout: 10_000 });
  });
});

describe('the companion', () => {
  it.each<[Language, Theme]>([
    ['en', 'light'],
    ['tr', 'dark'],
  ])('stands on the floor, opens its menu on a hold and hides behind the quick search (%s, %s)', async (language, theme) => {
    const page = await openDesktop({ language, theme });
    const box = await risen(page);
    expect(box.y + box.height).toBeGreaterThan(980 - 8);
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    await page.mouse.down();
    const menu = page.getByRole('dialog', { name: pick(language, 'Companion', 'Yol arkadaşı') });
    await menu.waitFor({ timeout: 5000 });
    await page.mouse.up();
    const panel = await menu.boundingBox();
    expect(panel && panel.y + panel.height).toBeLessThanOrEqual(box.y + 2);
    expect(await menu.getByRole('button', { name: 'Claude Code' }).getAttribute('aria-pressed')).toBe('true');
    await expect.poll(() => page.evaluate(() => document.activeElement?.getAttribute('aria-label'))).toBe('Claude Code');
    await shoot(page, `companion-menu-${theme}`);
    await page.keyboard.press('Escape');
    await menu.waitFor({ state: 'detached' });

    await page.keyboard.press('Control+k');
    await page.locator('dialog[open]').waitFor();
    await expect.poll(() => pet(page).isHidden()).toBe(true);
    const depths = await watchSink(page);
    await page.keyboard.press('Escape');
    // It comes back sunk down to its eyes (claude: 11 of its 20 rig rows under the edge) and rises.
    await expect.poll(() => pet(page).isVisible()).toBe(true);
    await expect.poll(async () => (await depths()).at(-1), { timeout: 10_000 }).toBe(0);
    // Its first picture may already be one tick (two rows) up.
    expect((await depths())[0]).toBeGreaterThanOrEqual(11 - 2);
  });

  it('pets on a click and does a trick on a second click within 330 ms', async () => {
    const page = await openDesktop();
    const box = await risen(page);
    const states: string[] = [];
    await page.exposeFunction('noteState', (value: string) => states.push(value));
    await page.evaluate(() => {
      const wrapper = document.querySelector('.pt-pet');
      if (!wrapper) return;
      new MutationObserver(() => (window as unknown as { noteState: (v: string) => void }).noteState(wrapper.getAttribute('data-state') ?? '')).observe(wrapper, { attributes: true, attributeFilter: ['data-state'] });
    });
    // The page's clock stands still between the steps, so the 330 ms between the two clicks are
    // the page's own milliseconds however slowly the machine runs.
    await page.clock.install();
    await page.clock.pauseAt(Date.now() + 1000);
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    // The figure shows the pet from its next tick on, crouching for a tick before it hops; the
    // second click comes while it crouches (a figure in the air does no trick, and one tick
    // later it may be).
    for (let step = 0; step < 12 && (await state(page)) !== 'happy'; step += 1) await page.clock.runFor(16);
    expect(await state(page)).toBe('happy');
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    await page.clock.runFor(100);
    await expect.poll(() => states.includes('trick')).toBe(true);
    expect(states.indexOf('happy')).toBeGreaterThanOrEqual(0);
    expect(states.indexOf('happy')).toBeLessThan(states.indexOf('trick'));
  });

  it('throws the figure when it is dragged before the hold', async () => {
    const page = await openDesktop();
    const box = await risen(page);
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    await page.mouse.down();
    await page.mouse.move(box.x + box.width / 2 + 20, box.y - 100, { steps: 4 });
    await expect.poll(() => state(page)).toBe('held');
    await page.mouse.move(box.x + box.width / 2 + 200, box.y - 200, { steps: 3 });
    await page.mouse.up();
    await expect.poll(() => state(page)).toMatch(/fall|land|dizzy|idle/);
    expect(await page.getByRole('dialog', { name: 'Companion' }).count()).toBe(0);
  });

  it('switches its hit area off while it stands over a button', async () => {
    const page = await openDesktop();
    await risen(page);
    await page.evaluate(() => {
      const button = document.createElement('button');
      button.textContent = 'floor button';
      Object.assign(button.style, { position: 'fixed', left: '0', right: '0', bottom: '0', height: '120px', zIndex: '1' });
      document.body.append(button);
    });
    await expect.poll(() => page.locator('.pt-hit[data-off]').count(), { timeout: 10_000 }).toBe(1);
  });

  it('moves the focus through the picker with Home, End, the arrows and rows of six', async () => {
    const page = await openDesktop();
    await page.evaluate(() => window.dispatchEvent(new CustomEvent('zuv:companion-menu', { detail: { returnTo: document.querySelector('.dk-search') } })));
    const grid = page.getByRole('group', { name: 'Choose a figure' });
    await grid.waitFor();
    const focused = () => page.evaluate(() => [...document.querySelectorAll('.pt-choice')].indexOf(document.activeElement as Element));
    await expect.poll(focused).toBe(0);
    const count = await grid.locator('.pt-choice').count();
    for (const [key, expected] of [
      ['ArrowRight', 1],
      ['ArrowDown', 7],
      ['ArrowLeft', 6],
      ['ArrowUp', 0],
      ['ArrowUp', 0],
      ['End', count - 1],
      ['ArrowDown', count - 1],
      ['Home', 0],
    ] as const) {
      await page.keyboard.press(key);
      expect(await focused(), key).toBe(expected);
    }
    expect(await grid.locator('[aria-pressed="true"]').getAttribute('aria-label')).toBe('Claude Code');
  });

  it('stays off with an empty choice and offers to turn on; an unknown id shows claude', async () => {
    const off = await openDesktop({ buddy: '' });
    expect(await off.locator('.pt-root[data-off]').count()).toBe(1);
    expect(await off.locator('.pt-pet').count()).toBe(0);
    await off.evaluate(() => window.dispatchEvent(new CustomEvent('zuv:companion-menu', { detail: {} })));
    await off.getByRole('button', { name: 'Turn the companion on' }).waitFor();

    const unknown = await openDesktop({ buddy: 'no-such-figure' });
    await risen(unknown);
    await unknown.evaluate(() => window.dispatchEvent(new CustomEvent('zuv:companion-menu', { detail: {} })));
    expect(await unknown.getByRole('group', { name: 'Choose a figure' }).locator('[aria-pressed="true"]').getAttribute('aria-label')).toBe('Claude Code');
  });

  it('says "You picked me!" right after another phrase, and a zuv:pet text at once', async () => {
    const page = await openDesktop();
    await risen(page);
    await page.evaluate(() => window.dispatchEvent(new CustomEvent('zuv:pet', { detail: { say: 'first words', ms: 5000 } })));
    await expect.poll(() => page.locator('.pt-say:not([hidden])').textContent()).toBe('first words');
    await page.evaluate(() => window.dispatchEvent(new CustomEvent('zuv:companion-menu', { detail: {} })));
    await page.getByRole('button', { name: 'Gemini CLI' }).click();
    await expect.poll(() => page.locator('.pt-say:not([hidden])').textContent()).toBe('You picked me!');
    expect(await page.evaluate(() => localStorage.getItem('zuv.buddy'))).toBe('gemini');
  });

  it('makes a rig pixel 6 device pixels at a ratio of 1.5 and size 2', async () => {
    const page = await openDesktop({ deviceScaleFactor: 1.5, extra: { 'zuv.buddy.scale': '2' } });
    await risen(page);
    const sizes = await page.evaluate(() => {
      const canvas = document.querySelector<HTMLCanvasElement>('.pt-canvas');
      return canvas ? { device: canvas.width, css: canvas.getBoundingClientRect().width } : null;
    });
    expect(sizes).not.toBeNull();
    // The canvas is (W + 60) rig pixels wide: its device width over its CSS width is the ratio,
    // and its device width is a whole number of 6-pixel rig pixels.
    expect((sizes?.device ?? 0) % 6).toBe(0);
    expect((sizes?.device ?? 0) / (sizes?.css ?? 1)).toBeCloseTo(1.5, 5);
    expect((sizes?.device ?? 0) / 6).toBe(Math.round((sizes?.css ?? 0) / 4));
  });
});
