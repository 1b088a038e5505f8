// Benchmark of the interface's start (not a test): builds the page as the program embeds it,
// opens it in Debian's Chromium at 1500 × 980 inside a fake desktop shell (signed in, a full
// workspace, a catalogue page of 24) and prints, over several loads:
//   - the first render's work: from the scripts' arrival to the first command (compiling and
//     running the modules until the first call), page start -> the first command, and -> Browse's
//     first result on the page;
//   - the main thread's long tasks (over 50 ms) from the splash's first frame to its end, and
//     the splash's longest still (the longest time between two of its frames);
//   - with --profile, the functions that took the most of the main thread until the first
//     command and until the splash ended (a build without minification, so the names are the
//     sources').
// Run with `npm run bench:first-render [-- --loads N] [-- --profile]`; `taskset -c 0,1` in front
// of it pins the browser to two cores.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { build } from 'vite';
import { launchChromium } from '../tests/browser/chromium.mjs';
import { serveStatic } from '../tests/browser/static-server.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const argv = process.argv.slice(2);
const profile = argv.includes('--profile');
const loadsAt = argv.indexOf('--loads');
const loads = loadsAt >= 0 ? Math.max(1, Number(argv[loadsAt + 1]) || 1) : 7;

const USER = { id: 'u1', name: 'Ada', email: 'ada@example.test', joined: 1767225600, emailVerified: true, locale: 'en' };
const OVERVIEW = {
  total: 900, skills: 700, mcp: 200, installable: 500, generatedAt: '', source: 'bench', agents: [], installed: [], history: [],
  favorites: [], preferences: { theme: 'light', layout: 'grid', target: '' }, featured: [],
  authors: [['acme', 90]], categories: [['kod', 40], ['ajan', 30]], tags: [['testing', 7]], stateDir: '', backups: 0,
};

// The desktop shell's page API, answering every command by name; the page's calls and the
// splash's frames are recorded from the document's start.
const SHELL_SCRIPT = `(() => {
  const user = ${JSON.stringify(USER)};
  const overview = ${JSON.stringify(OVERVIEW)};
  const page = (query) => ({
    items: Array.from({ length: 24 }, (_, i) => ({
      id: 'skill:acme/tools:t' + (i + 1) + '/SKILL.md', name: 'tool-' + (i + 1), description: 'Tool number ' + (i + 1), type: 'skill',
      author: 'acme', repo: 'acme/tools', source: 'https://github.com/acme/tools', tags: [], featured: false, license: null,
      install: { kind: 'skill', repo: 'acme/tools', revision: 'abc', directory: 't' + (i + 1) }, category: 'kod', stars: 5000 - i,
    })),
    total: 24000, page: query.page, pageSize: 24, hasMore: true, totalCapped: true, origin: 'live',
  });
  const answers = {
    site_session: () => ({ signedIn: true, user, protected: true }),
    site_me: () => ({ user }),
    overview: () => overview,
    query_catalog: (args) => page(args.query),
    get_measurement_status: () => ({ enabled: false }),
  };
  const record = (window.__benchStart = { firstCall: null, scriptsLoaded: null, calls: [], longTasks: [], frames: [], splashFirst: null, splashGone: null, result: null });
  const resolved = () => Promise.resolve();
  console.profile('until the first command');
  window.__ZUV_SHELL__ = {
    invoke(command, args) {
      const now = performance.now();
      if (record.firstCall === null) {
        record.firstCall = now;
        console.profileEnd('until the first command');
        const loaded = (prefix) =>
          performance.getEntriesByType('resource').find((entry) => entry.name.includes(prefix) && entry.name.endsWith('.js'))?.responseEnd ?? 0;
        record.scriptsLoaded = Math.max(loaded('/assets/index-'), loaded('/assets/uicore-'));
      }
      record.calls.push([command, now]);
      const answer = answers[command];
      return new Promise((resolve, reject) => setTimeout(() => (answer ? resolve(answer(args)) : reject({ kind: 'unknown' })), 1));
    },
    listen() { return Promise.resolve(() => undefined); },
    unlisten: resolved,
    window: { close: resolved, minimize: resolved, startDragging: resolved, toggleMaximize: resolved },
  };
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) record.longTasks.push([entry.startTime, entry.duration]);
  }).observe({ type: 'longtask', buffered: true });
  const frame = (now) => {
    if (record.splashFirst === null && document.querySelector('.sp-canvas')) record.splashFirst = now;
    if (record.result === null && document.querySelector('.br-results [role="listitem"]')) record.result = now;
    if (record.splashFirst !== null) record.frames.push(now);
    if (record.splashFirst !== null && !document.documentElement.hasAttribute('data-boot')) {
      record.splashGone = now;
      return;
    }
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
})();`;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length === 0 ? 0 : sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}

