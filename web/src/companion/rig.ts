// The companion's puppet: an agent sprite turned once into separate parts (body, legs, arms, eye
// groups, an optional mouth and blush) at double resolution, and every pose rasterized from those
// parts into a reused buffer of palette indices. Pure functions over the sprite data.
import { spriteColors } from '../art';
import type { MouthShape, PuppetPose } from './puppet-pose';

/** Pixels as flat x, y pairs. */
type Pixels = number[];

export interface EyeGroup {
  px: Pixels;
  x0: number;
  y0: number;
  x1: number;
  y1: number;
}

export interface PuppetRig {
  id: string;
  cols: number;
  rows: number;
  W: number;
  H: number;
  ax: number;
  ay: number;
  legTop: number;
  legH: number;
  /** cols × rows palette indices of everything but legs and arms; eyes painted as the body. */
  body: Uint8Array;
  legs: [Pixels, Pixels];
  arms: [Pixels, Pixels];
  eyes: EyeGroup[];
  eyeTop: number;
  eyeBottom: number;
  legColor: number;
  armColor: [number, number];
  eyeColor: number;
  blushColor: number;
  mouth: { x: number; y: number } | null;
  blush: Pixels | null;
  squashRows: number[];
  widthCols: number[];
  armLift: number;
  palette: string[];
}

/** Figures whose drawing must keep its side when they face left. */
export const NO_MIRROR: ReadonlySet<string> = new Set(['codex', 'kimi', 'mimo', 'zed', 'qoder', 'pi', 'junie']);

const DEFAULT_BLUSH = 'oklch(72% 0.16 15)';
const FREE_SIDE = 6;
const FREE_TOP = 8;
const FREE_BOTTOM = 3;
const NOT_BODY_PAINT = new Set(['.', 'E', 'L', 'M', 'A', 'R']);

function cropRows(rows: readonly string[]): string[] {
  const kept = rows.filter((row) => /[^.]/.test(row));
  const width = Math.max(0, ...kept.map((row) => row.length));
  const padded = kept.map((row) => row.padEnd(width, '.'));
  let left = width;
  let right = -1;
  for (const row of padded) {
    for (let x = 0; x < row.length; x += 1) {
      if (row[x] === '.') continue;
      left = Math.min(left, x);
      right = Math.max(right, x);
    }
  }
  return right < left ? [] : padded.map((row) => row.slice(left, right + 1));
}

/** Orders `items` by their distance from `middle`, the lower first on a tie. */
function byDistance(items: number[], middle: (item: number) => number): number[] {
  return items
    .map((item, at) => ({ item, at, distance: Math.abs(middle(item)) }))
    .sort((a, b) => a.distance - b.distance || a.at - b.at)
    .map((entry) => entry.item);
}

function rowsAround(from: number, to: number, skip: ReadonlySet<number>): number[] {
  const rows: number[] = [];
  for (let row = from; row <= to; row += 1) if (!skip.has(row)) rows.push(row);
  const middle = (from + to) / 2;
  return byDistance(rows, (row) => row - middle);
}

/**
 * Builds the rig of `id` from its sprite rows (one letter per cell, "." empty), the colour of
 * each letter, how many pixel rows a sprite row takes, and the blush colour.
 */
