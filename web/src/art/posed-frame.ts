// A sprite drawn in a pose (walking step, arms, eyes, look, lift, crouch, mirror) as raw pixels,
// and as a canvas that a scene copies with one image draw. Both are cached per sprite and pose.
import type { Rgba } from './color';
import { type SpriteCell, type SpriteGrid, cellKey, spriteGrid } from './sprite-grid';

export type ArmPose =
  | 'down'
  | 'swingA'
  | 'swingB'
  | 'up'
  | 'cheerA'
  | 'cheerB'
  | 'waveA'
  | 'waveB'
  | 'typeA'
  | 'typeB'
  | 'carry'
  | 'reach';

type Offset = readonly [x: number, y: number];

/** The offsets of the left arm (A) and the right arm (R) in pixels; negative y is up. */
export const armPoses: Readonly<Record<ArmPose, readonly [left: Offset, right: Offset]>> = {
  down: [[0, 0], [0, 0]],
  swingA: [[0, -1], [0, 0]],
  swingB: [[0, 0], [0, -1]],
  up: [[0, -2], [0, -2]],
  cheerA: [[0, -3], [0, -2]],
  cheerB: [[0, -2], [0, -3]],
  waveA: [[0, 0], [0, -3]],
  waveB: [[0, 0], [1, -2]],
  typeA: [[1, -1], [0, 0]],
  typeB: [[0, 0], [-1, -1]],
  carry: [[0, -2], [0, -2]],
  reach: [[1, -3], [-1, -3]],
};

export interface Pose {
  /** −1 standing, 0 to 3 the walking phases. */
  step: number;
  arms: ArmPose;
  /** "open", "shut", or anything else for no eyes. */
  eyes: string;
  /** Where the eyes look, in pixels on screen. */
  lookX: number;
  lookY: number;
  /** Pixels raised. */
  lift: number;
  /** One pixel lower. */
  crouch: boolean;
  /** Mirrored horizontally. */
  flip: boolean;
}

export const restPose: Readonly<Pose> = {
  step: -1,
  arms: 'down',
  eyes: 'open',
  lookX: 0,
  lookY: 0,
  lift: 0,
  crouch: false,
  flip: false,
};

export interface PosedPixels {
  width: number;
  height: number;
  /** RGBA bytes, row by row. */
  data: Uint8ClampedArray;
}

function poseKey(id: string, pose: Pose): string {
  return [id, pose.step, pose.arms, pose.eyes, pose.lookX, pose.lookY, pose.lift, pose.crouch, pose.flip].join('|');
}

/** The eye offset that keeps every eye on the body: the look, else one of its axes, else none. */
function eyeOffset(grid: SpriteGrid, eyes: readonly SpriteCell[], x: number, y: number): Offset {
  const fits = (dx: number, dy: number) =>
    eyes.every((cell) => {
      const part = grid.grid.get(cellKey(cell.x + dx, cell.y + dy))?.part;
      return part === 'body' || part === 'eye';
    });
  if (fits(x, y)) return [x, y];
  if (fits(x, 0)) return [x, 0];
  if (fits(0, y)) return [0, y];
  return [0, 0];
}

function drawPose(grid: SpriteGrid, pose: Pose): PosedPixels {
  const width = grid.w + 2;
  const height = grid.h + 4;
  const data = new Uint8ClampedArray(width * height * 4);
  const put = (x: number, y: number, [r, g, b, a]: Rgba) => {
    const column = pose.flip ? width - 1 - (x + 1) : x + 1;
    const row = y + 4;
    if (column < 0 || column >= width || row < 0 || row >= height) return;
    const at = (row * width + column) * 4;
    data[at] = r;
    data[at + 1] = g;
    data[at + 2] = b;
    data[at + 3] = a;
  };
  const walkingLift = pose.step === 1 || pose.step === 3 ? 1 : 0;
  const bodyShift = (pose.crouch ? 1 : 0) - pose.lift - walkingLift;
  const legShift = pose.step === 0 ? 1 : pose.step === 2 ? -1 : 0;

  for (const cell of grid.cells) {
    if (cell.part !== 'near' && cell.part !== 'far') continue;
    const x = cell.x + (cell.part === 'near' ? legShift : -legShift);
    put(x, cell.y, cell.color);
    for (let k = 1; k <= -bodyShift; k += 1) put(x, cell.y - k, cell.color);
  }

  const eyes = grid.cells.filter((cell) => cell.part === 'eye');
  const [lookX, lookY] = eyeOffset(grid, eyes, pose.flip ? -pose.lookX : pose.lookX, pose.lookY);

  for (const cell of grid.cells) {
    if (cell.part !== 'body' && cell.part !== 'eye') continue;
    put(cell.x, cell.y + bodyShift, cell.part === 'eye' ? grid.body : cell.color);
  }

  if (pose.eyes === 'open') {
    for (const cell of eyes) put(cell.x + lookX, cell.y + lookY + bodyShift, cell.color);
  } else if (pose.eyes === 'shut') {
    const lowest = Math.max(...eyes.map((cell) => cell.y));
    for (const cell of eyes) if (cell.y === lowest) put(cell.x, cell.y + bodyShift, grid.dark);
  }

  const [left, right] = armPoses[pose.arms] ?? armPoses.down;
  for (const cell of grid.cells) {
    const offset = cell.part === 'arm' ? left : cell.part === 'hand' ? right : null;
    if (offset) put(cell.x + offset[0], cell.y + offset[1] + bodyShift, cell.color);
  }
  return { width, height, data };
}

// Posed pixels and canvases of every sprite and pose asked for, kept for the life of the page.
const pixelCache = new Map<string, PosedPixels>();
const frameCache = new Map<string, HTMLCanvasElement>();

/** The pixels of `id` in `pose`: (w + 2) × (h + 4), a cell at (x, y) written at (x + 1, y + 4). */
export function posedPixels(id: string, pose: Pose): PosedPixels {
  const key = poseKey(id, pose);
  let pixels = pixelCache.get(key);
  if (!pixels) {
    pixels = drawPose(spriteGrid(id), pose);
    pixelCache.set(key, pixels);
  }
  return pixels;
}

/** How many posed canvases have been made so far (each distinct sprite and pose makes one). */
export function posedFrameCount(): number {
  return frameCache.size;
}

/** `id` in `pose` as a canvas of its own size. */
export function posedFrame(id: string, pose: Pose): HTMLCanvasElement {
  const key = poseKey(id, pose);
  const cached = frameCache.get(key);
  if (cached) return cached;
  const pixels = posedPixels(id, pose);
  const canvas = document.createElement('canvas');
  canvas.width = pixels.width;
  canvas.height = pixels.height;
  const context = canvas.getContext('2d');
  if (context && pixels.width > 0 && pixels.height > 0) {
    const image = context.createImageData(pixels.width, pixels.height);
    image.data.set(pixels.data);
    context.putImageData(image, 0, 0);
  }
  frameCache.set(key, canvas);
  return canvas;
}
