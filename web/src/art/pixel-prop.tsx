// The pixel prop icons (16 × 14, data/props.json) as an SVG whose letters the placing screen
// colours through CSS ("px-{letter}"), or as a canvas painted with given colours.
import propData from './data/props.json';
import { type Rgba, rgbaText } from './color';

export type PropName = keyof typeof propData;

export const PROP_WIDTH = 16;
export const PROP_HEIGHT = 14;

/** Every prop name, in the table's order. */
export const propNames = Object.keys(propData) as PropName[];

export interface PropRun {
  x: number;
  y: number;
  width: number;
  letter: string;
}

export function isPropName(name: string): name is PropName {
  return Object.hasOwn(propData, name);
}

// Runs of every prop asked for, kept for the life of the page.
const runCache = new Map<PropName, readonly PropRun[]>();

/** The horizontal runs of one letter in each row of `name`'s bitmap (`box` for an unknown name). */
export function propRuns(name: string): readonly PropRun[] {
  const known: PropName = isPropName(name) ? name : 'box';
  const cached = runCache.get(known);
  if (cached) return cached;
  const runs: PropRun[] = [];
  propData[known].forEach((row, y) => {
    let x = 0;
    while (x < row.length) {
      const letter = row[x] as string;
      let end = x + 1;
      while (end < row.length && row[end] === letter) end += 1;
      if (letter !== '.') runs.push({ x, y, width: end - x, letter });
      x = end;
    }
  });
  runCache.set(known, runs);
  return runs;
}

export interface PixelPropProps {
  name: string;
  className?: string;
}

export function PixelProp({ name, className = 'pixel-prop' }: PixelPropProps) {
  return (
    <svg
      className={className}
      viewBox={`0 0 ${PROP_WIDTH} ${PROP_HEIGHT}`}
      shapeRendering="crispEdges"
      aria-hidden="true"
      focusable="false"
    >
      {propRuns(name).map((run) => (
        <rect key={`${run.x},${run.y}`} x={run.x} y={run.y} width={run.width} height={1} className={`px-${run.letter}`} />
      ))}
    </svg>
  );
}

/** `name` painted on a 16 × 14 canvas; letters without a colour stay empty. */
export function propCanvas(name: string, colors: Readonly<Record<string, Rgba>>): HTMLCanvasElement {
  const canvas = document.createElement('canvas');
  canvas.width = PROP_WIDTH;
  canvas.height = PROP_HEIGHT;
  const context = canvas.getContext('2d');
  if (!context) return canvas;
  for (const run of propRuns(name)) {
    const colour = colors[run.letter];
    if (!colour) continue;
    context.fillStyle = rgbaText(colour);
    context.fillRect(run.x, run.y, run.width, 1);
  }
  return canvas;
}