export function buildRig(
  id: string,
  spriteRows: readonly string[],
  colors: Readonly<Record<string, string>>,
  rowScale = 1,
  blushColor = DEFAULT_BLUSH,
): PuppetRig {
  const grid = cropRows(spriteRows);
  const cw = 2;
  const ch = 2 * rowScale;
  const cellsWide = grid[0]?.length ?? 0;
  const cols = cellsWide * cw;
  const rows = grid.length * ch;
  const palette = [''];
  const indexOf = new Map<string, number>();
  const colourOf = (letter: string) => colors[letter] ?? colors.B ?? '#888';
  const entry = (key: string, colour: string) => {
    let index = indexOf.get(key);
    if (index === undefined) {
      index = palette.length;
      palette.push(colour);
      indexOf.set(key, index);
    }
    return index;
  };
  const letterIndex = (letter: string) => entry(letter, colourOf(letter));

  const legRow = grid.findIndex((row) => /[LM]/.test(row));
  const legTop = legRow < 0 ? rows : legRow * ch;
  const body = new Uint8Array(cols * rows);
  const legs: [Pixels, Pixels] = [[], []];
  const arms: [Pixels, Pixels] = [[], []];
  let legColor = -1;
  const armColor: [number, number] = [-1, -1];
  const eyeCells: [number, number][] = [];
  const cellPixels = (cx: number, cy: number, into: Pixels) => {
    for (let y = cy * ch; y < (cy + 1) * ch; y += 1) for (let x = cx * cw; x < (cx + 1) * cw; x += 1) into.push(x, y);
  };
  const paint = (cx: number, cy: number, index: number) => {
    for (let y = cy * ch; y < (cy + 1) * ch; y += 1) for (let x = cx * cw; x < (cx + 1) * cw; x += 1) body[y * cols + x] = index;
  };
  const letterAt = (cx: number, cy: number) => grid[cy]?.[cx] ?? '.';

  grid.forEach((row, cy) => {
    [...row].forEach((letter, cx) => {
      if (letter === '.') return;
      if (letter === 'L' || letter === 'M') {
        cellPixels(cx, cy, legs[letter === 'L' ? 0 : 1]);
        legColor = letterIndex(letter);
      } else if (letter === 'A' || letter === 'R') {
        const side = letter === 'A' ? 0 : 1;
        cellPixels(cx, cy, arms[side]);
        armColor[side] = letterIndex(letter);
      } else if (letter === 'E') {
        eyeCells.push([cx, cy]);
        const counts = new Map<string, number>();
        for (let dy = -1; dy <= 1; dy += 1) {
          for (let dx = -1; dx <= 1; dx += 1) {
            const near = letterAt(cx + dx, cy + dy);
            if ((dx !== 0 || dy !== 0) && !NOT_BODY_PAINT.has(near)) counts.set(near, (counts.get(near) ?? 0) + 1);
          }
        }
        let best = 'B';
        let most = 0;
        for (const [near, count] of counts) {
          if (count > most) {
            best = near;
            most = count;
          }
        }
        paint(cx, cy, letterIndex(best));
      } else {
        paint(cx, cy, letterIndex(letter));
      }
    });
  });
  if (legColor < 0) legColor = letterIndex('B');
  if (armColor[0] < 0) armColor[0] = letterIndex('B');
  if (armColor[1] < 0) armColor[1] = letterIndex('B');
  const eyeColor = entry('E', colors.E ?? '#111');
  const blushIndex = entry('blush', blushColor);

  const eyes = eyeGroups(eyeCells, cw, ch);
  const eyePixel = new Uint8Array(cols * rows);
  for (const group of eyes) for (let at = 0; at < group.px.length; at += 2) eyePixel[(group.px[at + 1] ?? 0) * cols + (group.px[at] ?? 0)] = 1;
  const eyeTop = eyes.length ? Math.min(...eyes.map((group) => group.y0)) : Math.floor(rows / 3);
  const eyeBottom = eyes.length ? Math.max(...eyes.map((group) => group.y1)) : Math.floor(rows / 3);
  const isBody = (x: number, y: number) =>
    x >= 0 && x < cols && y >= 0 && y < legTop && body[y * cols + x] !== 0 && eyePixel[y * cols + x] === 0;

  let mouth: { x: number; y: number } | null = null;
  let blush: Pixels | null = null;
  const [first, second] = eyes;
  if (
    eyes.length === 2 &&
    first &&
    second &&
    first.x1 - first.x0 === second.x1 - second.x0 &&
    first.y0 === second.y0 &&
    first.y1 === second.y1 &&
    second.x0 - first.x1 >= 5
  ) {
    const mx = Math.round((first.x1 + second.x0 + 1) / 2) - 2;
    const mouthColour = body[eyeBottom * cols + first.x1 + 1];
    for (const my of [eyeBottom + 2, eyeBottom + 1]) {
      let fits = true;
      for (let x = mx; x < mx + 4; x += 1) {
        if (!isBody(x, my) || !isBody(x, my + 1) || body[my * cols + x] !== mouthColour) fits = false;
      }
      if (fits) {
        mouth = { x: mx, y: my };
        break;
      }
    }
    const cheeks = [first.x0 - 2, first.x0 - 1, second.x1 + 1, second.x1 + 2];
    if (cheeks.every((x) => isBody(x, eyeBottom + 1))) blush = cheeks.flatMap((x) => [x, eyeBottom + 1]);
  }

  const mouthRows = new Set(mouth ? [mouth.y, mouth.y + 1] : []);
  const squashRows = [...rowsAround(eyeBottom + 1, legTop - 2, mouthRows), ...rowsAround(1, eyeTop - 1, mouthRows)];

  const centre = cols / 2;
  const free: number[] = [];
  for (let x = 0; x < cols; x += 1) {
    let holdsEye = false;
    for (let y = 0; y < rows; y += 1) if (eyePixel[y * cols + x]) holdsEye = true;
    if (!holdsEye) free.push(x);
  }
  const ordered = byDistance(free, (x) => x + 0.5 - centre);
  const inner = ordered.filter((x) => Math.abs(x + 0.5 - centre) <= cols / 4);
  const underMouth = (x: number) => mouth !== null && x >= mouth.x && x < mouth.x + 4;
  const widthCols = [
    ...inner.filter((x) => !underMouth(x)),
    ...inner.filter(underMouth),
    ...ordered.filter((x) => Math.abs(x + 0.5 - centre) > cols / 4),
  ];

  const armRows = [...arms[0], ...arms[1]].filter((_, at) => at % 2 === 1);
  const highestArm = armRows.length ? Math.min(...armRows) : legTop;
  const armLift = Math.min(7, Math.max(3, highestArm - eyeTop + 2));
  const W = cols + 2 * FREE_SIDE;
  return {
    id,
    cols,
    rows,
    W,
    H: rows + FREE_TOP + FREE_BOTTOM,
    ax: W / 2,
    ay: FREE_TOP + rows,
    legTop,
    legH: rows - legTop,
    body,
    legs,
    arms,
    eyes,
    eyeTop,
    eyeBottom,
    legColor,
    armColor,
    eyeColor,
    blushColor: blushIndex,
    mouth,
    blush,
    squashRows,
    widthCols,
    armLift,
    palette,
  };
}

