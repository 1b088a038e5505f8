// Shared set-up of the browser tests: one Chromium per test file and pages of the served build
// opened with given web storage, colour scheme and motion settings. A test's first page is the
// file's shared page (see shared-page.ts), reset between tests; a test gets a context of its own
// when it asks for one (`fresh`), for a device scale factor other than 1, for a second page at
// the same time and outside a test (in beforeAll).
import { afterAll, afterEach, beforeAll, expect, inject } from 'vitest';
import { getCurrentTest } from 'vitest/suite';
import type { Browser, BrowserContext, CDPSession, Page } from 'playwright-core';
import { launchChromium } from './chromium.mjs';
import { PAGE_DEFAULTS, SharedPage, newContextOptions } from './shared-page';

export interface PageOptions {
  /** Web storage entries set before any script of the page runs. */
  storage?: Record<string, string>;
  colorScheme?: 'light' | 'dark';
  /** 'reduce' by default: a test that checks animations or transitions asks for 'no-preference'. */
  reducedMotion?: 'reduce' | 'no-preference';
  /** Runs before the page's own scripts, in the page. */
  initScript?: string;
  /** Device pixels per CSS pixel; 1 by default. Any other ratio opens a context of its own. */
  deviceScaleFactor?: number;
  /** Shows the start-up splash; pages open as after it by default. */
  splash?: boolean;
  /** A new context of its own rather than the file's shared page. */
  fresh?: boolean;
  /** The window's size from the first load on (set before the page is navigated); 800 × 600 by default. */
  viewport?: { width: number; height: number };
  /**
   * Fakes the page's timers, animation frames, `Date` and `performance.now` from before its
   * first script, paused: the page's time moves only as the test runs it (`page.clock.runFor`),
   * so what it has done after a step does not depend on the machine's pace.
   */
  pausedClock?: boolean;
}

export interface OpenedPage {
  page: Page;
  context: BrowserContext;
  errors: string[];
  /** Ends the page: a context of its own closes, the shared page goes back to be reset. */
  close(): Promise<void>;
}

let browser: Browser | null = null;
let shared: SharedPage | null = null;
/** The opened page that holds the shared page, until its test ends. */
let lent: OpenedPage | null = null;
/** Pages opened during the current test, ended when it ends. */
const openedInTest = new Set<OpenedPage>();
/** Contexts that live until the file ends: pages opened outside a test and the pixel decoder. */
const fileContexts: BrowserContext[] = [];
const devtools = new WeakMap<Page, CDPSession>();

export const webUrl = (): string => inject('webUrl');
export const webDist = (): string => inject('webDist');
export const galleryUrl = (): string => inject('galleryUrl');

const servedOrigins = () => [new URL(webUrl()).origin, new URL(galleryUrl()).origin];

export function setUpBrowser(): void {
  beforeAll(async () => {
    browser = await launchChromium();
  });
  // Registered first, so it runs after the file's own afterEach hooks.
  afterEach(async () => {
    await Promise.all([...openedInTest].map((opened) => opened.close()));
  });
  // A worker runs its next file in these same modules: nothing of this file stays behind.
  afterAll(async () => {
    await Promise.all([...openedInTest].map((opened) => opened.close()));
    await shared?.context.close();
    await Promise.all(fileContexts.splice(0).map((context) => context.close()));
    await browser?.close();
    shared = null;
    lent = null;
    browser = null;
    decoder = null;
  });
}

/**
 * Ends what each test opened once it ends and fails the test on any error its pages reported.
 * Answers the function through which a test hands over each page it opens.
 */
export function closePagesAfterEach(): (opened: OpenedPage) => OpenedPage {
  const open: OpenedPage[] = [];
  afterEach(async () => {
    const closing = open.splice(0);
    await Promise.all(closing.map((each) => each.close()));
    expect(closing.flatMap((each) => each.errors)).toEqual([]);
  });
  return (opened) => {
    open.push(opened);
    return opened;
  };
}

function initScriptsOf(options: PageOptions): string[] {
  // The companion stays off unless a test chooses a figure.
  const storage = JSON.stringify({ 'zuv.buddy': '', ...options.storage });
  return [
    `(() => { for (const [k, v] of Object.entries(${storage})) localStorage.setItem(k, v); })();`,
    ...(options.splash ? [] : [`sessionStorage.setItem('zuv-splash-shown', '1');`]),
    ...(options.initScript ? [options.initScript] : []),
  ];
}

/** Collects the errors a page reports into `errors`, from now until its listeners go. */
function collectErrors(page: Page, errors: string[]): void {
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
}

