// The companion's tuning constants and its stepping tables: walking and running frames.

export const companionTuning = {
  margin: 10,
  walk: 92,
  run: 330,
  accWalk: 650,
  accRun: 1250,
  skidDec: 1100,
  gain: 4.2,
  runFrom: 260,
  startFrom: 6,
  gravity: 2500,
  hopV: 420,
  jumpV: 560,
  trickV: 640,
  near: 92,
  activeMs: 3200,
  sitAfter: 8000,
  lieAfter: 15000,
  sleepAfter: 9000,
  throwMax: 2600,
} as const;

/** Brain ticks per second. */
export const TICKS_PER_SECOND = 12;
export const TICK_MS = 1000 / TICKS_PER_SECOND;

type Step = readonly [near: readonly [number, number], far: readonly [number, number], by: number, backUp: boolean, frontUp: boolean];

/** Eight walking frames: legs, body height and which arm is raised. */
export const WALK_FRAMES: readonly Step[] = [
  [[1, 0], [-1, 0], 0, true, false],
  [[1, 0], [-1, 0], 1, true, false],
  [[0, 0], [0, -1], 0, false, false],
  [[-1, 0], [1, -1], -1, false, true],
  [[-1, 0], [1, 0], 0, false, true],
  [[-1, 0], [1, 0], 1, false, true],
  [[0, -1], [0, 0], 0, false, false],
  [[1, -1], [-1, 0], -1, true, false],
];

/** Four running frames: legs and body height; both arms are up one. */
export const RUN_FRAMES: readonly (readonly [readonly [number, number], readonly [number, number], number])[] = [
  [[2, 0], [-2, -1], 0],
  [[1, -1], [-1, -1], -2],
  [[-2, -1], [2, 0], 0],
  [[-1, -1], [1, -1], -2],
];
