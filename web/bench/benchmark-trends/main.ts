// The Benchmark tab's Trends and Field reports in the browser at 1500 × 980, with the answers
// already there: a market of 30 index points and eight agents, a community summary of 400 days,
// 200 skills and 50 models, and this desktop's summary of 200 skills. Timed from the render to the
// paint that follows it: both sections mounted anew, 20 rounds; then each arrow-key step of the
// chart's reading across all 30 points and back, 5 rounds. The figures go to `window.benchResults`.
import { createElement, Fragment } from 'react';
import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';
import '../../src/styles/index.css';
import type { ReportsSummary, UsageRow } from '../../src/ipc';
import { FieldSection } from '../../src/screens/benchmark/field-section';
import { readMarket } from '../../src/screens/benchmark/market-view';
import { TrendsSection } from '../../src/screens/benchmark/trends-section';
import '../../src/screens/benchmark/benchmark.css';
import '../../src/screens/benchmark/trends.css';

const DAY_MS = 86_400_000;
const START = Date.UTC(2025, 0, 1);
const dayText = (n: number) => new Date(START + n * DAY_MS).toISOString().slice(0, 10);

const AGENTS = ['claude', 'codex', 'gemini', 'cursor', 'opencode', 'omp', 'antigravity', 'copilot'];
const market = readMarket({
  at: Math.floor(Date.now() / 1000),
  board: [],
  agents: AGENTS.map((key, at) => ({ key, name: key, race: 80 - at * 3.5, count: 100 + at })),
  index: Array.from({ length: 30 }, (_, day) => ({ day: dayText(day), free: { all: 60 + (day % 9) * 0.7 }, paid: { all: 66 + (day % 5) * 0.9 } })),
  totals: { free: 18_400, paid: 212, zuv: 36, community: 1_250_000, sales7: 27 },
});
if (!market) throw new Error('no market');

const summary = {
  window_days: 400,
  totals: { reports: 123_456, installs: 3_210, success: 81.4, rating: 4.12, tokens: 54_000 },
  agents: AGENTS.map((agent, at) => ({ agent, reports: 5_000 - at * 300, success: 90 - at * 2, rating: 4.5 - at * 0.1 })),
  models: Array.from({ length: 50 }, (_, n) => ({ model: `model-${n}`, reports: 4_000 - n * 50, success: 60 + (n % 30) })),
  skills: Array.from({ length: 200 }, (_, n) => ({ skill: `k:skill-${n}`, reports: n % 13 === 0 ? 7 : 20 + n, success: (n * 37) % 100, rating: 3 + (n % 20) / 10, installs: n * 3, tokens: 1_000 + n })),
  days: Array.from({ length: 400 }, (_, n) => ({ day: dayText(n), reports: 100 + (n % 50), success: 70 + (n % 25) })),
};

const usage = (key: string, reports: number, success: number): UsageRow => ({ key, reports, success, rating: 4, tokens: 900 });
const local: ReportsSummary = {
  uploadEnabled: true, registered: true, inbox: '', total: 900, pending: 0, sent: 900, rejected: 0, local: 0, invalidLines: 0, lastIngest: null, lastSync: null,
  overall: usage('all', 900, 77),
  agents: ['claude', 'codex', 'pi', 'other'].map((key, at) => usage(key, 300 - at * 50, 80 - at * 5)),
  skills: Array.from({ length: 200 }, (_, n) => usage(`k:local-${n}`, 5 + n, (n * 13) % 100)),
};

const names = new Map(AGENTS.map((key) => [key, key.toUpperCase()]));
const field = { community: summary, retryCommunity: () => undefined, local };
const sections = () =>
  createElement(
    Fragment,
    null,
    createElement(TrendsSection, { market: { state: 'ready', value: market }, names, retryMarket: () => undefined }),
    createElement(FieldSection, { field, names, onReportSettings: () => undefined }),
  );

const nextFrame = () => new Promise<void>((done) => requestAnimationFrame(() => done()));

/** Runs `act` at the start of a frame; answers the time until that frame has painted. */
function actToPaint(act: () => void): Promise<number> {
  return new Promise((done) => {
    requestAnimationFrame(() => {
      const start = performance.now();
      act();
      setTimeout(() => done(performance.now() - start), 0);
    });
  });
}

const RENDER_ROUNDS = 20;
const KEY_ROUNDS = 5;

async function run(): Promise<void> {
  const holder = document.getElementById('root');
  if (!holder) throw new Error('no root');
  holder.className = 'bm-screen dk-page';
  const renders: number[] = [];
  let root = createRoot(holder);
  for (let round = 0; round < RENDER_ROUNDS; round += 1) {
    const mounted = root;
    renders.push(await actToPaint(() => flushSync(() => mounted.render(sections()))));
    if (document.querySelectorAll('[data-view="community"] .bm-card tbody tr').length !== 8) throw new Error('the skills did not render');
    if (round < RENDER_ROUNDS - 1) {
      mounted.unmount();
      root = createRoot(holder);
      await nextFrame();
    }
  }

  const chart = document.querySelector<HTMLElement>('.bm-chart');
  if (!chart) throw new Error('no chart');
  chart.focus();
  await nextFrame();
  const press = (key: string) => () => chart.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true }));
  const keys: number[] = [];
  for (let round = 0; round < KEY_ROUNDS; round += 1) {
    await actToPaint(press('End'));
    for (let step = 0; step < 29; step += 1) keys.push(await actToPaint(press('ArrowLeft')));
    for (let step = 0; step < 29; step += 1) keys.push(await actToPaint(press('ArrowRight')));
  }
  const note = document.querySelector('.bm-chart-note')?.textContent ?? '';
  if (!note.startsWith('Jan 30')) throw new Error(`the reading ended at ${note}`);
  (window as unknown as { benchResults: unknown }).benchResults = { renders, keys };
}

run().catch((failure: unknown) => {
  throw failure;
});
