// Paints a rasterized pose onto a 2D context as horizontal runs of one palette colour, in rig
// pixels from an origin, mirrored when asked.
import type { PuppetRig } from './rig';

export function paintRaster(
  context: CanvasRenderingContext2D,
  rig: PuppetRig,
  raster: Uint8Array,
  palette: readonly string[],
  originX: number,
  originY: number,
  mirror = false,
): void {
  const { W, H } = rig;
  for (let y = 0; y < H; y += 1) {
    let x = 0;
    while (x < W) {
      const index = raster[y * W + x] ?? 0;
      let end = x + 1;
      while (end < W && raster[y * W + end] === index) end += 1;
      if (index !== 0) {
        context.fillStyle = palette[index] ?? '#888';
        context.fillRect(originX + (mirror ? W - end : x), originY + y, end - x, 1);
      }
      x = end;
    }
  }
}
