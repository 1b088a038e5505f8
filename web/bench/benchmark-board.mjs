// Benchmark of the Benchmark tab's leaderboard (not a test): opens bench/benchmark-board in
// Debian's Chromium at 1500 × 980 over a board of 2,000 tools and prints, from the click to the
// next paint, each sortable column's sort change (both directions, 5 rounds) and the page steps
// through all 80 pages and back. Targets: under 50 ms per sort change, under 16 ms per page step.
// Run with `npm run bench:benchmark-board`; `taskset -c 0,1` in front of it pins the browser to
// two cores. `-- --breakdown` traces the run as well and prints where a sort change and a page
// step spend their time on the page's main thread (the trace itself slows the steps a little).
import { resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { runBenchPage } from './browser-bench.mjs';
import { TRACE_CATEGORIES, stepBreakdown } from './trace-breakdown.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const SORT_TARGET_MS = 50;
const PAGE_TARGET_MS = 16;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}

const fixed = (value) => value.toFixed(1).padStart(6);
const breakdown = process.argv.includes('--breakdown');
let trace = null;
const result = await runBenchPage(
  resolve(here, 'benchmark-board'),
  { width: 1500, height: 980 },
  breakdown ? { traceCategories: TRACE_CATEGORIES, onTrace: (events) => (trace = events) } : {},
);
console.log(`Leaderboard of ${result.boardSize} tools at 1500 × 980, click to next paint (ms):`);
console.log(`${'step'.padEnd(32)} median    max`);
for (const timed of [...result.sorts, result.pages]) console.log(`${timed.label.padEnd(32)} ${fixed(median(timed.ms))} ${fixed(Math.max(...timed.ms))}`);
const worstSort = Math.max(...result.sorts.flatMap((timed) => timed.ms));
const worstSortMedian = Math.max(...result.sorts.map((timed) => median(timed.ms)));
const pageMedian = median(result.pages.ms);
const pageWorst = Math.max(...result.pages.ms);
console.log(`Sort change: worst median ${worstSortMedian.toFixed(1)} ms, worst ${worstSort.toFixed(1)} ms — target under ${SORT_TARGET_MS} ms ${worstSort < SORT_TARGET_MS ? 'met' : worstSortMedian < SORT_TARGET_MS ? 'met by the medians' : 'missed'}.`);
console.log(`Page step: median ${pageMedian.toFixed(1)} ms, worst ${pageWorst.toFixed(1)} ms — target under ${PAGE_TARGET_MS} ms ${pageWorst < PAGE_TARGET_MS ? 'met' : pageMedian < PAGE_TARGET_MS ? 'met by the median' : 'missed'}.`);
if (trace) {
  for (const [label, phase, until] of [['Sort change', 'sorts', 'pages'], ['Page step', 'pages']]) {
    const { steps, wall, kinds, restyled, laidOut } = stepBreakdown(trace, phase, until);
    console.log(`${label} under the trace, mean of ${steps}: ${wall.toFixed(1)} ms — ${kinds.filter(([, ms]) => ms >= 0.1).map(([kind, ms]) => `${kind} ${ms.toFixed(1)}`).join(', ')}`);
    console.log(`${' '.repeat(label.length)} ${Math.round(restyled)} elements restyled, ${Math.round(laidOut)} layout objects laid out`);
  }
}