/** The eye cells joined by their eight neighbours, as pixel groups sorted by their left edge. */
function eyeGroups(cells: [number, number][], cw: number, ch: number): EyeGroup[] {
  const left = new Set(cells.map(([x, y]) => `${x},${y}`));
  const groups: EyeGroup[] = [];
  for (const [sx, sy] of cells) {
    if (!left.delete(`${sx},${sy}`)) continue;
    const members: [number, number][] = [[sx, sy]];
    for (let at = 0; at < members.length; at += 1) {
      const [x, y] = members[at] as [number, number];
      for (let dy = -1; dy <= 1; dy += 1) {
        for (let dx = -1; dx <= 1; dx += 1) if (left.delete(`${x + dx},${y + dy}`)) members.push([x + dx, y + dy]);
      }
    }
    const px: Pixels = [];
    for (const [x, y] of members) {
      for (let py = y * ch; py < (y + 1) * ch; py += 1) for (let pxx = x * cw; pxx < (x + 1) * cw; pxx += 1) px.push(pxx, py);
    }
    const xs = px.filter((_, at) => at % 2 === 0);
    const ys = px.filter((_, at) => at % 2 === 1);
    groups.push({ px, x0: Math.min(...xs), y0: Math.min(...ys), x1: Math.max(...xs), y1: Math.max(...ys) });
  }
  return groups.sort((a, b) => a.x0 - b.x0);
}

