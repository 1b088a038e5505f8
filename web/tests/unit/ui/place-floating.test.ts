// Floating placement: sides, alignments, flipping, and the 8 px viewport margin.
import { describe, expect, it } from 'vitest';
import { type AnchorRect, type FloatingPlacement, type FloatingPosition, placeFloating } from '../../../src/ui';

const VIEWPORT = { width: 1000, height: 800 };

function anchorAt(left: number, top: number, width = 100, height = 30): AnchorRect {
  return { left, top, width, right: left + width, bottom: top + height };
}

type Case = readonly [
  what: string,
  anchor: AnchorRect,
  layer: { width: number; height: number },
  placement: FloatingPlacement,
  expected: FloatingPosition,
];

const cases: Case[] = [
  ['below, aligned to the start', anchorAt(200, 100), { width: 200, height: 150 }, 'bottom-start', { left: 200, top: 136, origin: 'left top' }],
  ['below, centred (no alignment given)', anchorAt(200, 100), { width: 200, height: 150 }, 'bottom', { left: 150, top: 136, origin: 'center top' }],
  ['below, aligned to the end', anchorAt(200, 100), { width: 200, height: 150 }, 'bottom-end', { left: 100, top: 136, origin: 'right top' }],
  ['above, aligned to the start', anchorAt(200, 400), { width: 200, height: 150 }, 'top-start', { left: 200, top: 244, origin: 'left bottom' }],
  ['above, centred', anchorAt(200, 400), { width: 200, height: 150 }, 'top-center', { left: 150, top: 244, origin: 'center bottom' }],
  ['bottom flips above when only the space above fits', anchorAt(200, 700), { width: 200, height: 150 }, 'bottom-start', { left: 200, top: 544, origin: 'left bottom' }],
  ['top flips below when only the space below fits', anchorAt(200, 50), { width: 200, height: 150 }, 'top-start', { left: 200, top: 86, origin: 'left top' }],
  ['bottom keeps its side when neither side fits', anchorAt(200, 380), { width: 200, height: 500 }, 'bottom-start', { left: 200, top: 416, origin: 'left top' }],
  ['top keeps its side when neither side fits, held 8 px from the top', anchorAt(200, 380), { width: 200, height: 500 }, 'top-start', { left: 200, top: 8, origin: 'left bottom' }],
  ['the last fitting pixel below still counts as fitting', anchorAt(200, 100), { width: 200, height: 656 }, 'bottom-start', { left: 200, top: 136, origin: 'left top' }],
  ['"end" near the left edge is pushed to 8 px', anchorAt(10, 100, 40), { width: 200, height: 100 }, 'bottom-end', { left: 8, top: 136, origin: 'right top' }],
  ['"start" near the right edge is pulled inside', anchorAt(950, 100, 40), { width: 200, height: 100 }, 'bottom-start', { left: 792, top: 136, origin: 'left top' }],
  ['a layer wider than the viewport starts at 8 px', anchorAt(300, 100), { width: 1200, height: 100 }, 'bottom-center', { left: 8, top: 136, origin: 'center top' }],
];

describe('placeFloating', () => {
  it.each(cases)('%s', (_what, anchor, layer, placement, expected) => {
    expect(placeFloating(anchor, layer, placement, 6, VIEWPORT)).toEqual(expected);
  });
});
