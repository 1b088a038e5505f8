// The eight pre-rendered bubble sprites: a disc in each of the four tones with a small highlight,
// and a lit variant of each with a larger, brighter highlight.
import { type Rgba, rgbaText } from '../color';

export interface DotSprites {
  /** Device pixels. */
  radius: number;
  plain: readonly HTMLCanvasElement[];
  lit: readonly HTMLCanvasElement[];
}

function sprite(radius: number, tone: Rgba, highlight: Rgba, spot: number, alpha: number): HTMLCanvasElement {
  const canvas = document.createElement('canvas');
  canvas.width = radius * 2;
  canvas.height = radius * 2;
  const context = canvas.getContext('2d');
  if (!context) return canvas;
  context.fillStyle = rgbaText(tone);
  context.beginPath();
  context.arc(radius, radius, radius, 0, Math.PI * 2);
  context.fill();
  context.fillStyle = rgbaText(highlight, alpha);
  context.beginPath();
  context.arc(radius - 0.34 * radius, radius - 0.36 * radius, spot * radius, 0, Math.PI * 2);
  context.fill();
  return canvas;
}

export function makeDotSprites(size: number, ratio: number, tones: readonly Rgba[], highlight: Rgba): DotSprites {
  const radius = Math.ceil((size / 13) * 0.6 * ratio) + 1;
  return {
    radius,
    plain: tones.map((tone) => sprite(radius, tone, highlight, 0.3, 0.5)),
    lit: tones.map((tone) => sprite(radius, tone, highlight, 0.42, 0.9)),
  };
}
