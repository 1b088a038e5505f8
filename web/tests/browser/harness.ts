// Shared set-up of the browser tests: one Chromium per test file and pages of the served build
// opened with given web storage, colour scheme and motion settings.
import { afterAll, afterEach, beforeAll, expect, inject } from 'vitest';
import type { Browser, BrowserContext, Page } from 'playwright-core';
import { launchChromium } from './chromium.mjs';

export interface PageOptions {
  /** Web storage entries set before any script of the page runs. */
  storage?: Record<string, string>;
  colorScheme?: 'light' | 'dark';
  reducedMotion?: 'reduce' | 'no-preference';
  /** Runs before the page's own scripts, in the page. */
  initScript?: string;
  /** Device pixels per CSS pixel; 1 by default. */
  deviceScaleFactor?: number;
  /** Shows the start-up splash; pages open as after it by default. */
  splash?: boolean;
}

export interface OpenedPage {
  page: Page;
  context: BrowserContext;
  errors: string[];
}

let browser: Browser | null = null;
const contexts: BrowserContext[] = [];

export function setUpBrowser(): void {
  beforeAll(async () => {
    browser = await launchChromium();
  });
  afterAll(async () => {
    await Promise.all(contexts.splice(0).map((context) => context.close()));
    await browser?.close();
    browser = null;
    decoder = null;
  });
}

/**
 * Closes what each test opened once it ends and fails the test on any error its pages reported.
 * Answers the function through which a test hands over each page it opens.
 */
export function closePagesAfterEach(): (opened: OpenedPage) => OpenedPage {
  const open: OpenedPage[] = [];
  afterEach(async () => {
    const closing = open.splice(0);
    await Promise.all(closing.map((each) => each.context.close()));
    expect(closing.flatMap((each) => each.errors)).toEqual([]);
  });
  return (opened) => {
    open.push(opened);
    return opened;
  };
}

export const webUrl = (): string => inject('webUrl');
export const webDist = (): string => inject('webDist');
export const galleryUrl = (): string => inject('galleryUrl');

/** A new context and page, not yet navigated. */
export async function newPage(options: PageOptions = {}): Promise<OpenedPage> {
  if (!browser) throw new Error('setUpBrowser() was not called');
  const context = await browser.newContext({
    colorScheme: options.colorScheme ?? 'light',
    reducedMotion: options.reducedMotion ?? 'no-preference',
    viewport: { width: 800, height: 600 },
    deviceScaleFactor: options.deviceScaleFactor ?? 1,
  });
  contexts.push(context);
  // The companion stays off unless a test chooses a figure.
  const storage = JSON.stringify({ 'zuv.buddy': '', ...options.storage });
  await context.addInitScript(
    `(() => { for (const [k, v] of Object.entries(${storage})) localStorage.setItem(k, v); })();`,
  );
  if (!options.splash) await context.addInitScript(`sessionStorage.setItem('zuv-splash-shown', '1');`);
  if (options.initScript) await context.addInitScript(options.initScript);
  // The owners' profile pictures: there is no network here, so each answers empty and the owner
  // keeps its sigil. A test that needs pictures routes them itself (later routes go first).
  await context.route(/\.png\?size=\d+$/, (route) => route.fulfill({ status: 200, contentType: 'image/png', body: Buffer.alloc(0) }));
  const page = await context.newPage();
  const errors: string[] = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  return { page, context, errors };
}

/** A new page opened on the served interface and loaded. */
export async function openPage(options: PageOptions = {}): Promise<OpenedPage> {
  const opened = await newPage(options);
  await opened.page.goto(webUrl(), { waitUntil: 'load' });
  return opened;
}

export interface GalleryOptions extends PageOptions {
  theme?: 'light' | 'dark';
  language?: 'en' | 'tr';
  viewport?: { width: number; height: number };
}

/** A new page opened on one page of the review gallery in the given theme and language. */
export async function openGallery(pageId: string, options: GalleryOptions = {}): Promise<OpenedPage> {
  const opened = await newPage(options);
  if (options.viewport) await opened.page.setViewportSize(options.viewport);
  const query = new URLSearchParams({ theme: options.theme ?? 'light', lang: options.language ?? 'en' });
  await opened.page.goto(`${galleryUrl()}?${query}#/${pageId}`, { waitUntil: 'load' });
  await opened.page.waitForSelector(`[data-gallery-page="${pageId}"]`);
  return opened;
}

/**
 * A screenshot taken straight through the DevTools protocol: unlike page.screenshot it does not
 * wait for fonts, so it also works while the page is still loading.
 */
export async function rawScreenshot(opened: OpenedPage): Promise<Buffer> {
  const session = await opened.context.newCDPSession(opened.page);
  try {
    const { data } = (await session.send('Page.captureScreenshot', { format: 'png' })) as { data: string };
    return Buffer.from(data, 'base64');
  } finally {
    await session.detach();
  }
}

let decoder: Page | null = null;

/** The colour of one pixel of a PNG screenshot, as "#rrggbb", decoded by the browser itself. */
export async function pixelOf(png: Buffer, x: number, y: number): Promise<string> {
  if (!browser) throw new Error('setUpBrowser() was not called');
  if (!decoder) {
    const context = await browser.newContext();
    contexts.push(context);
    decoder = await context.newPage();
  }
  return decoder.evaluate(
    async ({ data, x, y }) => {
      const image = new Image();
      image.src = `data:image/png;base64,${data}`;
      await image.decode();
      const canvas = document.createElement('canvas');
      canvas.width = image.width;
      canvas.height = image.height;
      const context2d = canvas.getContext('2d');
      if (!context2d) throw new Error('no 2d context');
      context2d.drawImage(image, 0, 0);
      const [r, g, b] = context2d.getImageData(x, y, 1, 1).data;
      return `#${[r, g, b].map((value) => (value ?? 0).toString(16).padStart(2, '0')).join('')}`;
    },
    { data: png.toString('base64'), x, y },
  );
}
