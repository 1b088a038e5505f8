// The drawn art kept as data: every sprite, prop and the wordmark keep to the letters, sizes and
// shapes their renderers and the scenes rely on, and the rows given for the brand figures are the
// ones drawn.
import { describe, expect, it } from 'vitest';
import sprites from '../../../src/art/data/sprites.json';
import props from '../../../src/art/data/props.json';
import wordmark from '../../../src/art/data/wordmark.json';
import { spriteIds } from '../../../src/art';

interface Figure {
  id: string;
  rows: readonly string[];
}

const figures: Figure[] = [
  { id: 'claude', rows: sprites.claude.rows },
  ...sprites.siteTile,
  { id: 'antigravity', rows: sprites.antigravity.rows },
  ...sprites.compact,
];

const COMPACT_IDS = [
  'grok', 'openclaw', 'kimi', 'qwen', 'gemini', 'pi', 'aider', 'goose', 'amp', 'droid', 'vibe', 'crush', 'hermes',
  'codebuff', 'plandex', 'rovo', 'qoder', 'trae', 'minimax', 'mimo', 'cursor', 'copilot', 'kiro', 'cline', 'kilo',
  'junie', 'augment', 'zed', 'devin', 'codebuddy', 'blackbox', 'codegpt', 'openhands', 'swe-agent', 'mini-swe-agent',
  'jules', 'replit', 'open-swe', 'gitlab-duo',
];

/** Groups of eye cells that touch, also diagonally. */
function eyeGroups(rows: readonly string[]): number {
  const cells = rows.flatMap((row, y) => [...row].flatMap((letter, x) => (letter === 'E' ? [[x, y] as const] : [])));
  const seen = new Set<string>();
  let groups = 0;
  for (const [x, y] of cells) {
    if (seen.has(`${x},${y}`)) continue;
    groups += 1;
    const stack = [[x, y] as const];
    seen.add(`${x},${y}`);
    while (stack.length > 0) {
      const [cx, cy] = stack.pop() as readonly [number, number];
      for (const [nx, ny] of cells) {
        if (!seen.has(`${nx},${ny}`) && Math.abs(nx - cx) <= 1 && Math.abs(ny - cy) <= 1) {
          seen.add(`${nx},${ny}`);
          stack.push([nx, ny]);
        }
      }
    }
  }
  return groups;
}

