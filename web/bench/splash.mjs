// Benchmark of the splash (not a test): builds bench/splash with Vite, opens it in Debian's
// Chromium and prints the mean cost of one splash frame at 1500 × 980 (target under 4 ms).
// Run with `npm run bench:splash`.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { build } from 'vite';
import { launchChromium } from '../tests/browser/chromium.mjs';
import { serveStatic } from '../tests/browser/static-server.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const TARGET_MS = 4;

const out = mkdtempSync(join(tmpdir(), 'zuv-bench-splash-'));
await build({
  root: resolve(here, 'splash'),
  base: './',
  configFile: false,
  logLevel: 'warn',
  build: { outDir: out, emptyOutDir: true, reportCompressedSize: false },
});
const server = await serveStatic(out);
const browser = await launchChromium();
try {
  const page = await browser.newPage({ viewport: { width: 1500, height: 980 } });
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(server.url, { waitUntil: 'load' });
  const result = await page.waitForFunction(() => window.benchResults, undefined, { timeout: 120_000 }).then((handle) => handle.jsonValue());
  if (errors.length > 0) throw new Error(errors.join('\n'));
  console.log(`Splash at 1500 × 980: mean ${result.meanMs.toFixed(3)} ms per frame over ${result.frames} frames.`);
  console.log(`Target: under ${TARGET_MS} ms per frame — ${result.meanMs < TARGET_MS ? 'met' : 'missed'}.`);
} finally {
  await browser.close();
  await server.close();
  rmSync(out, { recursive: true, force: true });
}
