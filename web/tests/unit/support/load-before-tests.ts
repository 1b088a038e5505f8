import { beforeAll } from 'vitest';

// The first import of a screen's module graph compiles it, which can take seconds on a loaded
// machine. Files that import their modules lazily (after a fake shell or dialogs are in place)
// load them once here, under a hook's own limit, so that the first test's time is its own.
const LOAD_LIMIT_MS = 60_000;

export function loadBeforeTests(load: () => Promise<unknown>): void {
  beforeAll(async () => {
    await load();
  }, LOAD_LIMIT_MS);
}
