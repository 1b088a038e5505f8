// The browser tests: the built interface served on 127.0.0.1, driven in Debian's Chromium
// through playwright-core (tests/browser).
import { availableParallelism } from 'node:os';
import { defineConfig } from 'vitest/config';
import { browserWorkerPool } from './tests/browser/worker-pool';

// The cores this process may use (it follows `taskset`).
const cores = availableParallelism();

export default defineConfig({
  test: {
    include: ['tests/browser/**/*.test.ts'],
    environment: 'node',
    globalSetup: ['tests/browser/global-setup.ts'],
    testTimeout: 30_000,
    hookTimeout: 60_000,
    // A poll waits for what the page is to show. Its default of one second is a fixed time,
    // which two busy cores outrun while the page is still on its way (a queued install's next
    // job, a transition's commit); a poll that holds returns at its first true look all the same.
    expect: { poll: { timeout: 10_000 } },
    // Each test file has its own Chromium (a fresh profile folder from playwright-core, its own
    // pages), and the files share only the global set-up's two static servers, which serve any
    // number of requests at once. A worker runs one file after another in the modules it has
    // loaded (playwright-core and the helpers; each test file itself runs afresh): loading them
    // again for every file cost about a second each. The helpers keep no state past a file:
    // the harness ends its browser, pages and contexts when a file ends. How many files run at
    // once, and why the pool keeps its workers: tests/browser/worker-pool.ts.
    isolate: false,
    ...browserWorkerPool(cores),
  },
});
