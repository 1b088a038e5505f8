// The power index chart's geometry without a screen: the vertical scale, the points' places, the
// lines with their gaps, the end labels, the day labels and the nearest point to the pointer.
import type { IndexPoint } from './trend-data';

export interface ChartScale {
  low: number;
  high: number;
  step: number;
  ticks: number[];
}

const INTERVALS = 4;
export const LABEL_GAP = 16;

function roundTo3(value: number): number {
  return Math.round(value * 1000) / 1000;
}

/** A scale of 1, 2, 5 or 10 × 10^k steps over the values, aiming at four intervals. */
export function chartScale(values: readonly number[]): ChartScale | null {
  if (values.length === 0) return null;
  let low = Math.min(...values);
  let high = Math.max(...values);
  if (low === high) {
    low -= 1;
    high += 1;
  }
  const raw = (high - low) / INTERVALS;
  const magnitude = 10 ** Math.floor(Math.log10(raw));
  const n = raw / magnitude;
  const step = magnitude * (n <= 1 ? 1 : n <= 2 ? 2 : n <= 5 ? 5 : 10);
  const first = Math.floor(roundTo3(low / step)) * step;
  const last = Math.ceil(roundTo3(high / step)) * step;
  const ticks: number[] = [];
  const count = Math.round((last - first) / step);
  for (let i = 0; i <= count; i += 1) ticks.push(roundTo3(first + i * step));
  return { low: roundTo3(first), high: roundTo3(last), step, ticks };
}

/** Every free and paid value of the points. */
export function indexValues(points: readonly IndexPoint[]): number[] {
  return points.flatMap((point) => [point.free, point.paid].filter((value): value is number => value !== null));
}

/** The chart needs two points and at least one value among them. */
export function hasHistory(points: readonly IndexPoint[]): boolean {
  return points.length >= 2 && indexValues(points).length > 0;
}

export interface Frame {
  width: number;
  height: number;
  left: number;
  right: number;
  top: number;
  bottom: number;
}

export function pointX(index: number, count: number, frame: Frame): number {
  const span = frame.width - frame.left - frame.right;
  return count <= 1 ? frame.left + span / 2 : frame.left + (span * index) / (count - 1);
}

export function valueY(value: number, scale: ChartScale, frame: Frame): number {
  const span = frame.height - frame.top - frame.bottom;
  return frame.top + span * (1 - (value - scale.low) / (scale.high - scale.low));
}

/** SVG path data of one series; a missing value ends the line and the next value starts it again. */
export function linePath(values: readonly (number | null)[], scale: ChartScale, frame: Frame): string {
  let path = '';
  let drawing = false;
  values.forEach((value, index) => {
    if (value === null || !Number.isFinite(value)) {
      drawing = false;
      return;
    }
    const x = pointX(index, values.length, frame).toFixed(1);
    const y = valueY(value, scale, frame).toFixed(1);
    path += `${drawing ? 'L' : 'M'}${x} ${y}`;
    drawing = true;
  });
  return path;
}

/** The heights of the two end labels: closer than 16 px, both move apart equally until they are. */
export function endLabelYs(free: number | null, paid: number | null): { free: number | null; paid: number | null } {
  if (free === null || paid === null || Math.abs(free - paid) >= LABEL_GAP) return { free, paid };
  const middle = (free + paid) / 2;
  // The paid line usually runs higher; on equal values the paid label goes up.
  const paidAbove = paid <= free;
  const half = LABEL_GAP / 2;
  return paidAbove ? { free: middle + half, paid: middle - half } : { free: middle - half, paid: middle + half };
}

/** The points that carry a day label: the first, the middle and the last. */
export function dayLabelIndexes(count: number): number[] {
  if (count === 0) return [];
  return [...new Set([0, Math.floor((count - 1) / 2), count - 1])];
}

/** The point nearest to `x` across the chart. */
export function nearestPoint(x: number, count: number, frame: Frame): number {
  if (count <= 1) return 0;
  const span = frame.width - frame.left - frame.right;
  const place = Math.round(((x - frame.left) / span) * (count - 1));
  return Math.min(count - 1, Math.max(0, place));
}

/** The selection after a key, or undefined when the key does not move it. */
export function movedSelection(key: string, selected: number | null, count: number): number | undefined {
  if (count === 0) return undefined;
  const from = selected ?? count - 1;
  switch (key) {
    case 'ArrowLeft':
      return selected === null ? count - 1 : Math.max(0, from - 1);
    case 'ArrowRight':
      return selected === null ? count - 1 : Math.min(count - 1, from + 1);
    case 'Home':
      return 0;
    case 'End':
      return count - 1;
    default:
      return undefined;
  }
}
