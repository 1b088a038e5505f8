// The entry scene and the bubble headline in Chromium, on the gallery's stand-in entry screen:
// what each theme's sky draws, the scene living and standing still, and the bubbles waiting for
// the fonts and the splash, staying plain text under reduced motion and landing on the letters.
import { mkdirSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import {
  type GalleryOptions,
  type OpenedPage,
  galleryUrl,
  newPage,
  openGallery,
  rawScreenshot,
  setUpBrowser,
} from './harness';

setUpBrowser();

const WINDOW = { width: 1500, height: 980 };
const SHOTS = process.env.ZUV_ART_SHOTS ?? join(tmpdir(), 'art-shots');

/** The stand-in entry screen, in motion unless the options reduce it: the scene is what is tested. */
function openHero(options: GalleryOptions = {}, page = 'entry-hero'): Promise<OpenedPage> {
  return openGallery(page, { viewport: WINDOW, reducedMotion: 'no-preference', ...options });
}

/** An init script that sets an attribute on `html` as soon as the element exists. */
function rootAttribute(name: string, value: string): string {
  return `(() => {
    const set = () => document.documentElement.setAttribute(${JSON.stringify(name)}, ${JSON.stringify(value)});
    if (document.documentElement) { set(); return; }
    new MutationObserver((_records, observer) => {
      if (!document.documentElement) return;
      set();
      observer.disconnect();
    }).observe(document, { childList: true });
  })();`;
}

// The machine these run on may be busy; the caps leave room, nothing here is timed.
const ROOM = { timeout: 120_000 };

declare global {
  interface Window {
    /** The scene as the window shows it: its panes put together on one scene-sized canvas. */
    shownScene?: () => HTMLCanvasElement;
    /** When the bubbles' canvas was drawn on, in milliseconds after a test started counting. */
    bubbleDraws?: number[];
    /** Ends counting the scene's copies to its panes and answers what was copied. */
    sceneCopies?: () => { share: number; copies: number; elsewhere: number };
  }
}

/** Gives the page `shownScene`. */
async function giveShownScene(page: Page): Promise<void> {
  await page.evaluate(() => {
    window.shownScene = () => {
      const scene = document.querySelector<HTMLCanvasElement>('.en-world-canvas');
      const shown = document.createElement('canvas');
      shown.width = scene?.width ?? 0;
      shown.height = scene?.height ?? 0;
      const context = shown.getContext('2d', { willReadFrequently: true });
      for (const pane of document.querySelectorAll<HTMLCanvasElement>('.en-world-pane')) {
        context?.drawImage(pane, Number(pane.dataset.x), Number(pane.dataset.y));
      }
      return shown;
    };
  });
}

/** Whether the scene has its size and a first frame on its panes (the page has `shownScene`). */
function sceneDrawn(): boolean {
  const canvas = window.shownScene?.();
  const context = canvas?.getContext('2d');
  return !!canvas && canvas.width > 0 && (context?.getImageData(0, 0, 1, 1).data[3] ?? 0) > 0;
}

/**
 * Waits until the scene has its size and a first frame on its panes, and gives the page
 * `shownScene`.
 */
async function sceneReady(page: Page): Promise<void> {
  await giveShownScene(page);
  await page.waitForFunction(sceneDrawn);
}

/**
 * The same on a paused page clock: runs it a frame at a time until the first frame is there
 * (the scene also waits on the layout and the fonts, which keep the machine's pace).
 */
async function sceneReadyOnClock(page: Page): Promise<void> {
  await giveShownScene(page);
  while (!(await page.evaluate(sceneDrawn))) await page.clock.runFor(16);
}

interface SkyReport {
  /** Pixels of the sky above the horizon band that are none of the allowed colours. */
  strays: string[];
  counts: Record<string, number>;
  centre: string;
}

/**
 * Sorts every pixel of the sky above the horizon band by the scene colour it shows. Star pixels
 * are blends of the star colour over the sky (stars twinkle at alpha 0.35, 0.7 and 1).
 */
function readSky(page: Page, names: readonly string[]): Promise<SkyReport> {
  return page.evaluate((colourNames) => {
    const canvas = window.shownScene?.();
    const entry = document.querySelector('.en-entry');
    const context = canvas?.getContext('2d');
    if (!canvas || !entry || !context) throw new Error('no scene');
    const probe = document.createElement('span');
    entry.append(probe);
    const swatch = document.createElement('canvas').getContext('2d', { willReadFrequently: true });
    if (!swatch) throw new Error('no swatch');
    const colours = new Map<string, number[]>();
    for (const name of [...colourNames, 'sky', 'star']) {
      probe.style.color = `var(--en-${name})`;
      swatch.clearRect(0, 0, 1, 1);
      swatch.fillStyle = getComputedStyle(probe).color;
      swatch.fillRect(0, 0, 1, 1);
      const [r = 0, g = 0, b = 0, a = 0] = swatch.getImageData(0, 0, 1, 1).data;
      if (a > 0) colours.set(name, [r, g, b]);
    }
    probe.remove();
    const sky = colours.get('sky') ?? [0, 0, 0];
    const star = colours.get('star');
    const near = (a: readonly number[], b: readonly number[]) => a.every((value, i) => Math.abs(value - (b[i] ?? 0)) <= 3);
    const horizon = canvas.height - Math.max(26, Math.min(36, Math.round(canvas.height * 0.14))) - 44;
    const data = context.getImageData(0, 0, canvas.width, horizon).data;
    // The host stands on the card, up in the sky, and parcels fall through it onto the pad: leave
    // their places out.
    const scale = window.innerWidth / canvas.width;
    const card = document.querySelector('.en-card')?.getBoundingClientRect();
    const host = card ? { x: card.right / scale - 18, y: card.top / scale } : null;
    const pad = Math.max(Math.round(canvas.width * 0.45) + 34, card ? card.left / scale - 16 : Math.round(canvas.width * 0.6));
    const counts: Record<string, number> = {};
    const strays: string[] = [];
    for (let at = 0; at < data.length; at += 4) {
      const x = (at / 4) % canvas.width;
      const y = Math.floor(at / 4 / canvas.width);
      if (host && Math.abs(x - host.x) <= 14 && y >= host.y - 30 && y <= host.y + 4) continue;
      if (Math.abs(x - pad) <= 6) continue;
      const pixel = [data[at] ?? 0, data[at + 1] ?? 0, data[at + 2] ?? 0];
      let name = [...colours].find(([, colour]) => near(pixel, colour))?.[0];
      if (!name && star) {
        const blend = [0.35, 0.7].some((alpha) => near(pixel, sky.map((value, i) => value + ((star[i] ?? 0) - value) * alpha)));
        if (blend) name = 'star';
      }
      if (name) counts[name] = (counts[name] ?? 0) + 1;
      else if (strays.length < 5) strays.push(pixel.join(','));
    }
    const cx = Math.round(canvas.width * 0.555);
    const cy = Math.round(canvas.height * 0.12);
    const centre = [...context.getImageData(cx, cy, 1, 1).data.slice(0, 3)];
    const centreName = [...colours].find(([, colour]) => near(centre, colour))?.[0] ?? centre.join(',');
    return { strays, counts, centre: centreName };
  }, names);
}

describe('the scene\'s sky', ROOM, () => {
  it('draws the sun, clouds and birds by day and no stars, moon or lit windows', async () => {
    const opened = await openHero({ theme: 'light' });
    await sceneReady(opened.page);
    const sky = await readSky(opened.page, ['sun', 'sun-2', 'cloud', 'cloud-2', 'bird', 'moon', 'crater', 'window']);
    expect(sky.strays).toEqual([]);
    expect(sky.centre).toBe('sun-2');
    expect(sky.counts.cloud).toBeGreaterThan(100);
    for (const off of ['star', 'moon', 'crater', 'window']) expect(sky.counts[off]).toBeUndefined();
    expect(opened.errors).toEqual([]);
  });

  it('draws the moon and stars by night and no sun, clouds or birds', async () => {
    const opened = await openHero({ theme: 'dark' });
    await sceneReady(opened.page);
    const sky = await readSky(opened.page, ['moon', 'crater', 'sun', 'sun-2', 'cloud', 'cloud-2', 'bird']);
    expect(sky.strays).toEqual([]);
    expect(sky.centre).toBe('moon');
    expect(sky.counts.star).toBeGreaterThan(20);
    for (const off of ['sun', 'sun-2', 'cloud', 'cloud-2', 'bird']) expect(sky.counts[off]).toBeUndefined();
    expect(opened.errors).toEqual([]);
  });

  it('repaints in the other theme\'s colours when the theme switches', async () => {
    const opened = await openHero({ theme: 'light' });
    await sceneReady(opened.page);
    await opened.page.click('[data-stand-in-switch="theme"]');
    // The next frame is drawn in the night's colours throughout.
    await expect.poll(async () => (await readSky(opened.page, ['moon', 'crater'])).centre).toBe('moon');
    const sky = await readSky(opened.page, ['moon', 'crater']);
    expect(sky.centre).toBe('moon');
    expect(sky.strays).toEqual([]);
  });
});

/** A fingerprint of the scene canvas's pixels. */
function sceneFingerprint(page: Page): Promise<string> {
  return page.evaluate(() => {
    const canvas = window.shownScene?.();
    const data = canvas?.getContext('2d')?.getImageData(0, 0, canvas.width, canvas.height).data ?? new Uint8ClampedArray();
    let hash = 0;
    for (let i = 0; i < data.length; i += 1) hash = (hash * 31 + (data[i] ?? 0)) | 0;
    return String(hash);
  });
}

describe('the scene in motion', ROOM, () => {
  it('lives with motion and is one still picture under reduced motion', async () => {
    const living = await openHero({ theme: 'light' });
    await sceneReady(living.page);
    const first = await sceneFingerprint(living.page);
    await expect.poll(() => sceneFingerprint(living.page)).not.toBe(first);

    // On a paused clock the page's 400 ms are 400 ms of its timers and frames, however slow the machine.
    const still = await openHero({ theme: 'light', reducedMotion: 'reduce', pausedClock: true });
    await sceneReadyOnClock(still.page);
    const picture = await sceneFingerprint(still.page);
    await still.page.mouse.move(700, 850);
    await still.page.mouse.down();
    await still.page.mouse.up();
    await still.page.fill('input[name="email"]', 'a');
    await still.page.clock.runFor(400);
    expect(await sceneFingerprint(still.page)).toBe(picture);
    expect(still.errors).toEqual([]);
  });

  it('repaints only the parts of the window that changed', async () => {
    const { page } = await openHero({ theme: 'light', pausedClock: true });
    await sceneReadyOnClock(page);
    await page.evaluate(() => {
      const scene = document.querySelector<HTMLCanvasElement>('.en-world-canvas');
      const sceneArea = (scene?.width ?? 0) * (scene?.height ?? 0);
      const put = CanvasRenderingContext2D.prototype.putImageData;
      let area = 0;
      let copies = 0;
      let elsewhere = 0;
      CanvasRenderingContext2D.prototype.putImageData = function (this: CanvasRenderingContext2D, ...args: unknown[]) {
        if (this.canvas.classList.contains('en-world-pane')) {
          copies += 1;
          area += ((args[5] as number) ?? 0) * ((args[6] as number) ?? 0);
        } else if (this.canvas === scene) elsewhere += 1;
        return (put as (...all: unknown[]) => void).apply(this, args);
      } as typeof put;
      window.sceneCopies = () => {
        CanvasRenderingContext2D.prototype.putImageData = put;
        return { share: area / Math.max(1, copies) / sceneArea, copies, elsewhere };
      };
    });
    await page.clock.runFor(2000);
    const copied = await page.evaluate(() => window.sceneCopies?.() ?? { share: 1, copies: 0, elsewhere: 0 });
    // The figures and lights move: frames keep coming, each a small part of the scene.
    expect(copied.copies).toBeGreaterThan(10);
    expect(copied.share).toBeLessThan(0.1);
    expect(copied.elsewhere).toBe(0);
  });

  it('keeps the stand-in\'s content above the floor it publishes', async () => {
    const { page } = await openHero({ theme: 'dark', reducedMotion: 'reduce' });
    await sceneReady(page);
    const ground = await page.evaluate(() =>
      getComputedStyle(document.querySelector('.en-entry') as Element).getPropertyValue('--en-ground').trim(),
    );
    expect(ground).toBe('136px');
  });
});

/** The horizontal extent of the drawn bubbles and of the accent words, in CSS pixels. */
function bubbleExtent(page: Page) {
  return page.evaluate(() => {
    const canvas = document.querySelector<HTMLCanvasElement>('.en-bubbles');
    const key = document.querySelector('.en-key');
    const context = canvas?.getContext('2d');
    if (!canvas || !key || !context) throw new Error('no bubbles');
    const scale = canvas.width / window.innerWidth;
    const data = context.getImageData(0, 0, canvas.width, canvas.height).data;
    let left = Infinity;
    let right = -Infinity;
    for (let y = 0; y < canvas.height; y += 1) {
      for (let x = 0; x < canvas.width; x += 1) {
        if ((data[(y * canvas.width + x) * 4 + 3] ?? 0) > 64) {
          left = Math.min(left, x / scale);
          right = Math.max(right, x / scale);
        }
      }
    }
    const range = document.createRange();
    range.selectNodeContents(key);
    const text = range.getBoundingClientRect();
    return { left, right, textLeft: text.left, textRight: text.right, size: Number.parseFloat(getComputedStyle(key).fontSize) };
  });
}

/** The headline while its bubbles show. */
const BUBBLES = '.en-key[data-bubbles]';

const bubblesOn = (page: Page) => page.evaluate(() => document.querySelector('.en-key')?.hasAttribute('data-bubbles') ?? false);

describe('the bubble headline', ROOM, () => {
  it('waits for the fonts before it starts', async () => {
    const opened = await newPage({ reducedMotion: 'no-preference', pausedClock: true });
    await opened.page.setViewportSize(WINDOW);
    let release: () => void = () => undefined;
    const gate = new Promise<void>((resolve) => {
      release = resolve;
    });
    await opened.context.route(/\.woff2?$/, async (route) => {
      await gate;
      await route.continue();
    });
    await opened.page.goto(`${galleryUrl()}?theme=light&lang=en#/entry-hero`, { waitUntil: 'domcontentloaded' });
    await opened.page.waitForSelector('.en-key');
    await opened.page.clock.runFor(700);
    expect(await bubblesOn(opened.page)).toBe(false);
    release();
    await opened.page.waitForSelector(BUBBLES, { state: 'attached' });
  });

  it('waits while the splash is showing and starts once it leaves', async () => {
    const { page } = await openHero({ theme: 'light', initScript: rootAttribute('data-boot', 'in'), pausedClock: true });
    await page.evaluate(() => document.fonts.ready);
    await page.clock.runFor(500);
    expect(await bubblesOn(page)).toBe(false);
    await page.evaluate(() => document.documentElement.setAttribute('data-boot', 'out'));
    await page.waitForSelector(BUBBLES, { state: 'attached' });
  });

  it('stays plain text under reduced motion and follows the motion setting', async () => {
    const { page } = await openHero({ theme: 'dark', initScript: rootAttribute('data-motion', 'reduced'), pausedClock: true });
    await page.evaluate(() => document.fonts.ready);
    await page.clock.runFor(500);
    expect(await bubblesOn(page)).toBe(false);
    const colour = await page.evaluate(() => getComputedStyle(document.querySelector('.en-key') as Element).color);
    expect(colour).not.toBe('rgba(0, 0, 0, 0)');
    await page.evaluate(() => document.documentElement.setAttribute('data-motion', 'full'));
    await page.waitForSelector(BUBBLES, { state: 'attached' });
    expect(await page.evaluate(() => getComputedStyle(document.querySelector('.en-key') as Element).color)).toBe('rgba(0, 0, 0, 0)');
    await page.evaluate(() => document.documentElement.setAttribute('data-motion', 'reduced'));
    await page.waitForSelector(BUBBLES, { state: 'detached' });
    const { left } = await bubbleExtent(page);
    expect(left).toBe(Infinity);
  });

  it('draws nothing while the dots rest between two shine sweeps, and wakes for the pointer', async () => {
    // On the page's own clock, paused from the start: the timeline below is the controller's,
    // whatever pace the machine keeps.
    const { page } = await openHero({ theme: 'light', pausedClock: true });
    await page.waitForSelector(BUBBLES, { state: 'attached' });
    // The clock has not moved since the bubbles started: times count from their start.
    await page.evaluate(() => {
      const canvas = document.querySelector<HTMLCanvasElement>('.en-bubbles');
      const draw = CanvasRenderingContext2D.prototype.drawImage;
      const started = performance.now();
      const at: number[] = [];
      window.bubbleDraws = at;
      CanvasRenderingContext2D.prototype.drawImage = function (this: CanvasRenderingContext2D, ...args: unknown[]) {
        if (this.canvas === canvas) at.push(performance.now() - started);
        return (draw as (...all: unknown[]) => void).apply(this, args);
      } as typeof draw;
    });
    // The first sweep ends 2.8 s after the start and the next one begins at 6.7 s.
    await page.clock.runFor(5600);
    await page.evaluate(() => {
      const key = document.querySelector('.en-key')?.getBoundingClientRect();
      window.dispatchEvent(new PointerEvent('pointermove', { clientX: (key?.left ?? 0) + 10, clientY: (key?.top ?? 0) + 10 }));
    });
    await page.clock.runFor(300);
    const at = await page.evaluate(() => window.bubbleDraws ?? []);
    expect(at.filter((time) => time < 1500).length).toBeGreaterThan(0);
    expect(at.filter((time) => time > 3800 && time < 5600).length).toBe(0);
    expect(at.filter((time) => time >= 5600).length).toBeGreaterThan(0);
  });

  it.each([
    ['with the canvas\'s own width setting', '', 1],
    ['stretched to the text where the canvas has no width setting', 'delete CanvasRenderingContext2D.prototype.fontStretch;', 1],
    ['at two device pixels per CSS pixel', '', 2],
  ])('lands the dots on the letters %s', async (_case, initScript, deviceScaleFactor) => {
    const { page, errors } = await openHero({ theme: 'light', initScript, deviceScaleFactor, pausedClock: true });
    await page.waitForSelector(BUBBLES, { state: 'attached' });
    // The dots have landed 2.6 s after the start on the page's clock.
    await page.clock.runFor(2600);
    const extent = await bubbleExtent(page);
    const slack = extent.size * 0.2;
    expect(Math.abs(extent.left - extent.textLeft)).toBeLessThan(slack);
    expect(Math.abs(extent.right - extent.textRight)).toBeLessThan(slack);
    expect(errors).toEqual([]);
  });
});

describe('review screenshots', { timeout: 300_000 }, () => {
  it.each(['light', 'dark'] as const)('renders the art pages and the hero at 1500 × 980 in the %s theme', async (theme) => {
    mkdirSync(SHOTS, { recursive: true });
    for (const pageId of ['art-wordmark', 'art-sprites', 'art-props', 'entry-hero', 'entry-hero-bare']) {
      const opened = await openGallery(pageId, { viewport: WINDOW, theme, reducedMotion: 'no-preference', pausedClock: true });
      await opened.page.evaluate(() => document.fonts.ready);
      await opened.page.clock.runFor(pageId.startsWith('entry') ? 2600 : 300);
      const png = pageId.startsWith('entry')
        ? await rawScreenshot(opened)
        : await opened.page.screenshot({ fullPage: true });
      writeFileSync(join(SHOTS, `${pageId}-${theme}.png`), png);
      expect(png.length).toBeGreaterThan(10_000);
      expect(opened.errors).toEqual([]);
      await opened.close();
    }
  });
});
