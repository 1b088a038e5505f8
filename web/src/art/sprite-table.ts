// The agent sprites as specs: rows of letters with the colours they stand for. The rows and the
// brand colours are data (data/sprites.json); this file applies the colour rules that turn them
// into specs and answers which letter takes which colour.
import spriteData from './data/sprites.json';

export interface SpriteSpec {
  /** One character per pixel, "." empty; the longest row gives the width. */
  rows: readonly string[];
  body: string;
  /** Feet and shading. */
  dark: string;
  eyes: string;
  /** Tile size in view-box units, 5 where set. */
  siteTile?: number;
  palette?: Readonly<Record<string, string>>;
}

interface CompactEntry {
  id: string;
  c: string;
  c2?: string;
  eyes?: string;
  rows: string[];
}

const INK = 'oklch(11% 0.006 265)';
const WHITE = 'oklch(97% 0.003 265)';
const SITE_TILE = 5;

const ACCENT_HUES: Readonly<Record<string, string>> = {
  r: '#ff706c',
  y: '#ffca65',
  g: '#81d9a7',
  b: '#8baaff',
};

const COMPACT_ACCENTS: Readonly<Record<string, string>> = {
  r: 'oklch(63% 0.22 28)',
  y: 'oklch(84% 0.16 85)',
  g: 'oklch(68% 0.17 145)',
  b: 'oklch(64% 0.17 255)',
};

/** `colour` mixed with the ink in the oklch space, `percent` of it being `colour`. */
function inkMix(colour: string, percent: number): string {
  return `color-mix(in oklch, ${colour} ${percent}%, ${INK})`;
}

function siteTileSpec(body: string, rows: readonly string[]): SpriteSpec {
  return {
    rows,
    body,
    dark: inkMix(body, 58),
    eyes: WHITE,
    siteTile: SITE_TILE,
    palette: { H: INK, G: inkMix(body, 30) },
  };
}

function compactSpec(entry: CompactEntry): SpriteSpec {
  return {
    rows: entry.rows,
    body: entry.c,
    dark: inkMix(entry.c, 58),
    eyes: entry.eyes ?? INK,
    siteTile: SITE_TILE,
    palette: {
      H: INK,
      S: INK,
      G: inkMix(entry.c, 30),
      D: inkMix(entry.c, 58),
      K: entry.c2 ?? entry.c,
      W: WHITE,
      ...COMPACT_ACCENTS,
    },
  };
}

function buildTable(): ReadonlyMap<string, SpriteSpec> {
  const table = new Map<string, SpriteSpec>();
  table.set('claude', spriteData.claude);
  for (const entry of spriteData.siteTile) table.set(entry.id, siteTileSpec(entry.body, entry.rows));
  table.set('antigravity', spriteData.antigravity);
  for (const entry of spriteData.compact as CompactEntry[]) {
    if (!table.has(entry.id)) table.set(entry.id, compactSpec(entry));
  }
  return table;
}

const spriteTable = buildTable();

/** Every sprite id, in the table's order. */
export const spriteIds: readonly string[] = [...spriteTable.keys()];

export function hasSprite(id: string): boolean {
  return spriteTable.has(id);
}

/** The spec of `id`, or of `fallback` when the table has no `id`. */
export function spriteSpec(id: string, fallback: string): SpriteSpec {
  return spriteTable.get(id) ?? (spriteTable.get(fallback) as SpriteSpec);
}

/** The colour text a letter of `spec` is drawn in. */
export function letterColor(spec: SpriteSpec, letter: string): string {
  const own = spec.palette?.[letter];
  if (own !== undefined) return own;
  const hue = ACCENT_HUES[letter];
  if (hue !== undefined) return hue;
  if (letter === 'E') return spec.eyes;
  if (letter === 'L' || letter === 'M' || letter === 'H' || letter === 'G') return spec.dark;
  return spec.body;
}

/** Pixel rows per sprite row: claude's rows are drawn two pixels tall. */
export function rowScaleOf(id: string): number {
  return id === 'claude' ? 2 : 1;
}

export interface SpriteColors {
  rows: readonly string[];
  /** The colour text of every letter the rows use. */
  colors: Readonly<Record<string, string>>;
  rowScale: number;
}

/** The rows, letter colours and row scale of `id`; claude's for an unknown id. */
export function spriteColors(id: string): SpriteColors {
  const drawn = hasSprite(id) ? id : 'claude';
  const spec = spriteSpec(drawn, 'claude');
  const colors: Record<string, string> = {};
  for (const row of spec.rows) {
    for (const letter of row) if (letter !== '.') colors[letter] ??= letterColor(spec, letter);
  }
  return { rows: spec.rows, colors, rowScale: rowScaleOf(drawn) };
}
