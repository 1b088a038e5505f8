// Paints rectangles and small glyphs in the scene's named colours onto a canvas, setting the
// fill and the alpha only when they change (a frame is a few hundred small rectangles).
import { rgbaText } from '../color';
import { type SceneColorName, type ScenePalette, isShown } from './palette';

/** A glyph as rows of characters, "." or " " empty, and the colour name of each character. */
export interface Glyph {
  rows: readonly string[];
  colors: Readonly<Record<string, SceneColorName>>;
}

interface GlyphRun {
  x: number;
  y: number;
  width: number;
  color: SceneColorName;
}

// Runs of every glyph painted so far, kept for the life of the page.
const glyphRuns = new WeakMap<Glyph, readonly GlyphRun[]>();

function runsOf(glyph: Glyph): readonly GlyphRun[] {
  const cached = glyphRuns.get(glyph);
  if (cached) return cached;
  const runs: GlyphRun[] = [];
  glyph.rows.forEach((row, y) => {
    let x = 0;
    while (x < row.length) {
      const char = row[x] as string;
      let end = x + 1;
      while (end < row.length && row[end] === char) end += 1;
      const color = glyph.colors[char];
      if (color) runs.push({ x, y, width: end - x, color });
      x = end;
    }
  });
  glyphRuns.set(glyph, runs);
  return runs;
}

export class ScenePainter {
  readonly context: CanvasRenderingContext2D;
  readonly palette: ScenePalette;
  private readonly texts: Readonly<Record<SceneColorName, string>>;
  private fill: SceneColorName | null = null;
  private alpha = 1;

  constructor(context: CanvasRenderingContext2D, palette: ScenePalette) {
    this.context = context;
    this.palette = palette;
    const texts = {} as Record<SceneColorName, string>;
    for (const name of Object.keys(palette) as SceneColorName[]) texts[name] = rgbaText(palette[name]);
    this.texts = texts;
  }

  shows(name: SceneColorName): boolean {
    return isShown(this.palette[name]);
  }

  rect(name: SceneColorName, x: number, y: number, width: number, height: number, alpha = 1): void {
    if (this.fill !== name) {
      this.context.fillStyle = this.texts[name];
      this.fill = name;
    }
    if (this.alpha !== alpha) {
      this.context.globalAlpha = alpha;
      this.alpha = alpha;
    }
    this.context.fillRect(x, y, width, height);
  }

  glyph(glyph: Glyph, x: number, y: number, alpha = 1): void {
    for (const run of runsOf(glyph)) this.rect(run.color, x + run.x, y + run.y, run.width, 1, alpha);
  }

  image(source: CanvasImageSource, x: number, y: number): void {
    if (this.alpha !== 1) {
      this.context.globalAlpha = 1;
      this.alpha = 1;
    }
    this.context.drawImage(source, x, y);
  }
}
