// The parts of the scene that only change with the layout or the theme, painted once into
// canvases of their own: the sky's colours, the floor with its furniture, and the skyline.
import type { Rgba } from '../color';
import { propCanvas } from '../pixel-prop';
import type { SceneColorName, ScenePalette } from './palette';
import { ScenePainter } from './scene-painter';
import type { SceneGeometry } from './world-state';
import type { Building } from './scene-layout';

export const SKYLINE_HEIGHT = 30;

const LEAVES: readonly (readonly [number, number])[] = [
  [3, -7],
  [2, -8],
  [4, -9],
  [1, -10],
  [5, -10],
  [3, -11],
  [0, -12],
  [6, -12],
  [3, -13],
];

function propColors(palette: ScenePalette, letters: Readonly<Record<string, SceneColorName>>): Record<string, Rgba> {
  const colors: Record<string, Rgba> = {};
  for (const [letter, name] of Object.entries(letters)) colors[letter] = palette[name];
  return colors;
}

function newCanvas(width: number, height: number): HTMLCanvasElement {
  const canvas = document.createElement('canvas');
  canvas.width = Math.max(1, width);
  canvas.height = Math.max(1, height);
  return canvas;
}

/**
 * A 2D context kept in memory: every frame copies these canvases into one that is read back, and
 * an engine that keeps a large canvas on the graphics card would read each one back each frame.
 */
export function memoryContext(canvas: HTMLCanvasElement): CanvasRenderingContext2D | null {
  return canvas.getContext('2d', { willReadFrequently: true });
}

/** The floor, rack, shelf, desk with terminal and mug, bean bag, landing pad and plant. */
export function paintBackground(geometry: SceneGeometry, palette: ScenePalette): HTMLCanvasElement {
  const { w, h, f, anchors } = geometry;
  const { rack, shelf, desk, bag, pad, plant } = anchors;
  const canvas = newCanvas(w, h);
  const context = memoryContext(canvas);
  if (!context) return canvas;
  const paint = new ScenePainter(context, palette);

  paint.rect('floor', 0, f, w, h - f);
  paint.rect('edge', 0, f, w, 2);
  paint.rect('shade', 0, f + 2, w, 1);
  for (let y = f + 5, k = 0; y < h; y += 5, k += 1) {
    paint.rect('floor-2', 0, y, w, 1);
    for (let x = (k % 2) * 9; x < w; x += 18) paint.rect('floor-2', x, y - 4, 1, 4);
  }

  const server = propCanvas('server', propColors(palette, { K: 'ink', L: 'light', G: 'led', A: 'led', R: 'led-alert' }));
  paint.image(server, rack, f - 13);
  paint.image(server, rack, f - 26);
  paint.rect('ink', rack + 3, f - 27, 10, 1);
  paint.rect('ink', rack + 11, f - 32, 1, 5);

  paint.rect('wood', shelf, f - 22, 1, 22);
  paint.rect('wood', shelf + 25, f - 22, 1, 22);
  paint.rect('wood', shelf, f - 12, 26, 2);
  paint.rect('wood', shelf, f - 23, 26, 2);
  paint.rect('shade', shelf, f - 10, 26, 1);
  paint.rect('shade', shelf, f - 21, 26, 1);

  paint.rect('wood', desk, f - 10, 26, 2);
  paint.rect('shade', desk, f - 8, 26, 1);
  paint.rect('wood', desk + 2, f - 8, 2, 8);
  paint.rect('wood', desk + 22, f - 8, 2, 8);
  const terminal = propCanvas('terminal', propColors(palette, { K: 'ink', L: 'light', A: 'code', B: 'screen', W: 'paper' }));
  paint.image(terminal, desk + 2, f - 22);
  const mug = propCanvas('mug', propColors(palette, { K: 'ink', W: 'paper', A: 'box', L: 'light' }));
  context.drawImage(mug, 0, 3, 16, 11, desk + 17, f - 19, 16, 11);

  paint.rect('bag', bag + 2, f - 7, 18, 7);
  paint.rect('bag', bag + 4, f - 9, 14, 2);
  paint.rect('bag', bag + 1, f - 4, 20, 4);
  paint.rect('bag-2', bag + 5, f - 8, 4, 1);

  paint.rect('ink', pad - 8, f - 1, 17, 1);
  paint.rect('tape', pad - 7, f - 2, 15, 1);

  paint.rect('pot', plant, f - 5, 7, 5);
  paint.rect('pot', plant - 1, f - 6, 9, 1);
  for (const [dx, dy] of LEAVES) paint.rect('leaf', plant + dx, f + dy, 1, 1);
  return canvas;
}

/** The sky above the floor: its colour, the lighter band above the horizon and the dither on it. */
export function paintSky(geometry: SceneGeometry, palette: ScenePalette): HTMLCanvasElement {
  const { w, h, f } = geometry;
  const canvas = newCanvas(w, h);
  const context = memoryContext(canvas);
  if (!context) return canvas;
  const paint = new ScenePainter(context, palette);
  paint.rect('sky', 0, 0, w, h);
  paint.rect('sky-2', 0, f - 40, w, 40);
  const offset = (((f - 40) % 2) + 2) % 2;
  for (let x = 0; x < w; x += 2) paint.rect('sky-2', x + offset, f - 41, 1, 1);
  for (let x = 1; x < w; x += 4) paint.rect('sky-2', x, f - 43, 1, 1);
  return canvas;
}

/** The far buildings on a (w + 8) × 30 canvas; their lit windows are drawn with each frame. */
export function paintSkyline(w: number, skyline: readonly Building[], palette: ScenePalette): HTMLCanvasElement {
  const canvas = newCanvas(w + 8, SKYLINE_HEIGHT);
  const context = memoryContext(canvas);
  if (!context) return canvas;
  const paint = new ScenePainter(context, palette);
  for (const building of skyline) {
    paint.rect('far', building.x + 4, SKYLINE_HEIGHT - building.height, building.width, building.height);
  }
  return canvas;
}
