// Where a floating layer goes next to its anchor: below or above it, aligned to its start,
// centre or end, kept 8 px inside the viewport. Pure arithmetic on rectangles in viewport pixels.

export type FloatingSide = 'top' | 'bottom';
export type FloatingAlign = 'start' | 'center' | 'end';
export type FloatingPlacement = FloatingSide | `${FloatingSide}-${FloatingAlign}`;

export interface AnchorRect {
  left: number;
  top: number;
  right: number;
  bottom: number;
  width: number;
}

export interface LayerSize {
  width: number;
  height: number;
}

export interface FloatingPosition {
  left: number;
  top: number;
  /** The layer's transform origin, such as "left top": the corner that touches the anchor. */
  origin: string;
}

export const VIEWPORT_MARGIN = 8;

const ORIGIN_X: Readonly<Record<FloatingAlign, string>> = { start: 'left', center: 'center', end: 'right' };

export function splitPlacement(placement: FloatingPlacement): { side: FloatingSide; align: FloatingAlign } {
  const [side, align] = placement.split('-') as [FloatingSide, FloatingAlign | undefined];
  return { side, align: align ?? 'center' };
}

function currentViewport(): LayerSize {
  return { width: window.innerWidth, height: window.innerHeight };
}

export function placeFloating(
  anchor: AnchorRect,
  layer: LayerSize,
  placement: FloatingPlacement,
  gap: number,
  viewport: LayerSize = currentViewport(),
): FloatingPosition {
  const { side, align } = splitPlacement(placement);
  const below = anchor.bottom + gap;
  const above = anchor.top - gap - layer.height;
  const fitsBelow = below + layer.height <= viewport.height - VIEWPORT_MARGIN;
  const fitsAbove = above >= VIEWPORT_MARGIN;
  const goesBelow = side === 'bottom' ? fitsBelow || !fitsAbove : !(fitsAbove || !fitsBelow);

  let left = anchor.left;
  if (align === 'end') left = anchor.right - layer.width;
  if (align === 'center') left = anchor.left + (anchor.width - layer.width) / 2;
  left = Math.max(VIEWPORT_MARGIN, Math.min(left, viewport.width - layer.width - VIEWPORT_MARGIN));

  return {
    left,
    top: goesBelow ? below : Math.max(VIEWPORT_MARGIN, above),
    origin: `${ORIGIN_X[align]} ${goesBelow ? 'top' : 'bottom'}`,
  };
}
