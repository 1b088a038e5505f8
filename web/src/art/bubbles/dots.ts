// The bubbles of a headline: dots sampled on a grid where the rasterised letters are, their
// scattered start, and the spring that pulls each dot home and pushes it away from the pointer.
import type { TextRaster } from './text-raster';

export interface Dot {
  homeX: number;
  homeY: number;
  x: number;
  y: number;
  vx: number;
  vy: number;
  /** CSS pixels. */
  radius: number;
  /** 0 to 3. */
  tone: number;
  /** Milliseconds after the start before the dot moves and shows. */
  delay: number;
}

export interface Pointer {
  x: number;
  y: number;
  /** The last move's delta, decaying every frame. */
  vx: number;
  vy: number;
  movedAt: number;
}

/** The grid step of the samples for a font size. */
export function gridStep(size: number): number {
  return Math.max(4, Math.round(size / 13));
}

/**
 * One dot per grid sample with an alpha of at least 128, at home on the element's viewport
 * position (`left`, `top`) plus the sample. `previous` dots lend their offset and velocity to the
 * dots with the same index.
 */
export function sampleDots(raster: TextRaster, left: number, top: number, previous: readonly Dot[] = []): Dot[] {
  const step = gridStep(raster.size);
  const dots: Dot[] = [];
  for (let y = Math.floor(step / 2); y < raster.height; y += step) {
    for (let x = Math.floor(step / 2); x < raster.width; x += step) {
      if ((raster.data[(y * raster.width + x) * 4 + 3] ?? 0) < 128) continue;
      const homeX = left + x;
      const homeY = top + y;
      const before = previous[dots.length];
      dots.push({
        homeX,
        homeY,
        x: before ? homeX + (before.x - before.homeX) : homeX,
        y: before ? homeY + (before.y - before.homeY) : homeY,
        vx: before?.vx ?? 0,
        vy: before?.vy ?? 0,
        radius: 0.47 * step * (0.84 + (((7 * x + 13 * y) % 9) / 9) * 0.24),
        tone: Math.floor((((31 * x + 17 * y) % 97) / 97) * 4),
        delay: (x / raster.width) * 520 + ((13 * x + 7 * y) % 11) * 18,
      });
    }
  }
  return dots;
}

/** Puts every dot below its home, at rest, to fly in from there. */
export function scatterDots(dots: Dot[], size: number): void {
  for (const dot of dots) {
    dot.x = dot.homeX + (((dot.homeX * 17) % 41) - 20);
    dot.y = dot.homeY + 1.6 * size + ((dot.homeY * 13) % 29);
    dot.vx = 0;
    dot.vy = 0;
  }
}

const POINTER_MEMORY_MS = 1200;

/** One spring step of `u` frames for every dot past its delay at `elapsed` ms after the start. */
export function stepDots(dots: Dot[], elapsed: number, u: number, pointer: Pointer | null, now: number, size: number): void {
  const reach = Math.max(80, 1.5 * size);
  const pointerLive = pointer !== null && now - pointer.movedAt <= POINTER_MEMORY_MS;
  const damping = 0.86 ** u;
  for (const dot of dots) {
    if (elapsed < dot.delay) continue;
    let fx = 0.06 * (dot.homeX - dot.x);
    let fy = 0.06 * (dot.homeY - dot.y);
    if (pointerLive && pointer) {
      const dx = dot.x - pointer.x;
      const dy = dot.y - pointer.y;
      const distance = Math.hypot(dx, dy);
      if (distance < reach && distance > 0.01) {
        const k = (1 - distance / reach) ** 2;
        fx += (dx / distance) * k * 7 + pointer.vx * k * 0.18;
        fy += (dy / distance) * k * 7 + pointer.vy * k * 0.18;
      }
    }
    dot.vx = (dot.vx + fx * u) * damping;
    dot.vy = (dot.vy + fy * u) * damping;
    dot.x += dot.vx * u;
    dot.y += dot.vy * u;
  }
  if (pointer) {
    pointer.vx *= 0.8;
    pointer.vy *= 0.8;
  }
}

/** Closer to home than this, and slower, a dot is at rest: its movement no longer shows. */
const REST = 0.02;

/**
 * Puts every dot that has come to rest exactly on its home; answers whether all of them are
 * there (and past their delay), so that nothing moves until something pushes them again.
 */
export function settleDots(dots: Dot[], elapsed: number): boolean {
  let resting = true;
  for (const dot of dots) {
    if (elapsed < dot.delay) {
      resting = false;
      continue;
    }
    if (Math.abs(dot.vx) < REST && Math.abs(dot.vy) < REST && Math.abs(dot.x - dot.homeX) < REST && Math.abs(dot.y - dot.homeY) < REST) {
      dot.x = dot.homeX;
      dot.y = dot.homeY;
      dot.vx = 0;
      dot.vy = 0;
    } else {
      resting = false;
    }
  }
  return resting;
}