const rigs = new Map<string, PuppetRig>();

/** The rig of `id`, built once per page from its sprite (claude's for an unknown id). */
export function rigFor(id: string): PuppetRig {
  let rig = rigs.get(id);
  if (!rig) {
    const sprite = spriteColors(id);
    rig = buildRig(id, sprite.rows, sprite.colors, sprite.rowScale);
    rigs.set(id, rig);
  }
  return rig;
}

/**
 * The pose to draw for `facing` and whether to mirror the raster. A mirrored figure negates its
 * look; a figure that may not be mirrored keeps its drawing and mirrors the pose instead.
 */
/** −value, without the negative zero that would tell poses apart. */
function negate(value: number): number {
  return value === 0 ? 0 : -value;
}

export function orientPose(pose: PuppetPose, facing: number, mayMirror: boolean): { pose: PuppetPose; mirror: boolean } {
  if (facing >= 0) return { pose, mirror: false };
  if (mayMirror) return { pose: { ...pose, ex: negate(pose.ex) }, mirror: true };
  const [back, front] = pose.arms;
  return {
    pose: {
      ...pose,
      bx: negate(pose.bx),
      lean: negate(pose.lean),
      legs: [
        { ...pose.legs[0], dx: negate(pose.legs[0].dx) },
        { ...pose.legs[1], dx: negate(pose.legs[1].dx) },
      ],
      arms: [
        { dx: negate(front.dx), dy: front.dy },
        { dx: negate(back.dx), dy: back.dy },
      ],
    },
    mirror: false,
  };
}

// Scratch space of the rasterizer, grown to the largest rig seen; posing allocates nothing else.
let columnAt = new Int32Array(0);
let columnCopies = new Uint8Array(0);
let rowAt = new Int32Array(0);
let rowShift = new Int32Array(0);
let rowCopies = new Uint8Array(0);

function scratch(rig: PuppetRig): void {
  if (columnAt.length < rig.cols) {
    columnAt = new Int32Array(rig.cols);
    columnCopies = new Uint8Array(rig.cols);
  }
  if (rowAt.length < rig.rows) {
    rowAt = new Int32Array(rig.rows);
    rowShift = new Int32Array(rig.rows);
    rowCopies = new Uint8Array(rig.rows);
  }
}

function clamp(value: number, low: number, high: number): number {
  return Math.min(high, Math.max(low, value));
}

