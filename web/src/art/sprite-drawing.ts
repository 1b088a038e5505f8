// The rectangles of a sprite: one function that both the SVG renderer and the cell grid read,
// so the grid never has to render anything to learn what the SVG shows.
import { letterColor, spriteSpec } from './sprite-table';

export interface SpriteRect {
  x: number;
  y: number;
  width: number;
  height: number;
  fill: string;
  letter: string;
  /** The renderer's class for the letter, or "" for none. */
  className: string;
  /** Inside the "pixel-hand" group: the right arm, drawn after every other rectangle. */
  hand: boolean;
}

export interface SpriteDrawing {
  /** The id whose rows are drawn. */
  id: string;
  columns: number;
  rows: number;
  tileWidth: number;
  tileHeight: number;
  /** Whether the sprite's drawing sets a tile size (such sprites sit at the bottom of their box). */
  tiled: boolean;
  /** Every rectangle in drawing order: the hand rectangles last. */
  rects: readonly SpriteRect[];
}

const LETTER_CLASSES: Readonly<Record<string, string>> = {
  E: 'pixel-eye',
  L: 'pixel-foot pixel-foot--near',
  M: 'pixel-foot pixel-foot--far',
  A: 'pixel-arm',
};

// Drawings of every id asked for, kept for the life of the page.
const drawings = new Map<string, SpriteDrawing>();

function buildDrawing(id: string): SpriteDrawing {
  const spec = spriteSpec(id, id);
  const columns = Math.max(0, ...spec.rows.map((row) => row.length));
  const tileWidth = spec.siteTile ?? 4;
  const tileHeight = spec.siteTile ?? (id === 'claude' ? 7 : 4);
  const body: SpriteRect[] = [];
  const hands: SpriteRect[] = [];
  spec.rows.forEach((row, r) => {
    [...row].forEach((letter, c) => {
      if (letter === '.') return;
      const hand = letter === 'R';
      const rect: SpriteRect = {
        x: c * tileWidth,
        y: r * tileHeight,
        width: tileWidth,
        height: tileHeight,
        fill: letterColor(spec, letter),
        letter,
        className: LETTER_CLASSES[letter] ?? '',
        hand,
      };
      (hand ? hands : body).push(rect);
    });
  });
  return {
    id,
    columns,
    rows: spec.rows.length,
    tileWidth,
    tileHeight,
    tiled: spec.siteTile !== undefined,
    rects: [...body, ...hands],
  };
}

/** The drawing of `id`, which must be in the sprite table. */
export function spriteDrawing(id: string): SpriteDrawing {
  let drawing = drawings.get(id);
  if (!drawing) {
    drawing = buildDrawing(id);
    drawings.set(id, drawing);
  }
  return drawing;
}
