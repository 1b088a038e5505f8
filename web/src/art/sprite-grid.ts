// A sprite as a grid of coloured cells with the body part each belongs to, read from the same
// rectangles the SVG renderer draws. The canvas renderers pose and paint these cells.
import { type Rgba, resolveColor } from './color';
import { type SpriteRect, spriteDrawing } from './sprite-drawing';
import { hasSprite } from './sprite-table';

export type CellPart = 'body' | 'eye' | 'near' | 'far' | 'arm' | 'hand';

export interface SpriteCell {
  x: number;
  y: number;
  color: Rgba;
  part: CellPart;
}

export interface SpriteGrid {
  w: number;
  h: number;
  cells: readonly SpriteCell[];
  /** The most frequent colour of the body cells. */
  body: Rgba;
  /** The most frequent colour of the feet. */
  dark: Rgba;
  /** The cell at y × 64 + x. */
  grid: ReadonlyMap<number, SpriteCell>;
}

const FALLBACK_BODY: Rgba = [200, 200, 200, 255];
const FALLBACK_DARK: Rgba = [60, 60, 60, 255];

// Grids of every id asked for, kept for the life of the page.
const grids = new Map<string, SpriteGrid>();

export function cellKey(x: number, y: number): number {
  return y * 64 + x;
}

function partOf(rect: SpriteRect): CellPart {
  if (rect.hand) return 'hand';
  if (rect.className.includes('pixel-eye')) return 'eye';
  if (rect.className.includes('pixel-foot--near')) return 'near';
  if (rect.className.includes('pixel-foot--far')) return 'far';
  if (rect.className.includes('pixel-arm')) return 'arm';
  return 'body';
}

function mostFrequent(colours: readonly Rgba[], fallback: Rgba): Rgba {
  const counts = new Map<string, { colour: Rgba; count: number }>();
  let best: { colour: Rgba; count: number } | null = null;
  for (const colour of colours) {
    const key = colour.join(',');
    const entry = counts.get(key) ?? { colour, count: 0 };
    entry.count += 1;
    counts.set(key, entry);
    if (!best || entry.count > best.count) best = entry;
  }
  return best?.colour ?? fallback;
}

function buildGrid(id: string): SpriteGrid {
  const drawing = spriteDrawing(id);
  const { rects } = drawing;
  const tileWidth = rects[0]?.width ?? 5;
  const tileHeight = rects[0]?.height ?? 5;
  const rowsPerTile = tileHeight > 1.4 * tileWidth ? 2 : 1;
  const cells: SpriteCell[] = [];
  const grid = new Map<number, SpriteCell>();
  for (const rect of rects) {
    const part = partOf(rect);
    const color = resolveColor(rect.fill);
    const x = Math.round(rect.x / tileWidth);
    const top = Math.round(rect.y / tileHeight) * rowsPerTile;
    for (let row = 0; row < rowsPerTile; row += 1) {
      const cell: SpriteCell = { x, y: top + row, color, part };
      cells.push(cell);
      grid.set(cellKey(cell.x, cell.y), cell);
    }
  }
  // The grid spans the whole drawing, empty edge columns included (claude's rows are 18 wide with
  // the last column empty), so that the grid and the SVG have the same size and centre.
  const w = Math.max(drawing.columns, ...cells.map((cell) => cell.x + 1));
  const h = Math.max(drawing.rows * rowsPerTile, ...cells.map((cell) => cell.y + 1));
  const body = mostFrequent(
    cells.filter((cell) => cell.part === 'body').map((cell) => cell.color),
    FALLBACK_BODY,
  );
  const dark = mostFrequent(
    cells.filter((cell) => cell.part === 'near' || cell.part === 'far').map((cell) => cell.color),
    FALLBACK_DARK,
  );
  return { w, h, cells, body, dark, grid };
}

/** The cell grid of `id`; an id without a sprite gives codex's, like the SVG renderer. */
export function spriteGrid(id: string): SpriteGrid {
  const drawn = hasSprite(id) ? id : 'codex';
  let grid = grids.get(drawn);
  if (!grid) {
    grid = buildGrid(drawn);
    grids.set(drawn, grid);
  }
  return grid;
}
