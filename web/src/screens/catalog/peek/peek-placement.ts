// Where the quick peek goes beside its card or row. A wide anchor (a list row) gets the peek
// below it, or above when below does not fit and above stays under the chrome; a narrow one (a
// grid card) gets it to its right, or to its left when the right does not fit.
export const PEEK_WIDTH = 380;
export const PEEK_MARGIN = 12;
export const PEEK_ASSUMED_HEIGHT = 320;
export const DEFAULT_CHROME_HEIGHT = 124;
const VERTICAL_GAP = 6;
const SIDE_GAP = 12;
const WIDE_ANCHOR = PEEK_WIDTH * 1.6;
const WIDE_INDENT = 64;

export interface AnchorBox {
  left: number;
  top: number;
  right: number;
  bottom: number;
}

export interface PlaceInput {
  anchor: AnchorBox;
  viewport: { width: number; height: number };
  /** The peek's measured height (320 before it was measured). */
  height: number;
  /** The window chrome's height. */
  chrome: number;
}

export interface PeekPlace {
  left: number;
  top: number;
  side: 'below' | 'above' | 'right' | 'left';
}

/** Within [low, high]; when the range is empty the low end wins, so the chrome is never covered. */
function clamp(value: number, low: number, high: number): number {
  return Math.max(low, Math.min(value, high));
}

export function placePeek({ anchor, viewport, height, chrome }: PlaceInput): PeekPlace {
  const topLimit = chrome + VERTICAL_GAP;
  const lowestTop = viewport.height - PEEK_MARGIN - height;
  if (anchor.right - anchor.left > WIDE_ANCHOR) {
    const left = clamp(anchor.left + WIDE_INDENT, PEEK_MARGIN, viewport.width - PEEK_WIDTH - PEEK_MARGIN);
    const below = anchor.bottom + VERTICAL_GAP;
    const above = anchor.top - VERTICAL_GAP - height;
    if (below + height <= viewport.height - PEEK_MARGIN || above < topLimit) {
      return { left, top: clamp(below, topLimit, lowestTop), side: 'below' };
    }
    return { left, top: above, side: 'above' };
  }
  const top = clamp(anchor.top, topLimit, lowestTop);
  const right = anchor.right + SIDE_GAP;
  if (right + PEEK_WIDTH <= viewport.width - PEEK_MARGIN) return { left: right, top, side: 'right' };
  return { left: Math.max(PEEK_MARGIN, anchor.left - SIDE_GAP - PEEK_WIDTH), top, side: 'left' };
}

/** The chrome's height from its style variable, else 124. */
export function chromeHeight(root: Element = document.documentElement): number {
  const value = Number.parseFloat(getComputedStyle(root).getPropertyValue('--sys-chrome-height'));
  return Number.isFinite(value) ? value : DEFAULT_CHROME_HEIGHT;
}
