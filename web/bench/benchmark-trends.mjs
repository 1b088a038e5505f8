// Benchmark of the Benchmark tab's Trends and Field reports (not a test): opens
// bench/benchmark-trends in Debian's Chromium at 1500 × 980 with the answers there (30 index
// points, 400 days, 200 skills and 50 models) and prints the time from the render of both
// sections to the next paint, and of each arrow-key step of the chart's reading. Targets: under
// 30 ms to render the two sections, under 8 ms per arrow-key step. Run with
// `npm run bench:benchmark-trends`; `taskset -c 2,3` in front of it pins the browser to two cores.
import { resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { runBenchPage } from './browser-bench.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const RENDER_TARGET_MS = 30;
const KEY_TARGET_MS = 8;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}

function verdict(values, target) {
  const worst = Math.max(...values);
  const middle = median(values);
  return `median ${middle.toFixed(1)} ms, worst ${worst.toFixed(1)} ms — target under ${target} ms ${worst < target ? 'met' : middle < target ? 'met by the median' : 'missed'}`;
}

const result = await runBenchPage(resolve(here, 'benchmark-trends'), { width: 1500, height: 980 });
console.log('Trends and Field reports at 1500 × 980 (30 points, 400 days, 200 skills, 50 models):');
// The first render also compiles the sections' code paths; it is shown on its own.
console.log(`First render: ${result.renders[0].toFixed(1)} ms`);
console.log(`Render of both sections (${result.renders.length - 1} later rounds): ${verdict(result.renders.slice(1), RENDER_TARGET_MS)}.`);
console.log(`Arrow-key step (${result.keys.length} steps): ${verdict(result.keys, KEY_TARGET_MS)}.`);
