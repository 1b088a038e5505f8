// A small 2D canvas for jsdom, which has none: real pixels for fillRect, clearRect, image data
// and drawImage (source-over), fill styles in hex, rgb()/rgba() and "transparent" (any other text
// is ignored, as a browser ignores a style it cannot parse), and counts of the calls made.
import { vi } from 'vitest';

type Bytes = [number, number, number, number];

function parseColor(text: string): Bytes | null {
  const value = text.trim().toLowerCase();
  if (value === 'transparent') return [0, 0, 0, 0];
  const hex = /^#([0-9a-f]{3}|[0-9a-f]{6})$/.exec(value);
  if (hex?.[1]) {
    const digits = hex[1].length === 3 ? [...hex[1]].map((d) => d + d).join('') : hex[1];
    return [0, 2, 4].map((at) => Number.parseInt(digits.slice(at, at + 2), 16)).concat(255) as Bytes;
  }
  const rgb = /^rgba?\(\s*([\d.]+)\s*,\s*([\d.]+)\s*,\s*([\d.]+)\s*(?:,\s*([\d.]+)\s*)?\)$/.exec(value);
  if (rgb) {
    const alpha = rgb[4] === undefined ? 1 : Number(rgb[4]);
    return [Number(rgb[1]), Number(rgb[2]), Number(rgb[3]), Math.round(alpha * 255)];
  }
  return null;
}

export class FakeContext2D {
  readonly canvas: HTMLCanvasElement;
  readonly calls = new Map<string, number>();
  /** Every canvas drawn onto this one, in order. */
  readonly drawn: HTMLCanvasElement[] = [];
  globalAlpha = 1;
  imageSmoothingEnabled = true;
  font = '10px sans-serif';
  letterSpacing = '0px';
  fontStretch = 'normal';
  textBaseline = 'alphabetic';
  private style: Bytes = [0, 0, 0, 255];
  private styleText = '#000000';
  private pixels = new Uint8ClampedArray(0);
  private size = { width: -1, height: -1 };

  constructor(canvas: HTMLCanvasElement) {
    this.canvas = canvas;
  }

  get fillStyle(): string {
    return this.styleText;
  }

  set fillStyle(value: string) {
    const parsed = parseColor(String(value));
    if (!parsed) return;
    this.style = parsed;
    this.styleText = String(value);
  }

  count(name: string): number {
    return this.calls.get(name) ?? 0;
  }

  private note(name: string): void {
    this.calls.set(name, this.count(name) + 1);
  }

  /** The pixel buffer, cleared whenever the canvas was resized (as a real canvas is). */
  buffer(): Uint8ClampedArray {
    const { width, height } = this.canvas;
    if (width !== this.size.width || height !== this.size.height) {
      this.pixels = new Uint8ClampedArray(width * height * 4);
      this.size = { width, height };
    }
    return this.pixels;
  }

  pixel(x: number, y: number): Bytes {
    const data = this.buffer();
    const at = (y * this.canvas.width + x) * 4;
    return [data[at] ?? 0, data[at + 1] ?? 0, data[at + 2] ?? 0, data[at + 3] ?? 0];
  }

  /** The buffer with its size, read once per drawing call: the canvas's size getters are slow in jsdom. */
  private target(): { data: Uint8ClampedArray; width: number; height: number } {
    const data = this.buffer();
    return { data, width: this.size.width, height: this.size.height };
  }

  private blend(
    target: { data: Uint8ClampedArray; width: number; height: number },
    x: number,
    y: number,
    r: number,
    g: number,
    b: number,
    a: number,
    alpha: number,
  ): void {
    const { data, width, height } = target;
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    const at = (y * width + x) * 4;
    const source = (a / 255) * alpha;
    if (source >= 1) {
      data[at] = r;
      data[at + 1] = g;
      data[at + 2] = b;
      data[at + 3] = 255;
      return;
    }
    const below = (data[at + 3] ?? 0) / 255;
    const out = source + below * (1 - source);
    if (out === 0) {
      data.fill(0, at, at + 4);
      return;
    }
    const mix = (s: number, d: number) => (s * source + d * below * (1 - source)) / out;
    data[at] = mix(r, data[at] ?? 0);
    data[at + 1] = mix(g, data[at + 1] ?? 0);
    data[at + 2] = mix(b, data[at + 2] ?? 0);
    data[at + 3] = out * 255;
  }

  fillRect(x: number, y: number, w: number, h: number): void {
    this.note('fillRect');
    const [r, g, b, a] = this.style;
    const target = this.target();
    for (let row = Math.round(y); row < Math.round(y + h); row += 1) {
      for (let column = Math.round(x); column < Math.round(x + w); column += 1) this.blend(target, column, row, r, g, b, a, this.globalAlpha);
    }
  }

  clearRect(x: number, y: number, w: number, h: number): void {
    this.note('clearRect');
    const { width } = this.canvas;
    const data = this.buffer();
    for (let row = Math.max(0, Math.round(y)); row < Math.min(this.canvas.height, Math.round(y + h)); row += 1) {
      for (let column = Math.max(0, Math.round(x)); column < Math.min(width, Math.round(x + w)); column += 1) {
        data.fill(0, (row * width + column) * 4, (row * width + column) * 4 + 4);
      }
    }
  }

