// Theme, tokens, fonts, cascade layers and reduced motion in a real browser.
import { afterEach, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { newPage, openPage, pixelOf, rawScreenshot, setUpBrowser, webUrl } from './harness';

setUpBrowser();

const DARK = '#070709';
const LIGHT = '#f7f3ec';
// The preview keeps the saved preferences (with the theme in force) apart from the theme cache.
const PREVIEW_PREFERENCES = 'zuv-preview-preferences';
// The interface's screens cover the page; hidden, the page's own background shows.
const HIDE_INTERFACE = `document.addEventListener('DOMContentLoaded', () => {
  const style = document.createElement('style');
  style.textContent = '#root { display: none; }';
  document.head.append(style);
});`;

const pageState = (page: Page) =>
  page.evaluate(() => ({
    theme: document.documentElement.getAttribute('data-theme'),
    scheme: document.documentElement.style.colorScheme,
    background: getComputedStyle(document.documentElement).backgroundColor,
    themeColor: document.querySelector('meta[name="theme-color"]')?.getAttribute('content'),
  }));

/** Records the document's background at every frame from the first one on. */
const FRAME_SAMPLER = `
  window.__frames = [];
  const sample = () => {
    const root = document.documentElement;
    if (root) window.__frames.push(getComputedStyle(root).backgroundColor + '|' + root.getAttribute('data-theme'));
    if (window.__frames.length < 30) requestAnimationFrame(sample);
  };
  requestAnimationFrame(sample);
`;

describe('first paint', () => {
  it('is dark for a stored dark theme on a light system, before and without the interface script', async () => {
    const opened = await newPage({
      storage: { 'zuv-theme': 'dark', [PREVIEW_PREFERENCES]: '{"theme":"dark"}' },
      colorScheme: 'light',
      initScript: FRAME_SAMPLER,
    });
    const { page, context } = opened;
    // Hold the interface's module script back: the theme must not depend on it.
    let release: () => void = () => undefined;
    const held = new Promise<void>((resolve) => {
      release = resolve;
    });
    await context.route(/\/assets\/index-[\w-]+\.js$/, async (route) => {
      await held;
      await route.continue();
    });
    await page.goto(webUrl(), { waitUntil: 'commit' });
    await page.waitForFunction(() => (window as unknown as { __frames: string[] }).__frames.length >= 5);
    expect(await page.evaluate(() => document.readyState)).not.toBe('complete');
    expect(await pixelOf(await rawScreenshot(opened), 400, 300)).toBe(DARK);
    release();
    await page.waitForLoadState('load');
    await page.waitForFunction(() => (window as unknown as { __frames: string[] }).__frames.length >= 30);
    const frames = await page.evaluate(() => (window as unknown as { __frames: string[] }).__frames);
    expect(new Set(frames)).toEqual(new Set(['rgb(7, 7, 9)|dark']));
    expect(await pageState(page)).toEqual({
      theme: 'dark',
      scheme: 'dark',
      background: 'rgb(7, 7, 9)',
      themeColor: '#070709',
    });
  });

  it('is light for a stored light theme on a dark system, and system changes do nothing', async () => {
    const { page } = await openPage({
      storage: { 'zuv-theme': 'light', [PREVIEW_PREFERENCES]: '{"theme":"light"}' },
      colorScheme: 'dark',
      initScript: HIDE_INTERFACE,
    });
    expect(await pixelOf(await page.screenshot(), 10, 10)).toBe(LIGHT);
    await page.emulateMedia({ colorScheme: 'light' });
    await page.emulateMedia({ colorScheme: 'dark' });
    expect((await pageState(page)).theme).toBe('light');
  });

  it.each([['system'], ['Dark'], ['']])('follows the system for the stored value "%s", also while running', async (stored) => {
    const { page } = await openPage({
      storage: stored === '' ? {} : { 'zuv-theme': stored },
      colorScheme: 'dark',
      // The background is checked to change with the theme at once: under reduced motion every
      // change of style is a 1 ms transition and the old colour would still show for a frame.
      reducedMotion: 'no-preference',
      initScript: HIDE_INTERFACE,
    });
    expect(await pageState(page)).toMatchObject({ theme: 'dark', themeColor: '#070709' });
    await page.emulateMedia({ colorScheme: 'light' });
    await expect.poll(async () => (await pageState(page)).theme).toBe('light');
    expect(await pageState(page)).toMatchObject({ background: 'rgb(247, 243, 236)', themeColor: '#F7F3EC' });
    expect(await pixelOf(await page.screenshot(), 10, 10)).toBe(LIGHT);
  });
});

/** Token → expected colour in the light and the dark theme. */
const COLOUR_TOKENS: ReadonlyArray<readonly [token: string, light: string, dark: string]> = [
  ['--sys-n-1', '#FDFBF7', '#030304'],
  ['--sys-n-2', '#F7F3EC', '#070709'],
  ['--sys-n-3', '#F0EBE2', '#0E0F12'],
  ['--sys-n-4', '#E8E2D7', '#16171A'],
  ['--sys-n-5', '#E0D9CD', '#1E1F22'],
  ['--sys-n-6', '#D6CEC0', '#26282B'],
  ['--sys-n-7', '#C6BDAD', '#313337'],
  ['--sys-n-8', '#ACA292', '#46484C'],
  ['--sys-n-9', '#8B8273', '#67696D'],
  ['--sys-n-10', '#6E6658', '#96989D'],
  ['--sys-n-11', '#57503F', '#BFC1C5'],
  ['--sys-n-12', '#15130F', '#F4F5F7'],
  ['--sys-o-1', '#FFFAF3', '#130E09'],
  ['--sys-o-2', '#FFF3E4', '#1B1209'],
  ['--sys-o-3', '#FFE8CC', '#271808'],
  ['--sys-o-4', '#FFDBAF', '#331F08'],
  ['--sys-o-5', '#FFCB8D', '#422708'],
  ['--sys-o-6', '#FFB866', '#563207'],
  ['--sys-o-7', '#FFA43F', '#764307'],
  ['--sys-o-8', '#FF961E', '#AA5F06'],
  ['--sys-o-9', '#FE8C04', '#FE8C04'],
  ['--sys-o-10', '#EF8000', '#FF9C2B'],
  ['--sys-o-11', '#9E4C00', '#FFB466'],
  ['--sys-o-12', '#4D2600', '#FFE3C2'],
  ['--sys-green-3', '#E4F0DC', '#132013'],
  ['--sys-green-9', '#3F8E3B', '#4FA34A'],
  ['--sys-green-10', '#367F33', '#5CB257'],
  ['--sys-green-11', '#2C6A2A', '#8CD488'],
  ['--sys-amber-3', '#FBF0CC', '#2A220C'],
  ['--sys-amber-9', '#D9A400', '#E0B21E'],
  ['--sys-amber-10', '#C29300', '#E8BE3A'],
  ['--sys-amber-11', '#765600', '#EBC757'],
  ['--sys-red-3', '#FCE5E1', '#27100E'],
  ['--sys-red-9', '#C8341F', '#D2412B'],
  ['--sys-red-10', '#B02B18', '#E0533C'],
  ['--sys-red-11', '#A82A18', '#FF907D'],
  ['--sys-blue-3', '#E2ECFA', '#121C2B'],
  ['--sys-blue-9', '#3B7DD8', '#4A8BE0'],
  ['--sys-blue-10', '#2F6CC2', '#5C98E6'],
  ['--sys-blue-11', '#1F5BA6', '#8DB9F2'],
  ['--sys-bg-page', '#E6E0D5', '#020203'],
  ['--sys-surface-app', '#F7F3EC', '#070709'],
  ['--sys-surface-raised', '#FDFBF7', '#0E0F12'],
  ['--sys-surface-subtle', '#F0EBE2', '#16171A'],
  ['--sys-surface-sunken', '#E8E2D7', '#1E1F22'],
  ['--sys-surface-sunken-strong', '#E0D9CD', '#26282B'],
  ['--sys-surface-overlay', '#FDFBF7', '#0E0F12'],
  ['--sys-surface-chrome', '#F1ECE3', '#030304'],
  ['--sys-surface-inverse', '#1E1B22', '#2C2E31'],
  ['--sys-text-primary', '#15130F', '#F4F5F7'],
  ['--sys-text-secondary', '#57503F', '#BFC1C5'],
  ['--sys-text-tertiary', '#6E6658', '#96989D'],
  ['--sys-text-disabled', '#8B8273', '#67696D'],
  ['--sys-text-on-accent', '#1B1205', '#1B1205'],
  ['--sys-text-accent', '#9E4C00', '#FFB466'],
  ['--sys-text-inverse', '#FBF6EE', '#F4F5F7'],
  ['--sys-text-inverse-secondary', '#C9C1B4', '#BFC1C5'],
  ['--sys-text-on-ink', '#F7F3EC', '#070709'],
  ['--sys-border-hairline', 'rgba(52, 38, 16, 0.1)', 'rgba(232, 236, 245, 0.12)'],
  ['--sys-border-strong', 'rgba(52, 38, 16, 0.18)', 'rgba(232, 236, 245, 0.18)'],
  ['--sys-border-input', 'rgba(52, 38, 16, 0.24)', 'rgba(232, 236, 245, 0.24)'],
  ['--sys-border-hover', '#ACA292', '#46484C'],
  ['--sys-border-focus', '#9E4C00', '#FFB466'],
  ['--sys-focus-ring', '#15130F', '#F4F5F7'],
  ['--sys-focus-gap', '#F7F3EC', '#070709'],
  ['--sys-accent', '#FE8C04', '#FE8C04'],
  ['--sys-accent-hover', '#EF8000', '#FF9C2B'],
  ['--sys-accent-pressed', '#E07800', '#EF8000'],
  ['--sys-accent-subtle', '#FFE8CC', '#2F1C08'],
  ['--sys-fill-hover', 'rgba(52, 38, 16, 0.055)', 'rgba(232, 236, 245, 0.06)'],
  ['--sys-fill-press', 'rgba(52, 38, 16, 0.1)', 'rgba(232, 236, 245, 0.1)'],
  ['--sys-fill-ink', '#15130F', '#F4F5F7'],
  ['--sys-fill-inverse-hover', 'rgba(255, 255, 255, 0.1)', 'rgba(255, 255, 255, 0.1)'],
  ['--sys-success-surface', '#E4F0DC', '#132013'],
  ['--sys-success-solid', '#3F8E3B', '#4FA34A'],
  ['--sys-success-text', '#2C6A2A', '#8CD488'],
  ['--sys-warning-surface', '#FBF0CC', '#2A220C'],
  ['--sys-warning-solid', '#D9A400', '#E0B21E'],
  ['--sys-warning-text', '#765600', '#EBC757'],
  ['--sys-danger-surface', '#FCE5E1', '#27100E'],
  ['--sys-danger-solid', '#C8341F', '#D2412B'],
  ['--sys-danger-text', '#A82A18', '#FF907D'],
  ['--sys-danger-solid-hover', '#B02B18', '#B9361F'],
  ['--sys-info-surface', '#E2ECFA', '#121C2B'],
  ['--sys-info-solid', '#3B7DD8', '#4A8BE0'],
  ['--sys-info-text', '#1F5BA6', '#8DB9F2'],
  ['--sys-toast-success', '#8CD488', '#8CD488'],
  ['--sys-toast-danger', '#FF907D', '#FF907D'],
  ['--sys-glass', 'rgba(253, 251, 247, 0.72)', 'rgba(22, 23, 26, 0.78)'],
  ['--sys-glass-tray', 'rgba(249, 246, 240, 0.66)', 'rgba(14, 15, 18, 0.74)'],
  ['--sys-glass-edge', 'rgba(52, 38, 16, 0.12)', 'rgba(0, 0, 0, 0.6)'],
  ['--sys-glass-ring', 'rgba(255, 255, 255, 0.5)', 'rgba(232, 236, 245, 0.08)'],
  ['--sys-glass-highlight', 'rgba(255, 255, 255, 0.9)', 'rgba(232, 236, 245, 0.1)'],
  ['--sys-surface-on-glass', '#FFFDF9', 'rgba(232, 236, 245, 0.08)'],
  ['--sys-dock-active-bg', '#1E1B22', '#343539'],
  ['--sys-dock-active-text', '#FBF6EE', '#F4F5F7'],
  ['--sys-dock-chip-bg', '#FFFFFF', '#2C2E31'],
  ['--sys-contact-shadow', 'rgba(30, 22, 10, 0.18)', 'rgba(0, 0, 0, 0.7)'],
  ['--sys-window-close', '#C42B1C', '#C42B1C'],
  ['--sys-text-on-window-close', '#FFFFFF', '#FFFFFF'],
  ['--sys-logo-ink', '#1B1A20', '#F4F5F7'],
  ['--sys-tooltip-bg', '#1E1B22', '#313337'],
  ['--sys-tooltip-text', '#FBF6EE', '#F4F5F7'],
  ['--sys-tooltip-text-secondary', '#B9B0A2', '#BFC1C5'],
  ['--sys-tooltip-edge', 'rgba(0, 0, 0, 0)', 'rgba(232, 236, 245, 0.1)'],
  ['--sys-sigil-7', '#15130F', '#F4F5F7'],
  ['--sys-ill-tangerine', '#FE8C04', '#FE8C04'],
  ['--sys-story-ink', '#1E1B22', '#1E1B22'],
  ['--sys-text-on-danger', '#FFFFFF', '#FFFFFF'],
];

function toRgb(colour: string): string {
  if (!colour.startsWith('#')) return colour;
  const [r, g, b] = [1, 3, 5].map((at) => parseInt(colour.slice(at, at + 2), 16));
  return `rgb(${r}, ${g}, ${b})`;
}

/** Each token's colour as the browser computes it on an element of the page. */
function computedColours(page: Page, tokens: readonly string[]): Promise<string[]> {
  return page.evaluate((names) => {
    const probe = document.createElement('div');
    document.body.append(probe);
    const colours = names.map((name) => {
      probe.style.color = `var(${name})`;
      return getComputedStyle(probe).color;
    });
    probe.remove();
    return colours;
  }, tokens);
}

/** One page, light theme, shared by the tests that only read styles; each test leaves it as it was. */
let shared: Page;

describe('styles of the loaded page', () => {
  beforeAll(async () => {
    shared = (await openPage({ storage: { 'zuv-theme': 'light' }, reducedMotion: 'no-preference' })).page;
  });
  afterEach(async () => {
    await shared.evaluate(() => {
      const root = document.documentElement;
      root.setAttribute('data-theme', 'light');
      root.removeAttribute('data-motion');
      root.classList.remove('sys-theme-switching');
      document.querySelectorAll('.probe, style.probe-style').forEach((element) => element.remove());
    });
    await shared.emulateMedia({ reducedMotion: 'no-preference' });
  });

  describe('design tokens', () => {
    const names = COLOUR_TOKENS.map(([token]) => token);

    it('carry the light values by default and the dark values under data-theme=dark', async () => {
      const page = shared;
      const light = await computedColours(page, names);
      await page.evaluate(() => document.documentElement.setAttribute('data-theme', 'dark'));
      const dark = await computedColours(page, names);
      const expectedLight = COLOUR_TOKENS.map(([, colour]) => toRgb(colour));
      const expectedDark = COLOUR_TOKENS.map(([, , colour]) => toRgb(colour));
      expect(Object.fromEntries(names.map((name, index) => [name, light[index]]))).toEqual(
        Object.fromEntries(names.map((name, index) => [name, expectedLight[index]])),
      );
      expect(Object.fromEntries(names.map((name, index) => [name, dark[index]]))).toEqual(
        Object.fromEntries(names.map((name, index) => [name, expectedDark[index]])),
      );
    });

    it('declare the measures, mixes and shadows', async () => {
      const page = shared;
      const values = await page.evaluate(() => {
        const style = getComputedStyle(document.documentElement);
        const read = (name: string) => style.getPropertyValue(name).trim();
        return {
          space: read('--sys-space-px'),
          chrome: read('--sys-chrome-height'),
          content: read('--sys-content-top'),
          title: read('--sys-page-title-fs'),
          toast: read('--sys-z-toast'),
          easing: read('--sys-ease-out'),
          loop: read('--sys-dur-loop'),
          fontUi: read('--sys-font-ui'),
          elev2: read('--sys-elev-2'),
          halo: read('--sys-focus-halo'),
          mix: read('--sys-fill-ink-hover'),
          glow: read('--sys-page-glow'),
        };
      });
      expect(values).toMatchObject({
        space: '2px',
        chrome: '124px',
        content: '148px',
        title: '32px',
        toast: '70',
        loop: '1.4s',
        glow: 'none',
      });
      expect(values.easing.replace(/\s/g, '')).toBe('cubic-bezier(.16,1,.3,1)');
      expect(values.fontUi.startsWith('"Mona Sans Variable"')).toBe(true);
      expect(values.elev2).toContain('rgba(52, 38, 16, .1)');
      expect(values.halo).toContain('18%');
      expect(values.mix).toContain('color-mix');
    });

    it('switch the shown page colours with data-theme', async () => {
      const page = shared;
      const body = () => page.evaluate(() => [getComputedStyle(document.body).backgroundColor, getComputedStyle(document.body).color]);
      expect(await body()).toEqual(['rgb(247, 243, 236)', 'rgb(21, 19, 15)']);
      await page.evaluate(() => document.documentElement.setAttribute('data-theme', 'dark'));
      expect(await body()).toEqual(['rgb(7, 7, 9)', 'rgb(244, 245, 247)']);
    });
  });

  describe('stylesheet', () => {
    it('opens with the five cascade layers in order', async () => {
      const page = shared;
      const first = await page.evaluate(() => {
        const sheet = [...document.styleSheets].find((candidate) => candidate.href?.includes('/assets/index-'));
        const rule = sheet?.cssRules[0];
        return rule instanceof CSSLayerStatementRule ? [...rule.nameList] : null;
      });
      expect(first).toEqual(['sys-tokens', 'sys-base', 'sys-ui', 'sys-shell', 'sys-screens']);
    });

    it('declares the three font families, which load from the assets', async () => {
      const page = shared;
      const faces = await page.evaluate(async () => {
        await Promise.all([
          document.fonts.load('16px "Mona Sans Variable"', 'Ağ'),
          document.fonts.load('16px "JetBrains Mono Variable"', 'Ağ'),
          document.fonts.load('italic 400 16px "Instrument Serif"', 'Ağ'),
        ]);
        return [...document.fonts].map((face) => [face.family.replace(/"/g, ''), face.style, face.status]);
      });
      const families = (family: string) => faces.filter(([name]) => name === family);
      expect(families('Mona Sans Variable')).toHaveLength(3);
      expect(families('JetBrains Mono Variable')).toHaveLength(6);
      expect(families('Instrument Serif')).toHaveLength(2);
      expect(families('Instrument Serif').every(([, style]) => style === 'italic')).toBe(true);
      expect(faces.filter(([, , status]) => status === 'loaded').length).toBeGreaterThanOrEqual(3);
      const fontFiles = await page.evaluate(() =>
        performance
          .getEntriesByType('resource')
          .filter((entry) => /\.woff2?$/.test(entry.name))
          .map((entry) => [new URL(entry.name).pathname, (entry as PerformanceResourceTiming).responseStatus]),
      );
      expect(fontFiles.length).toBeGreaterThanOrEqual(3);
      for (const [path, status] of fontFiles) {
        expect(path).toMatch(/^\/assets\//);
        expect(status).toBe(200);
      }
    });

    it('makes the body unselectable and inputs selectable, with the theme font', async () => {
      const page = shared;
      const styles = await page.evaluate(() => {
        const input = document.createElement('input');
        document.body.append(input);
        const result = {
          body: getComputedStyle(document.body).userSelect,
          input: getComputedStyle(input).userSelect,
          font: getComputedStyle(document.documentElement).fontFamily,
          size: getComputedStyle(document.documentElement).fontSize,
          overflow: getComputedStyle(document.body).overflow,
        };
        input.remove();
        return result;
      });
      expect(styles).toMatchObject({ body: 'none', input: 'text', size: '14px', overflow: 'hidden' });
      expect(styles.font.startsWith('"Mona Sans Variable"')).toBe(true);
    });
  });

  describe('motion', () => {
    const PROBE = `
      const style = document.createElement('style');
      style.className = 'probe-style';
      style.textContent = '@keyframes spin { to { transform: rotate(1turn) } } .probe { animation: spin 2s 3 1s; transition: opacity 3s; }';
      document.head.append(style);
      const probe = document.createElement('div');
      probe.className = 'probe';
      document.body.append(probe);
    `;
    const timings = (page: Page) =>
      page.evaluate(() => {
        const style = getComputedStyle(document.querySelector('.probe') as Element);
        return [style.animationDuration, style.animationIterationCount, style.animationDelay, style.transitionDuration];
      });

    it('runs animations as written by default', async () => {
      const page = shared;
      await page.evaluate(PROBE);
      expect(await timings(page)).toEqual(['2s', '3', '1s', '3s']);
    });

    it('collapses every animation and transition under data-motion=reduced', async () => {
      const page = shared;
      await page.evaluate(PROBE);
      await page.evaluate(() => document.documentElement.setAttribute('data-motion', 'reduced'));
      expect(await timings(page)).toEqual(['0.001s', '1', '0s', '0.001s']);
    });

    it('collapses them when the system asks for reduced motion', async () => {
      const page = shared;
      await page.emulateMedia({ reducedMotion: 'reduce' });
      await page.evaluate(PROBE);
      expect(await timings(page)).toEqual(['0.001s', '1', '0s', '0.001s']);
    });

    it('suppresses transitions while the theme switches', async () => {
      const page = shared;
      await page.evaluate(PROBE);
      await page.evaluate(() => document.documentElement.classList.add('sys-theme-switching'));
      expect((await timings(page))[3]).toBe('0s');
    });
  });
});
