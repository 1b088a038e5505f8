// The parts of the scene that are laid out once per size: clouds, stars and the skyline, drawn
// from a generator seeded 7 each time, so the same window always shows the same sky.
import { randomBetween, seededRandom } from '../random';

export interface Cloud {
  x: number;
  y: number;
  width: number;
  /** Pixels per second. */
  speed: number;
  shape: readonly [number, number, number, number];
}

export interface Star {
  x: number;
  y: number;
  big: boolean;
  /** Twinkle period and phase in milliseconds. */
  period: number;
  phase: number;
}

export interface Building {
  x: number;
  width: number;
  height: number;
  windows: readonly (readonly [wx: number, wy: number])[];
}

export interface SceneLayout {
  clouds: Cloud[];
  stars: readonly Star[];
  skyline: readonly Building[];
}

const LAYOUT_SEED = 7;

export function generateLayout(w: number, h: number, f: number): SceneLayout {
  const random = seededRandom(LAYOUT_SEED);
  const clouds: Cloud[] = [];
  for (let i = 0; i < 5; i += 1) {
    const x = Math.round(random() * w);
    const y = Math.round(h * (0.07 + i * 0.075) + random() * 6);
    const width = Math.round(randomBetween(random, 14, 28));
    const speed = randomBetween(random, 0.9, 2.4);
    const shape = [0, 0, 0, 0].map(() => Math.round(random() * 3)) as unknown as Cloud['shape'];
    clouds.push({ x, y, width, speed, shape });
  }
  const stars: Star[] = [];
  const starCount = Math.round((w * h) / 1300);
  for (let i = 0; i < starCount; i += 1) {
    const x = Math.round(random() * w);
    const y = Math.round(random() * (f - 34));
    const big = random() < 0.1;
    const period = randomBetween(random, 1600, 4200);
    const phase = random() * 4000;
    stars.push({ x, y, big, period, phase });
  }
  const skyline: Building[] = [];
  for (let x = -4; x < w + 8; ) {
    const width = Math.round(randomBetween(random, 8, 18));
    const height = Math.round(randomBetween(random, 6, 22));
    const windows: (readonly [number, number])[] = [];
    for (let wy = 3; wy < height - 2; wy += 3) {
      for (let wx = 2; wx < width - 2; wx += 3) if (random() < 0.32) windows.push([wx, wy]);
    }
    skyline.push({ x, width, height, windows });
    x += width + Math.round(randomBetween(random, 0, 4));
  }
  return { clouds, stars, skyline };
}