async function routeProfilePictures(context: BrowserContext): Promise<void> {
  // The owners' profile pictures: there is no network here, so each answers empty and the owner
  // keeps its sigil. A test that needs pictures routes them itself (later routes go first).
  await context.route(/\.png\?size=\d+$/, (route) => route.fulfill({ status: 200, contentType: 'image/png', body: Buffer.alloc(0) }));
}

async function borrowShared(given: Browser, options: PageOptions): Promise<OpenedPage> {
  if (!shared?.usable) shared = await SharedPage.open(given);
  const borrowed = shared;
  await Promise.all([
    borrowed.lend(options.colorScheme ?? PAGE_DEFAULTS.colorScheme, options.reducedMotion ?? PAGE_DEFAULTS.reducedMotion, initScriptsOf(options), options.viewport),
    routeProfilePictures(borrowed.context),
  ]);
  const opened: OpenedPage = {
    page: borrowed.page,
    context: borrowed.context,
    errors: [],
    close: async () => {
      if (lent !== opened) return;
      lent = null;
      openedInTest.delete(opened);
      if (!(await borrowed.reclaim(servedOrigins())) && shared === borrowed) shared = null;
    },
  };
  collectErrors(opened.page, opened.errors);
  devtools.set(opened.page, borrowed.devtools);
  lent = opened;
  return opened;
}

async function openFresh(given: Browser, options: PageOptions, inTest: boolean): Promise<OpenedPage> {
  const context = await given.newContext(
    newContextOptions(options.colorScheme ?? PAGE_DEFAULTS.colorScheme, options.reducedMotion ?? PAGE_DEFAULTS.reducedMotion, options.deviceScaleFactor ?? 1, options.viewport),
  );
  if (!inTest) fileContexts.push(context);
  for (const script of initScriptsOf(options)) await context.addInitScript(script);
  await routeProfilePictures(context);
  const page = await context.newPage();
  const opened: OpenedPage = {
    page,
    context,
    errors: [],
    close: async () => {
      openedInTest.delete(opened);
      await context.close();
    },
  };
  collectErrors(page, opened.errors);
  return opened;
}

/** A page with the given settings, not yet navigated: the shared page when it is free. */
export async function newPage(options: PageOptions = {}): Promise<OpenedPage> {
  if (!browser) throw new Error('setUpBrowser() was not called');
  const inTest = getCurrentTest() !== undefined;
  const sharable = inTest && !options.fresh && (options.deviceScaleFactor ?? 1) === 1 && lent === null;
  const opened = sharable ? await borrowShared(browser, options) : await openFresh(browser, options, inTest);
  if (options.pausedClock) {
    // One step: pausing installs the fake clock as well. An install first and a pause after it
    // left a gap in which a document that started took the clock as running, and the pause then
    // found the page's time already past the moment asked for.
    await opened.context.clock.pauseAt(Date.now());
  }
  if (inTest) openedInTest.add(opened);
  return opened;
}

/** A page opened on the served interface and loaded. */
export async function openPage(options: PageOptions = {}): Promise<OpenedPage> {
  const opened = await newPage(options);
  await opened.page.goto(webUrl(), { waitUntil: 'load' });
  return opened;
}

export interface GalleryOptions extends PageOptions {
  theme?: 'light' | 'dark';
  language?: 'en' | 'tr';
}

/** A page opened on one page of the review gallery in the given theme and language. */
export async function openGallery(pageId: string, options: GalleryOptions = {}): Promise<OpenedPage> {
  const opened = await newPage(options);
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
  const kept = devtools.get(opened.page);
  const session = kept ?? (await opened.context.newCDPSession(opened.page));
  try {
    const { data } = (await session.send('Page.captureScreenshot', { format: 'png' })) as { data: string };
    return Buffer.from(data, 'base64');
  } finally {
    if (!kept) await session.detach();
  }
}

let decoder: Page | null = null;

/** The colour of one pixel of a PNG screenshot, as "#rrggbb", decoded by the browser itself. */
export async function pixelOf(png: Buffer, x: number, y: number): Promise<string> {
  if (!browser) throw new Error('setUpBrowser() was not called');
  if (!decoder) {
    const context = await browser.newContext();
    fileContexts.push(context);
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

/**
 * Lets `ms` of the page's own time pass (a timer of the page), then two of its animation frames:
 * whatever the page had scheduled by then has run and been drawn, however slowly the machine
 * runs it. A check that nothing happens for a while waits this way, not on the test's clock,
 * which a busy machine can run ahead of the page's. (Not on a paused clock: that is run with
 * `page.clock.runFor`.)
 */
export async function waitPageTime(page: Page, ms: number): Promise<void> {
  await page.evaluate(
    (wait) =>
      new Promise<void>((resolve) => {
        setTimeout(() => requestAnimationFrame(() => requestAnimationFrame(() => resolve())), wait);
      }),
    ms,
  );
}