describe('agent sprites', () => {
  it('lists the table in order: claude, codex, opencode, antigravity, then the compact figures', () => {
    expect(spriteIds).toEqual(['claude', 'codex', 'opencode', 'antigravity', ...COMPACT_IDS]);
    expect(sprites.compact.map((entry) => entry.id)).toEqual(COMPACT_IDS);
  });

  it.each(figures.map((figure) => [figure.id, figure] as const))('%s uses only sprite letters in rows of one width', (_id, figure) => {
    const widths = new Set(figure.rows.map((row) => row.length));
    expect(widths.size).toBe(1);
    for (const row of figure.rows) expect(row).toMatch(/^[.BEARLMHGDSKWrygb]+$/);
  });

  it.each(sprites.compact.map((entry) => [entry.id, entry] as const))(
    'compact %s is 14 or 16 wide and 8 to 11 tall, with brand colours given',
    (_id, entry) => {
      expect([14, 16]).toContain(entry.rows[0]?.length);
      expect(entry.rows.length).toBeGreaterThanOrEqual(8);
      expect(entry.rows.length).toBeLessThanOrEqual(11);
      expect(entry.c).toMatch(/^(#|oklch\()/);
    },
  );

  it('keeps the site-tile and multi-coloured figures within their sizes', () => {
    const codex = sprites.siteTile.find((entry) => entry.id === 'codex');
    const opencode = sprites.siteTile.find((entry) => entry.id === 'opencode');
    expect(codex?.rows).toHaveLength(10);
    expect([10, 11]).toContain(opencode?.rows.length);
    expect(opencode?.rows[0]).toHaveLength(16);
    expect(sprites.antigravity.rows).toHaveLength(10);
    expect(sprites.antigravity.rows[0]).toHaveLength(16);
    const head = sprites.antigravity.rows.join('');
    for (const hue of 'rygb') expect(head).toContain(hue);
  });

  it.each(figures.map((figure) => [figure.id, figure] as const))('%s has two eyes, arms at the sides and feet at the bottom', (_id, figure) => {
    const { rows } = figure;
    expect(eyeGroups(rows)).toBe(2);
    const armRows = rows.map((row, y) => ({ row, y })).filter(({ row }) => row.includes('A') || row.includes('R'));
    expect(armRows.some(({ row }) => row.includes('A') && row.includes('R'))).toBe(true);
    for (const { row, y } of armRows) {
      expect(y).toBeGreaterThan(0);
      expect(y).toBeLessThan(rows.length - 1);
      const drawn = row.replace(/\./g, ' ');
      if (row.includes('A')) expect(drawn.trimStart()[0]).toBe('A');
      if (row.includes('R')) expect(drawn.trimEnd().at(-1)).toBe('R');
    }
    const last = rows[rows.length - 1] ?? '';
    expect(last).toMatch(/^[.LM]+$/);
    expect(last).toContain('L');
    expect(last).toContain('M');
    expect(rows.slice(0, -1).join('')).not.toMatch(/[LM]/);
  });

  it('draws the given rows of claude, codex and gemini exactly', () => {
    expect(sprites.claude.rows).toEqual([
      '...BBBBBBBBBBBB...',
      '...BBEBBBBBBEBB...',
      '.AABBBBBBBBBBBBRR.',
      '...BBBBBBBBBBBB...',
      '....L.M....L.M....',
    ]);
    expect(sprites.claude).toMatchObject({ body: '#df906f', dark: '#a65c43', eyes: '#241d1a' });
    expect(sprites.siteTile.find((entry) => entry.id === 'codex')).toEqual({
      id: 'codex',
      body: 'oklch(66% 0.17 258)',
      rows: [
        '..BBBBBBBBBBBB..',
        '.BBBBBBBBBBBBBB.',
        '.BBEBBBBBBBBBBB.',
        '.BBBEBBBBBBBBBB.',
        'ABBBBEBBBBBBBBBR',
        'ABBBEBBBBBBBBBBR',
        '.BBEBBBBEEEEBBB.',
        '.BBBBBBBBBBBBBB.',
        '..BBBBBBBBBBBB..',
        '...LL......MM...',
      ],
    });
    expect(sprites.siteTile.find((entry) => entry.id === 'opencode')?.body).toBe('oklch(84% 0.005 265)');
    expect(sprites.antigravity).toMatchObject({ body: '#8baaff', dark: '#536cb4', eyes: '#192442' });
    expect(sprites.compact.find((entry) => entry.id === 'gemini')).toEqual({
      id: 'gemini',
      c: 'oklch(68% 0.16 255)',
      c2: 'oklch(65% 0.18 305)',
      rows: [
        '.......BB.......',
        '.......BB.......',
        '......BBBB......',
        '.....BBBBBB.....',
        '...BBBEBBEBBB...',
        'ABBBBBBBBBBBBBBR',
        '...KKKKKKKKKK...',
        '.....KKKKKK.....',
        '......KKKK......',
        '.......KK.......',
        '.....LL..MM.....',
      ],
    });
  });
});

describe('prop icons', () => {
  it('lists the 21 props in order', () => {
    expect(Object.keys(props)).toEqual([
      'instagram', 'social', 'megaphone', 'shield', 'target', 'browser', 'cube', 'pencil', 'chart', 'terminal', 'robot',
      'server', 'coins', 'clapper', 'briefcase', 'mug', 'envelope', 'bag', 'book', 'heart', 'box',
    ]);
  });

  it.each(Object.entries(props))('%s is 16 × 14 in prop letters and draws something in every half', (_name, rows) => {
    expect(rows).toHaveLength(14);
    for (const row of rows) expect(row).toMatch(/^[.KWLRYGAB]{16}$/);
    const text = rows.join('');
    expect(text).toContain('K');
    expect(rows.slice(0, 7).join('')).toMatch(/[^.]/);
    expect(rows.slice(7).join('')).toMatch(/[^.]/);
  });

  it('keeps the rack lights of the server where the scene blinks them', () => {
    // The scene lights column 3 of rows 2, 6 and 10 of each server, and stacks two servers 13 rows apart.
    for (const row of [2, 6, 10]) expect(props.server[row]?.[3]).toMatch(/[GAR]/);
    expect(props.server[13]).toBe('................');
  });

  it('keeps the terminal screen where the scene types on it', () => {
    // The scene paints a 14 × 8 screen over columns 1 to 14 of rows 3 to 10.
    for (let row = 3; row <= 10; row += 1) {
      expect(props.terminal[row]?.[0]).toBe('K');
      expect(props.terminal[row]?.[15]).toBe('K');
    }
  });

  it('draws the given heart exactly', () => {
    expect(props.heart).toEqual([
      '................',
      '..KKKK....KKKK..',
      '.KRRRRK..KRRRRK.',
      'KRRRRRRKKRRRRRRK',
      'KRRRRRRRRRRRRRRK',
      'KRRWRRRRRRRRRRRK',
      'KWWWWRWRRWWWWWWK',
      'KRRRRWRWWRRRRRRK',
      '.KRRRRWRRRRRRRK.',
      '..KRRRRRRRRRRK..',
      '...KRRRRRRRRK...',
      '....KRRRRRRK....',
      '.....KRRRRK.....',
      '......KKKK......',
    ]);
  });
});

describe('wordmark', () => {
  it('keeps the given view box, squares and eyes', () => {
    expect(wordmark.viewBox).toEqual([0, 0, 328, 172]);
    expect(wordmark.accent.squareRadius).toBe(1.5);
    expect(wordmark.accent.squares).toEqual([
      { x: 34.4, y: 3.1, width: 14.4, height: 12.9 },
      { x: 19, y: 16, width: 15.6, height: 13.8 },
      { x: 3.6, y: 29.5, width: 15.4, height: 14.1 },
    ]);
    expect(wordmark.ink.eyeRadius).toBe(2.5);
    expect(wordmark.ink.eyes).toEqual([
      { x: 267.4, y: 50.8, width: 8, height: 11.5 },
      { x: 286.1, y: 50.8, width: 8.1, height: 11.5 },
    ]);
  });

  it('has three accent letters, the first with its counter cut out, and six ink letters', () => {
    expect(wordmark.accent.letters).toHaveLength(3);
    expect(wordmark.accent.letters[0]).toMatchObject({ fillRule: 'evenodd' });
    // The counter is a second outline inside the first letter.
    expect(wordmark.accent.letters[0]?.d.match(/M/g)).toHaveLength(2);
    expect(wordmark.ink.word).toHaveLength(6);
  });
});
