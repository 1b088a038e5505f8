// The bubble headline's dots: sampled on a grid where the letters are, scattered below their
// homes, pulled home by a damped spring and pushed away by a moving pointer.
import { describe, expect, it } from 'vitest';
import { type Dot, gridStep, sampleDots, scatterDots, stepDots } from '../../../src/art/bubbles/dots';
import { stretchKeyword, type TextRaster } from '../../../src/art/bubbles/text-raster';

/** A raster of `width` × `height` with the given pixels opaque (alpha 255) and one half-covered. */
function raster(width: number, height: number, opaque: readonly [number, number][], size = 52): TextRaster {
  const data = new Uint8ClampedArray(width * height * 4);
  for (const [x, y] of opaque) data[(y * width + x) * 4 + 3] = 255;
  return { width, height, data, size };
}

describe('sampleDots', () => {
  it('samples every s pixels from s ÷ 2 and keeps the samples with alpha of at least 128', () => {
    // Size 52 gives a step of 4: samples at 2, 6, 10, …
    const image = raster(12, 8, [[2, 2], [6, 2], [10, 6], [3, 3]]);
    image.data[(6 * 12 + 2) * 4 + 3] = 127;
    const dots = sampleDots(image, 100, 50);
    expect(dots.map((dot) => [dot.homeX, dot.homeY])).toEqual([[102, 52], [106, 52], [110, 56]]);
    const [first] = dots;
    expect(first?.radius).toBeCloseTo(0.47 * 4 * (0.84 + ((7 * 2 + 13 * 2) % 9) / 9 * 0.24), 10);
    expect(first?.tone).toBe(Math.floor((((31 * 2 + 17 * 2) % 97) / 97) * 4));
    expect(first?.delay).toBeCloseTo((2 / 12) * 520 + ((13 * 2 + 7 * 2) % 11) * 18, 10);
  });

  it.each([
    [26, 4],
    [52, 4],
    [65, 5],
    [96, 7],
  ])('uses a grid step of %s px text: %s', (size, step) => {
    expect(gridStep(size)).toBe(step);
  });

  it('keeps the offset and velocity of the dot with the same index on a relayout', () => {
    const image = raster(12, 8, [[2, 2], [6, 2]]);
    const before = sampleDots(image, 0, 0);
    const moved = before[1] as Dot;
    moved.x += 5;
    moved.vy = -2;
    const after = sampleDots(image, 40, 10, before);
    expect(after[1]).toMatchObject({ homeX: 46, homeY: 12, x: 51, y: 12, vy: -2 });
    expect(after[0]).toMatchObject({ x: 42, y: 12, vx: 0, vy: 0 });
  });
});

describe('the dots in motion', () => {
  const dot = (over: Partial<Dot> = {}): Dot => ({ homeX: 100, homeY: 100, x: 100, y: 100, vx: 0, vy: 0, radius: 2, tone: 0, delay: 0, ...over });

  it('scatters each dot below its home, at rest', () => {
    const dots = [dot({ homeX: 10, homeY: 20, vx: 3 })];
    scatterDots(dots, 48);
    expect(dots[0]).toMatchObject({ x: 10 + (((10 * 17) % 41) - 20), y: 20 + 1.6 * 48 + ((20 * 13) % 29), vx: 0, vy: 0 });
  });

  it('pulls a displaced dot home and settles it there', () => {
    const dots = [dot({ y: 180 })];
    for (let frame = 0; frame < 200; frame += 1) stepDots(dots, 1000, 1, null, frame * 16, 48);
    expect(dots[0]?.y).toBeCloseTo(100, 1);
    expect(Math.abs(dots[0]?.vy ?? 1)).toBeLessThan(0.01);
  });

  it('leaves a dot alone until its delay has passed', () => {
    const dots = [dot({ y: 180, delay: 400 })];
    stepDots(dots, 399, 1, null, 0, 48);
    expect(dots[0]?.y).toBe(180);
    stepDots(dots, 400, 1, null, 0, 48);
    expect(dots[0]?.y).toBeLessThan(180);
  });

  it('pushes dots away from a pointer that moved recently, and only within its reach', () => {
    const near = dot({ x: 110, homeX: 110 });
    const far = dot({ x: 300, homeX: 300 });
    const pointer = { x: 100, y: 100, vx: 0, vy: 0, movedAt: 1000 };
    stepDots([near, far], 5000, 1, pointer, 1500, 48);
    expect(near.x).toBeGreaterThan(110);
    expect(far.x).toBe(300);
    const stale = dot({ x: 110, homeX: 110 });
    stepDots([stale], 5000, 1, { ...pointer }, 2300, 48);
    expect(stale.x).toBe(110);
  });

  it('lets the pointer\'s velocity die down by 0.8 per frame', () => {
    const pointer = { x: 0, y: 0, vx: 10, vy: -5, movedAt: 0 };
    stepDots([], 0, 1, pointer, 0, 48);
    expect([pointer.vx, pointer.vy]).toEqual([8, -4]);
  });
});

describe('stretchKeyword', () => {
  it.each([
    ['100%', 'normal'],
    ['112.5%', 'semi-expanded'],
    ['125%', 'expanded'],
    ['150%', 'extra-expanded'],
    ['expanded', 'expanded'],
    ['87.5%', 'normal'],
    ['', 'normal'],
  ])('reads a computed width of %j as %s', (stretch, keyword) => {
    expect(stretchKeyword(stretch)).toBe(keyword);
  });
});
