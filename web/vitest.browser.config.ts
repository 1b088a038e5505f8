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
    // Each test file runs in a worker of its own with its own Chromium (a fresh profile folder
    // from playwright-core, its own pages), and the files share only the global set-up's two
    // static servers, which serve any number of requests at once; nothing else is shared. A
    // Chromium driving the interface keeps about two cores busy, so files in parallel only pay
    // with cores to spare: below four cores they run one after another, above that one worker
    // for every two cores (each Chromium takes a few hundred MB).
    fileParallelism: cores >= 4,
    maxWorkers: Math.max(1, Math.floor(cores / 2)),
  },
});
