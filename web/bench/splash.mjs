// Benchmark of the splash (not a test): opens bench/splash in Debian's Chromium and prints the
// mean cost of one splash frame at 1500 × 980 (target under 4 ms). Run with `npm run bench:splash`.
import { resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { runBenchPage } from './browser-bench.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const TARGET_MS = 4;

const result = await runBenchPage(resolve(here, 'splash'), { width: 1500, height: 980 });
console.log(`Splash at 1500 × 980: mean ${result.meanMs.toFixed(3)} ms per frame over ${result.frames} frames.`);
console.log(`Target: under ${TARGET_MS} ms per frame — ${result.meanMs < TARGET_MS ? 'met' : 'missed'}.`);
