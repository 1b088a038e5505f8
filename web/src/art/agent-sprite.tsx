// An agent sprite sized to whole device pixels: every sprite pixel covers the same whole number
// of device pixels at any device pixel ratio, so the figure stays crisp.
import { useLayoutEffect, useRef } from 'react';
import { PixelAgent } from './pixel-agent';
import { spriteDrawing } from './sprite-drawing';
import { hasSprite, rowScaleOf } from './sprite-table';
import { useDevicePixelRatio } from './device-pixel-ratio';

/** Device pixels per sprite pixel at a device pixel ratio: two, rounded to whole device pixels. */
function devicePixelsPerPixel(ratio: number): number {
  return Math.max(1, Math.round(2 * ratio));
}

/** CSS pixels per sprite pixel at a device pixel ratio. */
export function spritePixelSize(ratio: number): number {
  return devicePixelsPerPixel(ratio) / ratio;
}

/**
 * The CSS size of `id`'s sprite (an id of the table) at a device pixel ratio and scale: every
 * sprite pixel, claude's two-pixel rows included, covers the same whole number of device pixels.
 */
export function spriteCssSize(id: string, ratio: number, scale: number): { width: number; height: number } {
  const drawing = spriteDrawing(id);
  const device = devicePixelsPerPixel(ratio) * Math.max(1, Math.round(scale));
  return { width: (drawing.columns * device) / ratio, height: (drawing.rows * rowScaleOf(id) * device) / ratio };
}

export interface AgentSpriteProps {
  /** An agent id; an id without a sprite draws claude. */
  id: string;
  className?: string;
  /** Whole multiples of the base pixel size; 1 by default. */
  scale?: number;
}

export function AgentSprite({ id, className, scale = 1 }: AgentSpriteProps) {
  const drawn = hasSprite(id) ? id : 'claude';
  const ratio = useDevicePixelRatio();
  const holder = useRef<HTMLSpanElement>(null);
  useLayoutEffect(() => {
    const svg = holder.current?.querySelector('svg');
    if (!svg) return;
    const { width, height } = spriteCssSize(drawn, ratio, scale);
    svg.setAttribute('preserveAspectRatio', 'none');
    svg.setAttribute('width', String(width));
    svg.setAttribute('height', String(height));
    svg.style.width = `${width}px`;
    svg.style.height = `${height}px`;
    // A box narrower than the sprite must not squeeze it off the device-pixel grid.
    svg.style.maxWidth = 'none';
  }, [drawn, scale, ratio]);
  return (
    <span ref={holder} className={className} data-agent={drawn} aria-hidden="true">
      <PixelAgent id={drawn} />
    </span>
  );
}
