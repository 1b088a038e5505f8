// Runs a benchmark page in Debian's Chromium: builds the page's folder with Vite, serves it on
// 127.0.0.1, opens it at the given viewport and answers what the page left in
// `window.benchResults`. Page errors fail the run. With `traceCategories` the run is traced and
// `onTrace` gets the trace's events.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { build } from 'vite';
import { launchChromium } from '../tests/browser/chromium.mjs';
import { serveStatic } from '../tests/browser/static-server.mjs';

export async function runBenchPage(root, viewport, { traceCategories, onTrace } = {}) {
  const out = mkdtempSync(join(tmpdir(), 'zuv-bench-'));
  await build({
    root,
    base: './',
    configFile: false,
    logLevel: 'warn',
    build: { outDir: out, emptyOutDir: true, reportCompressedSize: false },
  });
  const server = await serveStatic(out);
  const browser = await launchChromium();
  try {
    const page = await browser.newPage({ viewport });
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    if (traceCategories) await browser.startTracing(page, { categories: traceCategories });
    await page.goto(server.url, { waitUntil: 'load' });
    const results = await page.waitForFunction(() => window.benchResults, undefined, { timeout: 120_000 }).then((handle) => handle.jsonValue());
    if (traceCategories) onTrace?.(JSON.parse((await browser.stopTracing()).toString()).traceEvents);
    if (errors.length > 0) throw new Error(errors.join('\n'));
    return results;
  } finally {
    await browser.close();
    await server.close();
    rmSync(out, { recursive: true, force: true });
  }
}