/** Rasterizes `pose` of `rig` into `into` (W × H palette indices, 0 empty), reused when given. */
export function rasterizePose(rig: PuppetRig, pose: PuppetPose, into?: Uint8Array): Uint8Array {
  const { cols, rows, W, H, legTop, body } = rig;
  const out = into && into.length >= W * H ? into : new Uint8Array(W * H);
  out.fill(0, 0, W * H);
  scratch(rig);
  const put = (x: number, y: number, index: number) => {
    if (x >= 0 && x < W && y >= 0 && y < H) out[y * W + x] = index;
  };
  const occupied = (x: number, y: number) => x >= 0 && x < W && y >= 0 && y < H && out[y * W + x] !== 0;

  // Columns: doubled or removed by the width.
  const widen = clamp(Math.trunc(pose.sw), -rig.widthCols.length, rig.widthCols.length);
  columnCopies.fill(1, 0, cols);
  for (let at = 0; at < Math.abs(widen); at += 1) columnCopies[rig.widthCols[at] ?? 0] = widen > 0 ? 2 : 0;
  let position = FREE_SIDE + Math.floor((cols - (cols + widen)) / 2);
  let lastKept = position;
  for (let x = 0; x < cols; x += 1) {
    const copies = columnCopies[x] ?? 1;
    if (copies === 0) {
      columnAt[x] = lastKept;
      continue;
    }
    columnAt[x] = position;
    lastKept = position;
    position += copies;
  }

  // Body rows above the leg band: removed by squash, doubled by stretch, leaning at the top.
  const squash = clamp(Math.trunc(pose.sq), -rig.squashRows.length, rig.squashRows.length);
  rowCopies.fill(1, 0, legTop);
  for (let at = 0; at < Math.abs(squash); at += 1) rowCopies[rig.squashRows[at] ?? 0] = squash > 0 ? 0 : 2;
  const kept = legTop - squash;
  const by = Math.round(pose.by);
  const top = FREE_TOP + legTop - kept + by;
  const lean = Math.round(pose.lean);
  const leanOf = (i: number) =>
    kept <= 0 ? 0 : Math.sign(lean) * Math.min(Math.abs(lean), Math.trunc((Math.abs(lean) * 1.6 * (kept - i)) / kept));
  let row = 0;
  let lastRow = top;
  let lastShift = leanOf(0);
  for (let y = 0; y < legTop; y += 1) {
    if (rowCopies[y] === 0) {
      rowAt[y] = lastRow;
      rowShift[y] = lastShift;
      continue;
    }
    rowAt[y] = top + row;
    rowShift[y] = leanOf(row);
    lastRow = rowAt[y] ?? top;
    lastShift = rowShift[y] ?? 0;
    row += rowCopies[y] ?? 1;
  }
  for (let y = legTop; y < rows; y += 1) {
    rowAt[y] = FREE_TOP + y + by;
    rowShift[y] = 0;
  }
  const bx = Math.round(pose.bx);
  const mapX = (x: number, y: number) => (columnAt[x] ?? 0) + (rowShift[y] ?? 0) + bx;
  const mapY = (y: number) => rowAt[y] ?? 0;

  const drawArm = (side: 0 | 1) => {
    const pixels = rig.arms[side];
    const offset = pose.arms[side];
    for (let at = 0; at < pixels.length; at += 2) {
      const x = pixels[at] ?? 0;
      const y = pixels[at + 1] ?? 0;
      put(mapX(x, y) + offset.dx, mapY(y) + offset.dy, rig.armColor[side]);
    }
  };

  drawArm(0);
  for (let y = 0; y < rows; y += 1) {
    const copiesY = y < legTop ? (rowCopies[y] ?? 1) : 1;
    for (let copyY = 0; copyY < copiesY; copyY += 1) {
      const ty = mapY(y) + copyY;
      for (let x = 0; x < cols; x += 1) {
        const index = body[y * cols + x] ?? 0;
        if (index === 0) continue;
        const tx = mapX(x, y);
        const copiesX = columnCopies[x] ?? 1;
        for (let copyX = 0; copyX < copiesX; copyX += 1) put(tx + copyX, ty, index);
      }
    }
  }

  if (rig.legH > 0) {
    const from = FREE_TOP + legTop + by;
    for (let side = 0; side < 2; side += 1) {
      const leg = pose.legs[side as 0 | 1];
      if (leg.hide) continue;
      const pixels = rig.legs[side as 0 | 1];
      const to = FREE_TOP + rows - 1 + leg.dy;
      const low = Math.min(from, to);
      const high = Math.max(from, to);
      // A column met again draws nothing new: its bar only fills empty pixels.
      for (let at = 0; at < pixels.length; at += 2) {
        const x = pixels[at] ?? 0;
        const tx = (columnAt[x] ?? 0) + leg.dx;
        for (let y = low; y <= high; y += 1) if (!occupied(tx, y)) put(tx, y, rig.legColor);
      }
    }
  }
  drawArm(1);

  drawEyes(rig, pose, mapX, mapY, put, occupied);
  const ex = clamp(Math.round(pose.ex), -1, 1);
  if (rig.mouth && pose.mouth) {
    const mx = mapX(rig.mouth.x, rig.mouth.y) + ex;
    const my = mapY(rig.mouth.y);
    for (const [dx, dy] of MOUTHS[pose.mouth]) if (occupied(mx + dx, my + dy)) put(mx + dx, my + dy, rig.eyeColor);
  }
  if (rig.blush && pose.blush) {
    for (let at = 0; at < rig.blush.length; at += 2) {
      const x = rig.blush[at] ?? 0;
      const y = rig.blush[at + 1] ?? 0;
      const tx = mapX(x, y) + ex;
      const ty = mapY(y);
      if (occupied(tx, ty)) put(tx, ty, rig.blushColor);
    }
  }
  return out;
}

