// The browser tests' worker pool, run for real: Vitest in a process of its own, on the pool a
// two-core machine gets, over planted files that end at different times, so that workers fall
// idle while others still run. Every file must report, and the run must end on its own summary.
import { execFile } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { afterEach, expect, it } from 'vitest';
import { browserWorkerPool } from '../../browser/worker-pool';

const WEB_ROOT = resolve(__dirname, '../../..');
const VITEST_CLI = join(WEB_ROOT, 'node_modules/vitest/vitest.mjs');
const POOL_MODULE = join(WEB_ROOT, 'tests/browser/worker-pool.ts');

let planted: string | null = null;
afterEach(() => {
  if (planted) rmSync(planted, { recursive: true, force: true });
  planted = null;
});

interface RunResult {
  code: number;
  output: string;
}

function runVitest(root: string): Promise<RunResult> {
  // The planted run must not take itself for a worker of this one.
  const env = Object.fromEntries(Object.entries(process.env).filter(([key]) => !/^(VITEST|TINYPOOL)/.test(key)));
  return new Promise((done) => {
    execFile(process.execPath, [VITEST_CLI, 'run', '--root', root, '--config', join(root, 'vitest.config.mjs')], { env: { ...env, NO_COLOR: '1' } }, (error, stdout, stderr) =>
      done({ code: error ? Number(error.code ?? 1) : 0, output: `${stdout}${stderr}` }),
    );
  });
}

it('lets every file of a two-core run report, though workers fall idle while others still run', async () => {
  const pool = browserWorkerPool(2);
  expect(pool.maxWorkers).toBeGreaterThan(1);
  planted = mkdtempSync(join(tmpdir(), 'zuv-worker-pool-'));
  const files = pool.maxWorkers * 2;
  for (let index = 1; index <= files; index += 1) {
    writeFileSync(join(planted, `wait-${index}.test.mjs`), `it('waits ${index}', () => new Promise((done) => setTimeout(done, ${index * 150})));\n`);
  }
  writeFileSync(
    join(planted, 'vitest.config.mjs'),
    `import { browserWorkerPool } from ${JSON.stringify(POOL_MODULE)};\n` +
      `export default { test: { include: ['*.test.mjs'], globals: true, environment: 'node', isolate: false, ...browserWorkerPool(2) } };\n`,
  );
  const { code, output } = await runVitest(planted);
  expect(output).not.toContain('Terminating worker thread');
  expect(output).toMatch(new RegExp(`Test Files\\s+${files} passed \\(${files}\\)`));
  expect(code).toBe(0);
}, 60_000);
