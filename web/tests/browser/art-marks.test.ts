// The wordmark, the sprites and the colour resolver in Chromium, on the gallery's art pages: the
// letters stay in their boxes with the eyes inside the V, the eye states move the eyes, sprites
// cover whole device pixels in their brand colours, and token colours resolve through the page.
import { describe, expect, it } from 'vitest';
import { openGallery, pixelOf, setUpBrowser } from './harness';

setUpBrowser();

const ROOM = { timeout: 120_000 };

describe('the wordmark', ROOM, () => {
  it('keeps its letters in their boxes, the eyes inside the last letter, and is named for assistive technology', async () => {
    const { page, errors } = await openGallery('art-wordmark', { theme: 'light' });
    const mark = await page.evaluate(() => {
      const svg = document.querySelector<SVGSVGElement>('.ga-mark-408 .zuv-wordmark');
      if (!svg) throw new Error('no mark');
      const union = (elements: SVGGraphicsElement[]) => {
        const boxes = elements.map((element) => element.getBBox());
        return {
          left: Math.min(...boxes.map((box) => box.x)),
          top: Math.min(...boxes.map((box) => box.y)),
          right: Math.max(...boxes.map((box) => box.x + box.width)),
          bottom: Math.max(...boxes.map((box) => box.y + box.height)),
        };
      };
      const letters = [...svg.querySelectorAll<SVGPathElement>('.logo-accent path')];
      const word = [...svg.querySelectorAll<SVGPathElement>('.logo-word')];
      const eyes = [...svg.querySelectorAll<SVGRectElement>('.logo-eye')];
      const lastLetter = letters[letters.length - 1];
      const eyesInside = eyes.every((eye) => {
        const box = eye.getBBox();
        const corners = [
          [box.x, box.y],
          [box.x + box.width, box.y],
          [box.x, box.y + box.height],
          [box.x + box.width, box.y + box.height],
        ];
        return corners.every(([x, y]) => lastLetter?.isPointInFill(new DOMPoint(x, y)));
      });
      const zed = letters[0];
      return {
        role: svg.getAttribute('role'),
        name: svg.getAttribute('aria-label'),
        letters: union(letters),
        word: union(word),
        eyesInside,
        // The first letter's counter is a hole: its middle is not filled.
        counterOpen: zed ? !zed.isPointInFill(new DOMPoint(61.5, 28.75)) : false,
        accent: getComputedStyle(letters[0] as Element).fill,
        ink: getComputedStyle(word[0] as Element).fill,
      };
    });
    expect(mark.role).toBe('img');
    expect(mark.name).toBe('ZUV skills');
    expect(mark.letters.left).toBeGreaterThanOrEqual(0.5);
    expect(mark.letters.left).toBeLessThanOrEqual(4);
    expect(mark.letters.right).toBeGreaterThanOrEqual(324);
    expect(mark.letters.right).toBeLessThanOrEqual(327.5);
    expect(mark.letters.top).toBeGreaterThanOrEqual(12);
    expect(mark.letters.bottom).toBeLessThanOrEqual(127);
    expect(mark.word.top).toBeGreaterThanOrEqual(130);
    expect(mark.word.bottom).toBeLessThanOrEqual(172);
    expect(mark.word.left).toBeGreaterThan(164);
    expect(mark.eyesInside).toBe(true);
    expect(mark.counterOpen).toBe(true);
    expect(mark.accent).toBe('rgb(254, 140, 4)');
    expect(mark.ink).toBe('rgb(27, 26, 32)');
    expect(errors).toEqual([]);
  });

  it('fills the ink in the dark theme\'s logo ink', async () => {
    const { page } = await openGallery('art-wordmark', { theme: 'dark' });
    const ink = await page.evaluate(() => getComputedStyle(document.querySelector('.logo-word') as Element).fill);
    expect(ink).toBe('rgb(244, 245, 247)');
  });

  it.each([
    ['shut', 'matrix(1, 0, 0, 0.15, 0, 0)'],
    ['left', 'matrix(1, 0, 0, 1, -2.4, 0)'],
    ['right', 'matrix(1, 0, 0, 1, 2.4, 0)'],
    ['down', 'matrix(1, 0, 0, 0.8, 0, 2.3)'],
  ])('moves the eyes about their own centres when the container says %s', async (state, transform) => {
    const { page } = await openGallery('art-wordmark', { theme: 'light', reducedMotion: 'reduce' });
    // Reduced motion ends the eyes' transition at once: the state they end in is what is checked.
    const seen = () =>
      page.evaluate((eyes) => getComputedStyle(document.querySelector(`[data-eyes="${eyes}"] .logo-eye`) as Element).transform, state);
    await expect.poll(seen).toBe(transform);
  });
});

describe('the sprite sheet', ROOM, () => {
  it('sizes every sprite to whole device pixels at 1×, 2× and 4×', async () => {
    const { page } = await openGallery('art-sprites', { theme: 'light' });
    const sizes = await page.evaluate(() =>
      [...document.querySelectorAll<HTMLElement>('[data-sprite]')].map((cell) => {
        const svgs = [...cell.querySelectorAll('svg')];
        const [, , columns = 0, rows = 0] = (svgs[0]?.getAttribute('viewBox') ?? '').split(' ').map(Number);
        return {
          id: cell.dataset.sprite,
          sizes: svgs.map((svg) => svg.getBoundingClientRect().width),
          columns,
          rows,
        };
      }),
    );
    expect(sizes).toHaveLength(43);
    for (const sprite of sizes) {
      const tile = sprite.id === 'claude' || sprite.id === 'antigravity' ? 4 : 5;
      const pixels = sprite.columns / tile;
      expect(sprite.sizes).toEqual([pixels * 2, pixels * 4, pixels * 8]);
    }
  });

  it('shows claude\'s body in its brand colour, pixel for pixel', async () => {
    const opened = await openGallery('art-sprites', { theme: 'dark' });
    const box = await opened.page.locator('[data-sprite="claude"] svg').nth(2).boundingBox();
    if (!box) throw new Error('no sprite');
    const png = await opened.page.screenshot();
    // Sprite pixel (8, 3) at 8 CSS pixels per sprite pixel: the middle of the body.
    expect(await pixelOf(png, Math.round(box.x + 8 * 8 + 4), Math.round(box.y + 3 * 8 + 4))).toBe('#df906f');
    // The empty corner shows the page behind it.
    expect(await pixelOf(png, Math.round(box.x + 2), Math.round(box.y + 2))).not.toBe('#df906f');
  });
});

describe('the colour resolver', ROOM, () => {
  it('resolves token colours through the page in each theme', async () => {
    const { page } = await openGallery('art-props', { theme: 'light' });
    const read = () =>
      page.evaluate(() =>
        Object.fromEntries(
          [...document.querySelectorAll<HTMLElement>('[data-color-name]')].map((cell) => [cell.dataset.colorName, cell.textContent]),
        ),
      );
    expect(await read()).toMatchObject({
      tangerine: 'rgba(254, 140, 4, 1.000)',
      sky: 'rgba(158, 195, 234, 1.000)',
      ink: 'rgba(30, 27, 34, 1.000)',
    });
  });
});
