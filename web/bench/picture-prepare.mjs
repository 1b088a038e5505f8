// Benchmark of the picture preparation (not a test): opens bench/picture-prepare in Debian's
// Chromium and prints how long a community cover takes to be made ready from a 6000 × 4000
// JPEG (target under 1.5 s), with the source's size and what came out. Run with
// `npm run bench:picture-prepare`.
import { resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { runBenchPage } from './browser-bench.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const TARGET_MS = 1500;

const result = await runBenchPage(resolve(here, 'picture-prepare'), { width: 1500, height: 980 });
if (result.error) throw new Error(result.error);
const sorted = [...result.times].sort((a, b) => a - b);
const median = sorted[Math.floor(sorted.length / 2)];
const worst = sorted[sorted.length - 1];
console.log(`Cover from a 6000 × 4000 JPEG of ${(result.sourceBytes / 1048576).toFixed(1)} MB: median ${median.toFixed(0)} ms, ` +
  `from ${sorted[0].toFixed(0)} to ${worst.toFixed(0)} ms over ${sorted.length} runs; ${result.type}, ${(result.bytes / 1024).toFixed(0)} KiB.`);
console.log(`Target: under ${TARGET_MS} ms for every run — ${worst < TARGET_MS ? 'met' : 'missed'}.`);
