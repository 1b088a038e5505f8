// Benchmark of the entry scene (not a test): builds bench/entry-hero with Vite, opens it in
// Debian's Chromium and prints the mean cost of one world step plus one full scene draw over
// 1000 frames at 1500 × 980 and 2560 × 1440, and the posed-frame cache hit rate. The canvas is
// made to rasterise every frame (a one-pixel read), as the screen does when it paints.
// Run with `npm run bench:hero`.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { build } from 'vite';
import { launchChromium } from '../tests/browser/chromium.mjs';
import { serveStatic } from '../tests/browser/static-server.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const TARGET_MS = 2;

const out = mkdtempSync(join(tmpdir(), 'zuv-bench-hero-'));
await build({
  root: resolve(here, 'entry-hero'),
  base: './',
  configFile: false,
  logLevel: 'warn',
  build: { outDir: out, emptyOutDir: true, reportCompressedSize: false },
});
const server = await serveStatic(out);
const browser = await launchChromium();
try {
  const page = await browser.newPage({ viewport: { width: 2560, height: 1440 } });
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(server.url, { waitUntil: 'load' });
  await page.waitForFunction(() => 'benchResults' in window || document.readyState === 'complete', undefined, { timeout: 120_000 });
  const results = await page.waitForFunction(() => window.benchResults, undefined, { timeout: 120_000 }).then((handle) => handle.jsonValue());
  if (errors.length > 0) throw new Error(errors.join('\n'));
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
} finally {
  await browser.close();
  await server.close();
  rmSync(out, { recursive: true, force: true });
}
