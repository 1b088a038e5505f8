// The interface's start under the animated splash in Chromium, signed in inside a fake desktop:
// the main frame builds beneath the splash while the splash runs through its stages frame by
// frame (the falling blocks, then the wordmark), and the Browse results are whole once it has
// gone.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { closePagesAfterEach, openPage, setUpBrowser } from './harness';
import { desktopShellScript } from './fake-desktop';

setUpBrowser();

const track = closePagesAfterEach();

const ADA = { id: 'u1', name: 'Ada', email: 'ada@example.test', joined: 1767225600, emailVerified: true, locale: 'en' };
const OVERVIEW = {
  total: 900, skills: 700, mcp: 200, installable: 500, generatedAt: '', source: 'test', agents: [], installed: [], history: [],
  favorites: [], preferences: { theme: 'light', layout: 'grid', target: '' }, featured: [],
  authors: [['acme', 90]], categories: [['kod', 40]], tags: [['testing', 7]], stateDir: '', backups: 0,
};
const ANSWER_QUERY = `(args) => ({
  items: Array.from({ length: 24 }, (_, i) => ({
    id: 'skill:acme/tools:t' + (i + 1) + '/SKILL.md', name: 'tool-' + (i + 1), description: 'Tool number ' + (i + 1), type: 'skill',
    author: 'acme', repo: 'acme/tools', source: 'https://github.com/acme/tools', tags: [], featured: false, license: null,
    install: { kind: 'skill', repo: 'acme/tools', revision: 'abc', directory: 't' + (i + 1) }, category: 'kod', stars: 5000 - i,
  })),
  total: 24000, page: args.query.page, pageSize: 24, hasMore: true, totalCapped: true, origin: 'live',
})`;

// Records, from the document's start, each animation frame of the splash with the wordmark's
// stage, and what the Browse screen looked like in each.
const FRAME_RECORDER = `(() => {
  const seen = (window.__splashSeen = { frames: [], builtWhileIn: false, gone: false });
  const frame = (now) => {
    const root = document.documentElement;
    const screen = document.querySelector('.br-screen');
    if (root.dataset.boot === 'in' && screen) seen.builtWhileIn = true;
    const mark = document.querySelector('.sp-mark');
    if (document.querySelector('.sp-canvas') && mark) seen.frames.push([now, mark.dataset.stage]);
    if (seen.frames.length > 0 && !root.hasAttribute('data-boot')) {
      seen.gone = true;
      return;
    }
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
})();`;

interface Seen {
  frames: Array<[number, string]>;
  builtWhileIn: boolean;
  gone: boolean;
}

// Records, from the document's start, in each animation frame with the main frame present, the
// splash's phase and whether the frame is painted (its computed visibility).
const PAINT_RECORDER = `(() => {
  const painted = (window.__framePainted = []);
  const frame = () => {
    const root = document.documentElement;
    const shell = document.querySelector('.dk-shell');
    if (shell) painted.push([root.dataset.boot ?? 'gone', getComputedStyle(shell).visibility]);
    if (!shell || root.hasAttribute('data-boot')) requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
})();`;

async function openUnderSplash(theme: 'light' | 'dark', options: { held?: string[] } = {}): Promise<Page> {
  const { page } = track(
    await openPage({
      splash: true,
      fresh: true,
      reducedMotion: 'no-preference',
      colorScheme: theme,
      storage: { 'zuv.desktop.language': 'en', 'zuv-theme': theme },
      initScript:
        FRAME_RECORDER +
        PAINT_RECORDER +
        desktopShellScript({
          held: options.held,
          defaults: {
            site_session: { signedIn: true, user: ADA, protected: true },
            site_me: { user: ADA },
            overview: { ...OVERVIEW, preferences: { ...OVERVIEW.preferences, theme } },
            get_measurement_status: { enabled: false },
          },
          responders: { query_catalog: ANSWER_QUERY },
        }),
    }),
  );
  return page;
}

const seenOf = (page: Page) => page.evaluate(() => (window as unknown as { __splashSeen: Seen }).__splashSeen);

describe('the start under the splash', () => {
  it.each(['light', 'dark'] as const)('builds the main frame beneath it, in frames that keep going out, and shows it whole afterwards (%s)', async (theme) => {
    const page = await openUnderSplash(theme);
    await expect.poll(async () => (await seenOf(page)).gone, { timeout: 30_000 }).toBe(true);
    const seen = await seenOf(page);
    // The Browse screen was built beneath the splash while it covered the window.
    expect(seen.builtWhileIn).toBe(true);
    // The splash ran through its stages frame by frame: the falling blocks, then the wordmark.
    const stages = seen.frames.map(([, stage]) => stage);
    expect(stages[0]).toBe('rain');
    expect(stages).toContain('crisp');
    expect(stages.lastIndexOf('rain')).toBeLessThan(stages.indexOf('crisp'));
    // Gone, it leaves the whole screen drawn with every result of the first page.
    await expect.poll(() => page.locator('.br-results [role="listitem"]').count()).toBe(24);
    expect(await page.locator('.sp-splash').count()).toBe(0);
  });
});

describe('the main frame beneath the animated splash', () => {
  const paintedOf = (page: Page) => page.evaluate(() => (window as unknown as { __framePainted: Array<[string, string]> }).__framePainted);
  const state = (page: Page) =>
    page.evaluate(() => {
      const shell = document.querySelector('.dk-shell');
      return { boot: document.documentElement.dataset.boot ?? 'gone', visibility: shell ? getComputedStyle(shell).visibility : null };
    });

  it("is not painted while the splash covers it and painted from the splash's exit on", async () => {
    const page = await openUnderSplash('light');
    await expect.poll(async () => (await seenOf(page)).gone, { timeout: 30_000 }).toBe(true);
    const painted = await paintedOf(page);
    const phases = new Set(painted.map(([boot]) => boot));
    expect(phases).toContain('in');
    expect(phases).toContain('out');
    for (const [boot, visibility] of painted) expect(visibility, boot).toBe(boot === 'in' ? 'hidden' : 'visible');
    expect((await state(page)).visibility).toBe('visible');
  });

  it('is painted at once when the user acts under the splash, so that the focus can go into it', async () => {
    // The workspace load is held, so the splash keeps covering the window until it is answered.
    const page = await openUnderSplash('dark', { held: ['overview'] });
    await expect.poll(() => state(page)).toEqual({ boot: 'in', visibility: 'hidden' });
    await page.keyboard.press('Shift');
    expect(await state(page)).toEqual({ boot: 'in', visibility: 'visible' });
    await page.evaluate((overview) => (window as unknown as { __fakeDesktop: { answer: (command: string, plan: unknown) => boolean } }).__fakeDesktop.answer('overview', { value: overview }), {
      ...OVERVIEW,
      preferences: { ...OVERVIEW.preferences, theme: 'dark' },
    });
    await expect.poll(async () => (await seenOf(page)).gone, { timeout: 30_000 }).toBe(true);
    expect((await state(page)).visibility).toBe('visible');
  });
});
