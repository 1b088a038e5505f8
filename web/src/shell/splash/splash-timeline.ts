// The splash's timeline: when each part of the animation happens, in milliseconds since the
// first animation frame, and the small time rules that the scene and the still version share.

export const SPLASH_TIMES = {
  rainStart: 120,
  rainSpread: 460,
  fall: 420,
  resolve: 1180,
  resolveLength: 180,
  eyesOpen: 1320,
  lookLeft: 1560,
  lookRight: 1880,
  lookHome: 2220,
  blink: 2420,
  blinkLength: 140,
  crewStart: 1380,
  crewArrive: 2240,
  trackStart: 1200,
  trackFadeIn: 120,
  trackEnd: 2520,
  hold: 2640,
  cap: 8000,
} as const;

/** The animated splash is removed this long after set-up, whatever happens. */
export const SAFETY_MS = 9500;
/** The still splash leaves this long after it mounted when the frame is ready. */
export const STILL_READY_MS = 900;
/** The still splash fades out over this long. */
export const STILL_FADE_MS = 240;
/** The foreground fades out over this long once the exit starts. */
export const FOREGROUND_FADE_MS = 200;
/** Seed of the splash's random numbers, so every run looks the same for one window size. */
export const SPLASH_SEED = 328172;

export type SplashPhase = 'in' | 'out' | 'gone';
export type SplashEyes = 'shut' | 'open' | 'left' | 'right' | 'down';
export type SplashStage = 'rain' | 'crisp';

/** Whether the exit may start at `elapsed`. */
export function mayLeave(elapsed: number, ready: boolean): boolean {
  return elapsed >= SPLASH_TIMES.hold && (ready || elapsed >= SPLASH_TIMES.cap);
}

/** The wordmark's eyes at `t`. */
export function eyesAt(t: number): SplashEyes {
  const T = SPLASH_TIMES;
  if (t < T.eyesOpen) return 'shut';
  if (t < T.lookLeft) return 'open';
  if (t < T.lookRight) return 'left';
  if (t < T.lookHome) return 'right';
  if (t < T.blink) return 'down';
  if (t < T.blink + T.blinkLength) return 'shut';
  return 'open';
}

export function stageAt(t: number): SplashStage {
  return t >= SPLASH_TIMES.resolve ? 'crisp' : 'rain';
}

export function easeOutCubic(p: number): number {
  const q = 1 - Math.min(1, Math.max(0, p));
  return 1 - q * q * q;
}

/** The still splash's exit time after mounting. */
export function stillExitAt(ready: boolean): number {
  return ready ? STILL_READY_MS : SPLASH_TIMES.cap;
}
