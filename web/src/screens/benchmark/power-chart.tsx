// The power index chart: free and paid lines over the index points as inline SVG, sized to its
// box. The pointer or the arrow keys select a day; the selection shows a line, the dots and a
// note on the side away from it, and clears when the pointer leaves or the focus goes.
import { type KeyboardEvent, type PointerEvent, memo, useEffect, useMemo, useRef, useState } from 'react';
import { formatFixed, formatIsoDay, getLanguage, pickText } from '../../i18n';
import { Button } from '../../ui';
import {
  type ChartScale,
  type Frame,
  chartScale,
  dayLabelIndexes,
  endLabelYs,
  indexValues,
  linePath,
  movedSelection,
  nearestPoint,
  pointX,
  valueY,
} from './chart-scale';
import type { IndexPoint } from './trend-data';

const HEIGHT = 240;
const START_WIDTH = 640;
const FRAME_EDGES = { left: 44, right: 96, top: 16, bottom: 30 };

function oneDecimal(value: number | null): string {
  return value === null ? '—' : formatFixed(value, 1);
}

function lastValue(values: readonly (number | null)[]): number {
  for (let i = values.length - 1; i >= 0; i -= 1) {
    const value = values[i];
    if (value !== null && value !== undefined) return value;
  }
  return 0;
}

export function chartText(points: readonly IndexPoint[]): string {
  const free = formatFixed(lastValue(points.map((point) => point.free)), 1);
  const paid = formatFixed(lastValue(points.map((point) => point.paid)), 1);
  return pickText(
    `Power index over ${points.length} days. Free ends at ${free}, paid at ${paid}. Use the arrow keys to read each day.`,
    `${points.length} günlük güç endeksi. Ücretsiz ${free}, ücretli ${paid} ile bitiyor. Günleri okumak için ok tuşlarını kullan.`,
  );
}

function useWidth() {
  const box = useRef<HTMLDivElement>(null);
  const [width, setWidth] = useState(START_WIDTH);
  useEffect(() => {
    const element = box.current;
    if (!element || typeof ResizeObserver === 'undefined') return undefined;
    const observer = new ResizeObserver((entries) => {
      const measured = Math.round(entries[0]?.contentRect.width ?? 0);
      if (measured > 0) setWidth(measured);
    });
    observer.observe(element);
    return () => observer.disconnect();
  }, []);
  return { box, width };
}

interface SeriesProps {
  name: 'free' | 'paid';
  values: readonly (number | null)[];
  scale: ChartScale;
  frame: Frame;
  labelY: number | null;
}

function Series({ name, values, scale, frame, labelY }: SeriesProps) {
  const last = values[values.length - 1] ?? null;
  const x = pointX(values.length - 1, values.length, frame);
  return (
    <g className={`bm-series bm-series-${name}`}>
      <path className="bm-series-line" d={linePath(values, scale, frame)} />
      {last !== null && labelY !== null ? (
        <>
          <circle className="bm-series-dot" cx={x} cy={valueY(last, scale, frame)} r={4} />
          <text className="bm-series-label" x={x + 10} y={labelY} dominantBaseline="middle">
            {`${formatFixed(last, 1)} ${name === 'free' ? pickText('Free', 'Ücretsiz') : pickText('Paid', 'Ücretli')}`}
          </text>
        </>
      ) : null}
    </g>
  );
}

interface LinesProps {
  points: readonly IndexPoint[];
  scale: ChartScale;
  frame: Frame;
}

// The grid, the day labels and both lines; the same for every selection, so kept while it moves.
const ChartLines = memo(function ChartLines({ points, scale, frame }: LinesProps) {
  const count = points.length;
  const free = points.map((point) => point.free);
  const paid = points.map((point) => point.paid);
  const lastFree = free[count - 1] ?? null;
  const lastPaid = paid[count - 1] ?? null;
  const labels = endLabelYs(lastFree === null ? null : valueY(lastFree, scale, frame), lastPaid === null ? null : valueY(lastPaid, scale, frame));
  return (
    <>
      <g className="bm-chart-grid">
        {scale.ticks.map((tick) => {
          const y = valueY(tick, scale, frame);
          return (
            <g key={tick}>
              <line x1={frame.left} x2={frame.width - frame.right} y1={y} y2={y} />
              <text x={frame.left - 8} y={y} textAnchor="end" dominantBaseline="middle">
                {formatFixed(tick, 0)}
              </text>
            </g>
          );
        })}
      </g>
      <g className="bm-chart-days">
        {dayLabelIndexes(count).map((index) => (
          <text key={index} x={pointX(index, count, frame)} y={frame.height - 8} textAnchor={index === 0 ? 'start' : index === count - 1 ? 'end' : 'middle'}>
            {formatIsoDay(points[index]?.day ?? '')}
          </text>
        ))}
      </g>
      <Series name="free" values={free} scale={scale} frame={frame} labelY={labels.free} />
      <Series name="paid" values={paid} scale={scale} frame={frame} labelY={labels.paid} />
    </>
  );
});

