// Draws a text element's words in black on an offscreen canvas with the element's own font, so
// that the bubbles can be sampled where its letters are. Canvases without a width setting (the
// desktop web view has none, and its `font` shorthand drops width keywords) draw at normal width
// and are stretched to the element's measured text width instead.

export interface TextRaster {
  width: number;
  height: number;
  /** RGBA bytes, row by row. */
  data: Uint8ClampedArray;
  /** The font size in CSS pixels. */
  size: number;
}

const DEFAULT_SIZE = 48;

const STRETCH_KEYWORDS: Readonly<Record<string, CanvasFontStretch>> = {
  '100%': 'normal',
  normal: 'normal',
  '112.5%': 'semi-expanded',
  'semi-expanded': 'semi-expanded',
  '125%': 'expanded',
  expanded: 'expanded',
  '150%': 'extra-expanded',
  'extra-expanded': 'extra-expanded',
};

/** The canvas width keyword of a computed `font-stretch`; anything unlisted counts as normal. */
export function stretchKeyword(stretch: string): CanvasFontStretch {
  return STRETCH_KEYWORDS[stretch.trim()] ?? 'normal';
}

/** The width the element's text takes on screen. */
function measuredTextWidth(element: Element): number {
  const range = document.createRange();
  range.selectNodeContents(element);
  const width = range.getBoundingClientRect().width;
  range.detach();
  return width > 0 ? width : element.getBoundingClientRect().width;
}

/** Whether the canvas has a width setting of its own (the desktop web view's has none). */
function hasFontStretch(context: object): boolean {
  return 'fontStretch' in context;
}

export function rasterizeText(element: HTMLElement, text: string): TextRaster | null {
  const style = getComputedStyle(element);
  const size = Number.parseFloat(style.fontSize) || DEFAULT_SIZE;
  const box = element.getBoundingClientRect();
  const width = Math.ceil(box.width + size);
  const height = Math.ceil(box.height + size);
  const canvas = document.createElement('canvas');
  canvas.width = Math.max(1, width);
  canvas.height = Math.max(1, height);
  const context = canvas.getContext('2d', { willReadFrequently: true });
  if (!context) return null;
  const stretch = stretchKeyword(style.fontStretch);
  context.font = `${style.fontStyle} ${style.fontWeight} ${size}px ${style.fontFamily}`;
  context.letterSpacing = style.letterSpacing === 'normal' ? '0px' : style.letterSpacing;
  const canStretch = hasFontStretch(context);
  if (canStretch) context.fontStretch = stretch;
  context.textBaseline = 'alphabetic';
  context.fillStyle = '#000';
  const metrics = context.measureText(text);
  const ascent = metrics.fontBoundingBoxAscent || 0.8 * size;
  const descent = metrics.fontBoundingBoxDescent || 0.2 * size;
  const lineHeight = Number.parseFloat(style.lineHeight) || box.height;
  const y = (lineHeight - (ascent + descent)) / 2 + ascent;
  if (!canStretch && stretch !== 'normal' && metrics.width > 0) {
    context.setTransform(measuredTextWidth(element) / metrics.width, 0, 0, 1, 0, 0);
  }
  context.fillText(text, 0, y);
  context.setTransform(1, 0, 0, 1, 0, 0);
  return { width: canvas.width, height: canvas.height, data: context.getImageData(0, 0, canvas.width, canvas.height).data, size };
}