function summary(record) {
  const inSplash = record.longTasks.filter(([start, length]) => start + length > record.splashFirst && start < record.splashGone);
  let still = 0;
  for (let index = 1; index < record.frames.length; index += 1) still = Math.max(still, record.frames[index] - record.frames[index - 1]);
  return {
    firstCall: record.firstCall,
    scriptsToCall: record.firstCall - record.scriptsLoaded,
    result: record.result,
    splashFirst: record.splashFirst,
    still,
    longest: Math.max(0, ...inSplash.map(([, length]) => length)),
    longTasks: inSplash.length,
    beforeSplashTasks: record.longTasks.filter(([start]) => start < record.splashFirst).map(([, length]) => Math.round(length)),
  };
}

// The self time of each function over the profile until the splash ended, largest first.
function heaviest(cpuProfile, count) {
  const byId = new Map(cpuProfile.nodes.map((node) => [node.id, node]));
  const self = new Map();
  const gaps = cpuProfile.timeDeltas;
  cpuProfile.samples.forEach((id, index) => {
    const node = byId.get(id);
    const { functionName, url, lineNumber } = node.callFrame;
    const key = `${functionName || '(anonymous)'} ${url.split('/').pop()}:${lineNumber + 1}`;
    self.set(key, (self.get(key) ?? 0) + (gaps[index] ?? 0) / 1000);
  });
  return [...self.entries()].sort((a, b) => b[1] - a[1]).slice(0, count);
}

const out = mkdtempSync(join(tmpdir(), 'zuv-bench-first-render-'));
await build({
  configFile: resolve(here, '../vite.config.ts'),
  root: resolve(here, '..'),
  logLevel: 'warn',
  build: { outDir: out, emptyOutDir: true, minify: !profile },
});
const server = await serveStatic(out);
const browser = await launchChromium();
try {
  const results = [];
  for (let load = 0; load < loads; load += 1) {
    const context = await browser.newContext({ viewport: { width: 1500, height: 980 }, colorScheme: 'light' });
    await context.addInitScript(SHELL_SCRIPT);
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    const cdp = profile && load === loads - 1 ? await context.newCDPSession(page) : null;
    const untilFirstCall = cdp ? new Promise((resolve) => cdp.on('Profiler.consoleProfileFinished', (event) => resolve(event.profile))) : null;
    if (cdp) {
      await cdp.send('Profiler.enable');
      await cdp.send('Profiler.setSamplingInterval', { interval: 200 });
      await cdp.send('Profiler.start');
    }
    await page.goto(server.url, { waitUntil: 'load' });
    const record = await page
      .waitForFunction(() => window.__benchStart.splashGone !== null && window.__benchStart, undefined, { timeout: 60_000, polling: 100 })
      .then((handle) => handle.jsonValue());
    if (errors.length > 0) throw new Error(errors.join('\n'));
    results.push(summary(record));
    if (cdp) {
      console.log('Heaviest functions until the first command (self time, ms):');
      for (const [name, ms] of heaviest(await untilFirstCall, 25)) console.log(`  ${ms.toFixed(1).padStart(7)}  ${name}`);
      const { profile: cpuProfile } = await cdp.send('Profiler.stop');
      console.log('Heaviest functions until the splash ended (self time, ms):');
      for (const [name, ms] of heaviest(cpuProfile, 30)) console.log(`  ${ms.toFixed(1).padStart(7)}  ${name}`);
    }
    await context.close();
  }
  const pick = (name) => median(results.map((result) => result[name]));
  console.log(`${loads} loads at 1500 × 980 (medians since the page's start, ms):`);
  console.log(`  the scripts loaded -> the first command ${pick('scriptsToCall').toFixed(0)}`);
  console.log(`  first command ${pick('firstCall').toFixed(0)}, splash's first frame ${pick('splashFirst').toFixed(0)}, Browse's first result ${pick('result').toFixed(0)}`);
  console.log(`  from the splash's first frame to its end: longest still ${pick('still').toFixed(0)} ms, longest task ${pick('longest').toFixed(0)} ms, ${pick('longTasks')} tasks over 50 ms`);
  console.log(`  long tasks before the splash's first frame (last load): ${results.at(-1).beforeSplashTasks.join(', ') || 'none'}`);
} finally {
  await browser.close();
  await server.close();
  rmSync(out, { recursive: true, force: true });
}
