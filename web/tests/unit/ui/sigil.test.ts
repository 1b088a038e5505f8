// The generated sigil: its hash, colour and mirrored grid, and the size steps of marks.
import { describe, expect, it } from 'vitest';
import { type SigilDrawing, sigilDrawing, sigilHash, sizeClass } from '../../../src/ui';

/** The drawing's squares as five rows of "#" and ".", read back through its cell and margin. */
function gridRows(drawing: SigilDrawing, size: number): string[] {
  const margin = (size - 5 * drawing.cell) / 2;
  const rows = Array.from({ length: 5 }, () => ['.', '.', '.', '.', '.']);
  for (const { x, y } of drawing.squares) {
    const row = rows[(y - margin) / drawing.cell];
    if (row) row[(x - margin) / drawing.cell] = '#';
  }
  return rows.map((row) => row.join(''));
}

describe('sigil', () => {
  it('hashes the empty name to the FNV offset basis', () => {
    expect(sigilHash('')).toBe(2166136261);
  });

  it.each([
    ['', 36, 2166136261, 2, ['.....', '#####', '.###.', '#...#', '#...#']],
    ['octocat', 36, 344042070, 5, ['.#.#.', '#...#', '#.#.#', '.#.#.', '##.##']],
    ['zuv', 20, 2847149402, 2, ['##.##', '#.#.#', '.###.', '.....', '.....']],
    ['Ayşe', 48, 1451146799, 7, ['#.#.#', '.....', '#####', '##.##', '#.#.#']],
    // One code point outside the BMP counts once, by its first UTF-16 unit.
    ['😀', 36, 931276136, 8, ['#.#.#', '#.#.#', '.#.#.', '.#.#.', '..#..']],
  ] as const)('draws %j at %i px', (name, size, hash, palette, rows) => {
    expect(sigilHash(name)).toBe(hash);
    const drawing = sigilDrawing(name, size);
    expect(drawing.palette).toBe(palette);
    expect(gridRows(drawing, size)).toEqual(rows);
    expect(sigilDrawing(name, size)).toEqual(drawing);
  });

  it.each([
    ['', 36, 6, { x: 3, y: 9 }],
    ['zuv', 20, 3, { x: 2.5, y: 2.5 }],
    ['Ayşe', 48, 6, { x: 9, y: 9 }],
  ] as const)('sizes the cells and margin of %j at %i px', (name, size, cell, firstSquare) => {
    const drawing = sigilDrawing(name, size);
    expect(drawing.cell).toBe(cell);
    expect(drawing.squares[0]).toEqual(firstSquare);
    expect(drawing.path.startsWith(`M${firstSquare.x} ${firstSquare.y}h${cell}v${cell}h${-cell}z`)).toBe(true);
  });

  it.each([
    [20, 'xs'],
    [21, 'sm'],
    [24, 'sm'],
    [25, 'md'],
  ] as const)('gives a %i px mark the size class %s', (size, expected) => {
    expect(sizeClass(size)).toBe(expected);
  });
});
