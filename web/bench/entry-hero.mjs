// Benchmark of the entry scene (not a test): builds bench/entry-hero with Vite, opens it in
// Debian's Chromium and prints the mean cost of one world step plus one full scene draw over
// 1000 frames at 1500 × 980 and 2560 × 1440, and the posed-frame cache hit rate. The canvas is
// made to rasterise every frame (a one-pixel read), as the screen does when it paints.
// Run with `npm run bench:hero`.
import { resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { runBenchPage } from './browser-bench.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const TARGET_MS = 2;

const results = await runBenchPage(resolve(here, 'entry-hero'), { width: 2560, height: 1440 });
console.log('Entry hero: one world step and one full scene draw per frame');
for (const result of results) {
  console.log(
    `  ${result.window.padEnd(12)} scene ${result.scene.padEnd(24)} mean ${result.meanMs.toFixed(3)} ms per frame` +
      ` over ${result.frames} frames (median of 5 rounds; rounds from ${result.bestMs.toFixed(3)} to ${result.worstMs.toFixed(3)} ms)`,
  );
  console.log(
    `  ${''.padEnd(12)} posed frames over all ${result.framesRun} frames run at this size: ${result.lookups} lookups,` +
      ` ${result.madeFrames} made, hit rate ${(result.hitRate * 100).toFixed(2)} %`,
  );
}
const main = results[0];
console.log(`Target at 1500 × 980: under ${TARGET_MS} ms per frame — ${main.meanMs < TARGET_MS ? 'met' : 'missed'}.`);
