// The browser tests: the built interface served on 127.0.0.1, driven in Debian's Chromium
// through playwright-core (tests/browser).
import { availableParallelism } from 'node:os';
import { defineConfig } from 'vitest/config';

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
    // Each test file runs in a worker of its own with its own Chromium (a fresh profile folder
    // from playwright-core, its own pages), and the files share only the global set-up's two
    // static servers, which serve any number of requests at once; nothing else is shared. One
    // file at a time leaves a third of two cores idle (the tests wait on the page's frames and
    // timers as much as they compute), so two files run side by side from two cores, and one
    // for every two cores from four (each Chromium takes a few hundred MB).
    fileParallelism: cores >= 2,
    maxWorkers: Math.max(cores >= 2 ? 2 : 1, Math.floor(cores / 2)),
  },
});