function IndexTable({ points }: { points: readonly IndexPoint[] }) {
  return (
    <div className="bm-table-wrap bm-trend-table">
      <table className="bm-table">
        <thead>
          <tr>
            <th scope="col">{pickText('Day', 'Gün')}</th>
            <th scope="col">{pickText('Free', 'Ücretsiz')}</th>
            <th scope="col">{pickText('Paid', 'Ücretli')}</th>
          </tr>
        </thead>
        <tbody>
          {[...points].reverse().map((point, index) => (
            <tr key={`${point.day}-${index}`}>
              <td>{formatIsoDay(point.day)}</td>
              <td>{oneDecimal(point.free)}</td>
              <td>{oneDecimal(point.paid)}</td>
            </tr>
          ))}
        </tbody>
      </table>
    </div>
  );
}

export function PowerChart({ points }: { points: readonly IndexPoint[] }) {
  const { box, width } = useWidth();
  const [selected, setSelected] = useState<number | null>(null);
  const [tableOpen, setTableOpen] = useState(false);
  const language = getLanguage();
  const scale = useMemo(() => chartScale(indexValues(points)), [points]);
  // One frame object per size, so that the lines stay as they are while the selection moves.
  const frame = useMemo<Frame>(() => ({ width, height: HEIGHT, ...FRAME_EDGES }), [width]);
  const count = points.length;
  const chosen = selected !== null && selected < count ? selected : null;
  const label = useMemo(() => chartText(points), [points, language]); // eslint-disable-line react-hooks/exhaustive-deps
  if (!scale) return null;

  const onKeyDown = (event: KeyboardEvent) => {
    const next = movedSelection(event.key, chosen, count);
    if (next === undefined) return;
    event.preventDefault();
    setSelected(next);
  };
  const onPointerMove = (event: PointerEvent<SVGSVGElement>) => {
    const bounds = event.currentTarget.getBoundingClientRect();
    setSelected(nearestPoint(event.clientX - bounds.left, count, frame));
  };

  const point = chosen === null ? null : points[chosen];
  const selectedX = chosen === null ? 0 : pointX(chosen, count, frame);
  const noteSide = selectedX < width / 2 ? 'end' : 'start';
  return (
    <div className="bm-chart-block">
      <div
        ref={box}
        className="bm-chart"
        tabIndex={0}
        role="img"
        aria-label={label}
        onKeyDown={onKeyDown}
        onBlur={() => setSelected(null)}
        data-selected={chosen ?? undefined}
      >
        <svg width={width} height={HEIGHT} viewBox={`0 0 ${width} ${HEIGHT}`} aria-hidden onPointerMove={onPointerMove} onPointerLeave={() => setSelected(null)}>
          <ChartLines key={language} points={points} scale={scale} frame={frame} />
          {point ? (
            <g className="bm-chart-selection">
              <line x1={selectedX} x2={selectedX} y1={frame.top} y2={HEIGHT - frame.bottom} />
              {point.free !== null ? <circle className="bm-series-free" cx={selectedX} cy={valueY(point.free, scale, frame)} r={4} /> : null}
              {point.paid !== null ? <circle className="bm-series-paid" cx={selectedX} cy={valueY(point.paid, scale, frame)} r={4} /> : null}
            </g>
          ) : null}
        </svg>
        <div className="bm-chart-note" data-side={noteSide} aria-live="polite" hidden={!point}>
          {point ? (
            <>
              <strong>{formatIsoDay(point.day)}</strong>
              <span>{`${pickText('Free', 'Ücretsiz')} ${oneDecimal(point.free)}`}</span>
              <span>{`${pickText('Paid', 'Ücretli')} ${oneDecimal(point.paid)}`}</span>
            </>
          ) : null}
        </div>
      </div>
      <Button size="sm" variant="ghost" aria-expanded={tableOpen} onClick={() => setTableOpen((open) => !open)}>
        {pickText('Show as table', 'Tablo olarak göster')}
      </Button>
      {tableOpen ? <IndexTable points={points} /> : null}
    </div>
  );
}