  createImageData(width: number, height: number): ImageData {
    return { width, height, data: new Uint8ClampedArray(width * height * 4), colorSpace: 'srgb' } as ImageData;
  }

  getImageData(x: number, y: number, width: number, height: number): ImageData {
    this.note('getImageData');
    const image = this.createImageData(width, height);
    const data = this.buffer();
    const stride = this.canvas.width;
    for (let row = 0; row < height; row += 1) {
      const from = y + row;
      if (from < 0 || from >= this.canvas.height) continue;
      const left = Math.max(0, x);
      const right = Math.min(stride, x + width);
      if (right <= left) continue;
      image.data.set(data.subarray((from * stride + left) * 4, (from * stride + right) * 4), (row * width + (left - x)) * 4);
    }
    return image;
  }

  /** Copies the image, or only its rectangle (dirtyX, dirtyY, dirtyWidth, dirtyHeight), with its top left at (dx, dy). */
  putImageData(image: ImageData, dx: number, dy: number, ...dirty: number[]): void {
    this.note('putImageData');
    const [fromX, fromY, fromWidth, fromHeight] = dirty.length === 4 ? dirty : [0, 0, image.width, image.height];
    const { width } = this.canvas;
    const data = this.buffer();
    for (let row = fromY ?? 0; row < (fromY ?? 0) + (fromHeight ?? 0); row += 1) {
      for (let column = fromX ?? 0; column < (fromX ?? 0) + (fromWidth ?? 0); column += 1) {
        const x = dx + column;
        const y = dy + row;
        if (x < 0 || y < 0 || x >= width || y >= this.canvas.height) continue;
        if (column < 0 || row < 0 || column >= image.width || row >= image.height) continue;
        data.set(image.data.subarray((row * image.width + column) * 4, (row * image.width + column) * 4 + 4), (y * width + x) * 4);
      }
    }
  }

  /** Source-over copies of a canvas with a fake context; (source, dx, dy), (…, dw, dh) or the nine-argument form. */
  drawImage(source: HTMLCanvasElement, ...args: number[]): void {
    this.note('drawImage');
    this.drawn.push(source);
    const from = contextOf(source);
    if (!from) return;
    const [sx, sy, sw, sh, dx, dy, dw, dh] =
      args.length === 8
        ? (args as [number, number, number, number, number, number, number, number])
        : args.length === 4
          ? [0, 0, source.width, source.height, args[0] ?? 0, args[1] ?? 0, args[2] ?? 0, args[3] ?? 0]
          : [0, 0, source.width, source.height, args[0] ?? 0, args[1] ?? 0, source.width, source.height];
    const pixels = from.buffer();
    const stride = source.width;
    const sourceHeight = source.height;
    const target = this.target();
    for (let row = 0; row < Math.round(dh); row += 1) {
      const fromRow = sy + Math.floor((row * sh) / dh);
      if (fromRow < 0 || fromRow >= sourceHeight) continue;
      for (let column = 0; column < Math.round(dw); column += 1) {
        const fromColumn = sx + Math.floor((column * sw) / dw);
        if (fromColumn < 0 || fromColumn >= stride) continue;
        const at = (fromRow * stride + fromColumn) * 4;
        const a = pixels[at + 3] ?? 0;
        if (a === 0) continue;
        this.blend(target, Math.round(dx) + column, Math.round(dy) + row, pixels[at] ?? 0, pixels[at + 1] ?? 0, pixels[at + 2] ?? 0, a, this.globalAlpha);
      }
    }
  }

  measureText(text: string): TextMetrics {
    const size = Number.parseFloat(/(\d+(?:\.\d+)?)px/.exec(this.font)?.[1] ?? '10');
    return { width: text.length * size * 0.5, fontBoundingBoxAscent: 0, fontBoundingBoxDescent: 0 } as TextMetrics;
  }

  fillText(): void {
    this.note('fillText');
  }

  setTransform(): void {}
  beginPath(): void {}
  arc(): void {}
  rect(): void {}
  clip(): void {}
  fill(): void {}
  save(): void {}
  restore(): void {}
}

const contexts = new WeakMap<HTMLCanvasElement, FakeContext2D>();

const made: FakeContext2D[] = [];

export function contextOf(canvas: HTMLCanvasElement): FakeContext2D | undefined {
  return contexts.get(canvas);
}

/** Every context made since the fake was installed, in order. */
export function contextsMade(): readonly FakeContext2D[] {
  return made;
}

/** Gives every canvas a fake 2D context for the current test. */
export function installFakeCanvas(): void {
  made.length = 0;
  vi.spyOn(HTMLCanvasElement.prototype, 'getContext').mockImplementation(function (this: HTMLCanvasElement) {
    let context = contexts.get(this);
    if (!context) {
      context = new FakeContext2D(this);
      contexts.set(this, context);
      made.push(context);
    }
    return context as unknown as CanvasRenderingContext2D;
  } as unknown as HTMLCanvasElement['getContext']);
}
