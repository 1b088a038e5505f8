// Shows the scene's frames on panes, canvases laid in a grid over the scene's own canvas (which
// keeps the scene's box and is itself left undrawn): a frame is composed whole on a canvas of its
// own and compared with the frame shown before in tiles, and each pane takes one copy of the
// bounds of its changed tiles. The engine repaints each copied area of the window on its own and
// pays for every area it repaints, so a blinking light at one end and a walking figure at the
// other cost two small repaints, not one of the whole window. Every canvas here is kept in memory,
// so showing a frame reads nothing back from a graphics card.
import { memoryContext } from './background';

export const TILE = 8;
/** The panes' grid: each repaint has a cost of its own, so more panes would cost more than they save. */
export const PANE_COLUMNS = 4;
export const PANE_ROWS = 2;

function tileChanged(now: Uint32Array, shown: Uint32Array, stride: number, x: number, y: number, width: number, rows: number): boolean {
  for (let row = y; row < y + rows; row += 1) {
    const start = row * stride + x;
    for (let at = start; at < start + width; at += 1) {
      if (now[at] !== shown[at]) return true;
    }
  }
  return false;
}

interface Pane {
  x: number;
  y: number;
  width: number;
  height: number;
  canvas: HTMLCanvasElement;
  context: CanvasRenderingContext2D;
}

/** The scene's size in scene pixels and how many CSS pixels one scene pixel takes. */
export interface PresenterSize {
  width: number;
  height: number;
  cssPerPixel: number;
}

function paneSpan(total: number, parts: number): number {
  return Math.max(TILE, Math.ceil(total / parts / TILE) * TILE);
}

export class ChangedTilePresenter {
  /** Where a frame is composed before it is shown. */
  readonly context: CanvasRenderingContext2D;
  private readonly size: PresenterSize;
  private readonly panes: Pane[];
  private shown: Uint32Array | null = null;

  /**
   * A presenter over the scene's canvas (`scene`, anchored to the bottom left of its parent), its
   * panes added after it; null when the page gives no 2D context.
   */
  static create(scene: HTMLCanvasElement, size: PresenterSize): ChangedTilePresenter | null {
    const composing = document.createElement('canvas');
    composing.width = size.width;
    composing.height = size.height;
    const context = memoryContext(composing);
    if (!context) return null;
    const panes: Pane[] = [];
    const paneWidth = paneSpan(size.width, PANE_COLUMNS);
    const paneHeight = paneSpan(size.height, PANE_ROWS);
    for (let y = 0; y < size.height; y += paneHeight) {
      for (let x = 0; x < size.width; x += paneWidth) {
        const after = panes[panes.length - 1]?.canvas ?? scene;
        const pane = makePane(after, size, x, y, Math.min(paneWidth, size.width - x), Math.min(paneHeight, size.height - y));
        if (pane) panes.push(pane);
      }
    }
    return new ChangedTilePresenter(context, size, panes);
  }

  private constructor(context: CanvasRenderingContext2D, size: PresenterSize, panes: Pane[]) {
    this.context = context;
    this.size = size;
    this.panes = panes;
  }

  /** Removes the panes from the page. */
  dispose(): void {
    for (const pane of this.panes) pane.canvas.remove();
    this.panes.length = 0;
  }

  /** Shows the composed frame; answers how many panes it copied to (0 when nothing changed). */
  present(): number {
    const { width, height } = this.size;
    const frame = this.context.getImageData(0, 0, width, height);
    const pixels = new Uint32Array(frame.data.buffer, frame.data.byteOffset, width * height);
    const shown = this.shown;
    if (!shown) {
      // The first frame goes whole onto every pane.
      for (const pane of this.panes) pane.context.putImageData(frame, -pane.x, -pane.y, pane.x, pane.y, pane.width, pane.height);
      this.shown = pixels.slice();
      return this.panes.length;
    }
    let copies = 0;
    for (const pane of this.panes) {
      let left = Infinity;
      let top = Infinity;
      let right = -Infinity;
      let bottom = -Infinity;
      for (let y = pane.y; y < pane.y + pane.height; y += TILE) {
        const rows = Math.min(TILE, pane.y + pane.height - y);
        for (let x = pane.x; x < pane.x + pane.width; x += TILE) {
          const columns = Math.min(TILE, pane.x + pane.width - x);
          if (!tileChanged(pixels, shown, width, x, y, columns, rows)) continue;
          left = Math.min(left, x);
          top = Math.min(top, y);
          right = Math.max(right, x + columns);
          bottom = Math.max(bottom, y + rows);
        }
      }
      if (right < 0) continue;
      pane.context.putImageData(frame, -pane.x, -pane.y, left, top, right - left, bottom - top);
      copies += 1;
    }
    if (copies > 0) shown.set(pixels);
    return copies;
  }
}

/** A pane of the scene at (x, y), placed in the page after `after`. */
function makePane(after: Element, size: PresenterSize, x: number, y: number, width: number, height: number): Pane | null {
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  const context = memoryContext(canvas);
  if (!context) return null;
  const css = (pixels: number) => `${pixels * size.cssPerPixel}px`;
  canvas.className = 'en-world-pane';
  // Where the pane lies in the scene, in scene pixels.
  canvas.dataset.x = String(x);
  canvas.dataset.y = String(y);
  canvas.style.left = css(x);
  canvas.style.bottom = css(size.height - y - height);
  canvas.style.width = css(width);
  canvas.style.height = css(height);
  after.after(canvas);
  return { x, y, width, height, canvas, context };
}
