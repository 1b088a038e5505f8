// The generated mark of a name: a 32-bit FNV-1a hash picks one of eight palette colours and
// fills a 5 × 5 grid mirrored about its middle column.

export const FNV_OFFSET_BASIS = 2166136261;
const FNV_PRIME = 16777619;

export function sigilHash(name: string): number {
  let hash = FNV_OFFSET_BASIS;
  // Each code point counts once, with its first UTF-16 code unit.
  for (const character of name) hash = Math.imul(hash ^ character.charCodeAt(0), FNV_PRIME) >>> 0;
  return hash;
}

/** The sigil palette entry, 1 to 8 (`--sys-sigil-N`). */
export function sigilPaletteEntry(hash: number): number {
  return ((hash >>> 24) % 8) + 1;
}

export interface SigilSquare {
  x: number;
  y: number;
}

export interface SigilDrawing {
  palette: number;
  cell: number;
  squares: SigilSquare[];
  /** One path of all squares. */
  path: string;
}

export function sigilDrawing(name: string, size: number): SigilDrawing {
  const hash = sigilHash(name);
  const cell = Math.floor(size >= 48 ? size / 8 : size / 6);
  const margin = (size - 5 * cell) / 2;
  const squares: SigilSquare[] = [];
  for (let row = 0; row < 5; row += 1) {
    for (let column = 0; column < 3; column += 1) {
      if ((hash >>> (3 + 3 * row + column)) & 1) {
        const y = margin + row * cell;
        squares.push({ x: margin + column * cell, y });
        if (column < 2) squares.push({ x: margin + (4 - column) * cell, y });
      }
    }
  }
  const path = squares.map(({ x, y }) => `M${x} ${y}h${cell}v${cell}h${-cell}z`).join('');
  return { palette: sigilPaletteEntry(hash), cell, squares, path };
}
