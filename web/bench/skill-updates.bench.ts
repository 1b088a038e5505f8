// Benchmarks of the skill-update loader behind the installed table (not tests; run with
// `npm run bench:updates`): the latest updates of 300 installed skills, once from a cold cache
// (300 fetches through the queue of four, answered at once by a fake site) and once warm (all
// from memory, no fetch), and a restart served from the stored value alone. Each case prints
// the fetches it made, the most that were in flight at once and the storage writes.
import { bench, describe } from 'vitest';
import type { UpdateRow } from '../src/ipc/update-types';
import { createUpdateLoader, UPDATES_STORAGE_KEY, type UpdateLoader } from '../src/screens/updates/update-cache';

const SKILLS = 300;
const KEYS = Array.from({ length: SKILLS }, (_, index) => `k:skill-${index}`);
const ROWS: UpdateRow[] = [
  { skill: 'k:x', title: 'X', version: '2.0', at: 1_766_000_000, note: 'Faster.', auto: false, measure: 'measured', measuredAt: null, before: 70, after: 72, post: null },
  { skill: 'k:x', title: 'X', version: '1.0', at: 1_760_000_000, note: null, auto: false, measure: null, measuredAt: null, before: null, after: null, post: null },
];

class CountingStorage {
  values = new Map<string, string>();
  writes = 0;
  getItem(key: string) {
    return this.values.get(key) ?? null;
  }
  setItem(key: string, value: string) {
    this.writes += 1;
    this.values.set(key, value);
  }
}

interface Run {
  loader: UpdateLoader;
  storage: CountingStorage;
  figures: { fetches: number; inFlight: number; peak: number };
}

function loaderOver(storage = new CountingStorage()): Run {
  const figures = { fetches: 0, inFlight: 0, peak: 0 };
  const loader = createUpdateLoader({
    fetch: async () => {
      figures.fetches += 1;
      figures.inFlight += 1;
      figures.peak = Math.max(figures.peak, figures.inFlight);
      await Promise.resolve();
      figures.inFlight -= 1;
      return ROWS;
    },
    errorKind: () => 'server',
    storage: () => storage as unknown as Storage,
    online: () => true,
  });
  return { loader, storage, figures };
}

const loadAll = (loader: UpdateLoader) => Promise.all(KEYS.map((key) => loader.load(key, 'latest')));

const reported = new Set<string>();
function report(name: string, run: Run): void {
  if (reported.has(name)) return;
  reported.add(name);
  console.log(`${name}: ${run.figures.fetches} fetches, at most ${run.figures.peak} in flight, ${run.storage.writes} storage writes`);
}

const warm = loaderOver();
await loadAll(warm.loader);
const stored = warm.storage.getItem(UPDATES_STORAGE_KEY) ?? '';

describe(`the latest updates of ${SKILLS} installed skills`, () => {
  bench('cold cache', async () => {
    const run = loaderOver();
    await loadAll(run.loader);
    report('cold cache', run);
  });
  bench('warm cache', async () => {
    const before = warm.figures.fetches;
    await loadAll(warm.loader);
    if (warm.figures.fetches !== before) throw new Error('a warm cache fetched');
  });
  bench('restart from the stored value', async () => {
    const storage = new CountingStorage();
    storage.values.set(UPDATES_STORAGE_KEY, stored);
    const run = loaderOver(storage);
    await loadAll(run.loader);
    report('restart from the stored value', run);
  });
});