const MOUTHS: Readonly<Record<MouthShape, readonly (readonly [number, number])[]>> = {
  smile: [
    [0, 0],
    [1, 1],
    [2, 1],
    [3, 0],
  ],
  o: [
    [1, 0],
    [2, 0],
    [1, 1],
    [2, 1],
  ],
  flat: [
    [1, 1],
    [2, 1],
  ],
};

function drawEyes(
  rig: PuppetRig,
  pose: PuppetPose,
  mapX: (x: number, y: number) => number,
  mapY: (y: number) => number,
  put: (x: number, y: number, index: number) => void,
  occupied: (x: number, y: number) => boolean,
): void {
  const ex = clamp(Math.round(pose.ex), -1, 1);
  const ey = clamp(Math.round(pose.ey), -1, 1);
  const colour = rig.eyeColor;
  const dot = (x: number, y: number) => {
    if (occupied(x, y)) put(x, y, colour);
  };
  rig.eyes.forEach((group, index) => {
    let x0 = Infinity;
    let x1 = -Infinity;
    let y0 = Infinity;
    let y1 = -Infinity;
    for (let at = 0; at < group.px.length; at += 2) {
      const y = group.px[at + 1] ?? 0;
      const x = mapX(group.px[at] ?? 0, y) + ex;
      const ty = mapY(y) + ey;
      x0 = Math.min(x0, x);
      x1 = Math.max(x1, x);
      y0 = Math.min(y0, ty);
      y1 = Math.max(y1, ty);
    }
    const rowAcross = (y: number) => {
      for (let x = x0; x <= x1; x += 1) dot(x, y);
    };
    switch (pose.eyes) {
      case 'open':
      case 'wide':
        for (let at = 0; at < group.px.length; at += 2) {
          const y = group.px[at + 1] ?? 0;
          const x = mapX(group.px[at] ?? 0, y) + ex;
          const ty = mapY(y) + ey;
          dot(x, ty);
          if (pose.eyes === 'wide') dot(x, ty - 1);
        }
        break;
      case 'closed':
        rowAcross(y1);
        break;
      case 'happy':
        rowAcross(y0);
        if (x1 - x0 + 1 >= 3) {
          dot(x0, y0 + 1);
          dot(x1, y0 + 1);
        }
        break;
      case 'sad': {
        rowAcross(y1);
        const left = index < rig.eyes.length / 2 || rig.eyes.length === 1;
        dot(left ? x1 : x0, y1 - 1);
        break;
      }
      case 'dizzy':
        if (pose.eyePhase % 2 === 0) {
          dot(x0, y0);
          dot(x1, y1);
        } else {
          dot(x1, y0);
          dot(x0, y1);
        }
        break;
    }
  });
}

/** The smallest box [left, top, right, bottom] holding a drawn pixel of `raster`, or null. */
export function rasterBounds(rig: PuppetRig, raster: Uint8Array): [number, number, number, number] | null {
  let left = rig.W;
  let top = rig.H;
  let right = -1;
  let bottom = -1;
  for (let y = 0; y < rig.H; y += 1) {
    for (let x = 0; x < rig.W; x += 1) {
      if (raster[y * rig.W + x] === 0) continue;
      left = Math.min(left, x);
      right = Math.max(right, x);
      top = Math.min(top, y);
      bottom = Math.max(bottom, y);
    }
  }
  return right < 0 ? null : [left, top, right, bottom];
}
