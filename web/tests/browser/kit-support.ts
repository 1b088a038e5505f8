// Shared steps of the widget kit's browser tests on the gallery page "kit".
import type { Page, Route } from 'playwright-core';
import { type GalleryOptions, type OpenedPage, galleryUrl, newPage } from './harness';

/** The two looks every keyboard path runs in. */
export const LOOKS: ReadonlyArray<Required<Pick<GalleryOptions, 'theme' | 'language'>>> = [
  { theme: 'light', language: 'en' },
  { theme: 'dark', language: 'tr' },
];

export const part = (name: string): string => `[data-demo-part="${name}"]`;

/** GitHub's picture host as the tests see it: the kit page's avatar owners get fixture pictures. */
export const PICTURE_HOST = 'https://github.com/';

const picture = (size: number) =>
  `<svg xmlns="http://www.w3.org/2000/svg" width="${size}" height="${size}"><rect width="${size}" height="${size}" fill="#2e8c84"/></svg>`;

/** Answers a picture request: a face, a 1 × 1 placeholder, or a body that is no picture. */
export function answerPicture(route: Route): Promise<void> {
  const owner = new URL(route.request().url()).pathname.replace(/^\/|\.png$/g, '');
  if (owner === 'zuv-fixture-face') return route.fulfill({ contentType: 'image/svg+xml', body: picture(64) });
  if (owner === 'zuv-fixture-tiny') return route.fulfill({ contentType: 'image/svg+xml', body: picture(1) });
  return route.fulfill({ contentType: 'image/png', body: 'not a picture' });
}

export interface KitOptions extends GalleryOptions {
  /** Answers GitHub's picture requests in place of the fixture pictures. */
  pictures?: (route: Route) => Promise<void>;
}

/** The kit page, opened like openGallery does, with GitHub's pictures answered locally. */
export async function openKit(options: KitOptions = {}): Promise<OpenedPage> {
  // The page ends with its test (the harness sees to it): the kit page keeps spinners and
  // skeletons turning, which would take time from later tests.
  const opened = await newPage(options);
  await opened.context.route(`${PICTURE_HOST}**`, options.pictures ?? answerPicture);
  await opened.page.setViewportSize(options.viewport ?? { width: 1280, height: 800 });
  const query = new URLSearchParams({ theme: options.theme ?? 'light', lang: options.language ?? 'en' });
  await opened.page.goto(`${galleryUrl()}?${query}#/kit`, { waitUntil: 'load' });
  await opened.page.waitForSelector('[data-gallery-page="kit"]');
  return opened;
}

/** Resolves after `count` animation frames of the page (focus return waits one). */
export function frames(page: Page, count = 2): Promise<void> {
  return page.evaluate(
    (total) =>
      new Promise<void>((resolve) => {
        let left = total;
        const step = () => (--left <= 0 ? resolve() : requestAnimationFrame(step));
        requestAnimationFrame(step);
      }),
    count,
  );
}

/** The `data-demo-part` of the focused element, or its tag name when it has none. */
export function focusedPart(page: Page): Promise<string> {
  return page.evaluate(() => {
    const active = document.activeElement;
    return active?.getAttribute('data-demo-part') ?? active?.tagName.toLowerCase() ?? '';
  });
}

/** The index of the focused element among the elements matching `selector` (−1 when none). */
export function focusedIndex(page: Page, selector: string): Promise<number> {
  return page.evaluate((query) => [...document.querySelectorAll(query)].indexOf(document.activeElement as Element), selector);
}

export function waitForFocus(page: Page, demoPart: string): Promise<unknown> {
  return page.waitForFunction((name) => document.activeElement?.getAttribute('data-demo-part') === name, demoPart);
}

/**
 * Installs the page's fake clock and stops it, so time moves only by clock.runFor: a busy
 * machine must not move it between two steps of a test.
 */
export async function stopClock(page: Page): Promise<void> {
  await page.clock.install({ time: 0 });
  await page.clock.pauseAt(1000);
}
