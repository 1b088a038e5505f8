// Turns CSS colour texts into RGBA bytes for the canvas renderers, and back into CSS text.
// Plain texts are resolved once per page; texts that name custom properties or mix colours are
// resolved through the computed style where they are used, since their value depends on it.

/** Red, green, blue and alpha, each 0 to 255. */
export type Rgba = readonly [number, number, number, number];

const TRANSPARENT: Rgba = [0, 0, 0, 0];

// Caches for the life of the page: every plain colour text resolved so far, and the one 1 × 1
// canvas that does the resolving.
const resolved = new Map<string, Rgba>();
let probe: CanvasRenderingContext2D | null | undefined;

function probeContext(): CanvasRenderingContext2D | null {
  if (probe === undefined) {
    const canvas = typeof document === 'undefined' ? null : document.createElement('canvas');
    if (canvas) {
      canvas.width = 1;
      canvas.height = 1;
    }
    probe = canvas?.getContext('2d', { willReadFrequently: true }) ?? null;
  }
  return probe;
}

/** The colour `text` computes to on a hidden element placed under `host`. */
function computedColor(text: string, host: Element | null): string {
  const parent = host ?? (typeof document === 'undefined' ? null : document.body);
  if (!parent) return text;
  const element = document.createElement('span');
  element.style.display = 'none';
  element.style.color = text;
  parent.append(element);
  const computed = getComputedStyle(element).color;
  element.remove();
  return computed === '' ? text : computed;
}

/**
 * The RGBA bytes of a CSS colour text. `var(...)` and `color-mix(...)` texts are computed under
 * `element` (else the body) first. The probe is cleared, set to black and then to the colour, and
 * filled once: a text the canvas cannot parse therefore reads as opaque black, and a transparent
 * colour as alpha 0. Without a canvas the answer is transparent.
 */
export function resolveColor(text: string, element?: Element | null): Rgba {
  const plain = !text.includes('var(');
  const known = plain ? resolved.get(text) : undefined;
  if (known) return known;
  const colour = text.includes('var(') || text.includes('mix') ? computedColor(text, element ?? null) : text;
  const context = probeContext();
  let bytes = TRANSPARENT;
  if (context) {
    context.clearRect(0, 0, 1, 1);
    context.fillStyle = '#000';
    context.fillStyle = colour;
    context.fillRect(0, 0, 1, 1);
    const [r = 0, g = 0, b = 0, a = 0] = context.getImageData(0, 0, 1, 1).data;
    bytes = [r, g, b, a];
  }
  if (plain) resolved.set(text, bytes);
  return bytes;
}

/** A CSS `rgba()` text of the bytes, the alpha multiplied by `alpha`, with three decimals. */
export function rgbaText([r, g, b, a]: Rgba, alpha = 1): string {
  return `rgba(${r}, ${g}, ${b}, ${((a / 255) * alpha).toFixed(3)})`;
}
