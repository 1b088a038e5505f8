// The leaderboard's sorting and paging in the browser at 1500 × 980 over a board of 2,000 tools:
// each sortable column clicked in both directions, and the pager stepped through every page and
// back. Each step is timed from the click to the paint that follows it: the click runs at the
// start of a frame, and the timer read after that frame's paint ends it. The figures go to
// `window.benchResults`. Each step lies between the marks "step-start" and "step-end", the sorts
// after the mark "sorts" and the page steps after "pages".
import { BOARD_SIZE } from './board-shell';
import { createElement } from 'react';
import { createRoot } from 'react-dom/client';
import '../../src/styles/index.css';
import { BenchmarkScreen } from '../../src/screens/benchmark/benchmark-screen';

interface Timed {
  label: string;
  ms: number[];
}

// Marks for `--breakdown`, which reads them from a trace of the run.
const STEP_START = 'step-start';
const STEP_END = 'step-end';
const SORTS = 'sorts';
const PAGES = 'pages';

const nextFrame = () => new Promise<void>((done) => requestAnimationFrame(() => done()));

/** Clicks `target` at the start of a frame; answers the time until that frame has painted. */
function clickToPaint(target: () => HTMLElement): Promise<number> {
  return new Promise((done) => {
    requestAnimationFrame(() => {
      const start = performance.now();
      performance.mark(STEP_START);
      target().click();
      setTimeout(() => {
        performance.mark(STEP_END);
        done(performance.now() - start);
      }, 0);
    });
  });
}

async function until(check: () => boolean): Promise<void> {
  while (!check()) await nextFrame();
}

function find(selector: string): HTMLElement {
  const found = document.querySelector<HTMLElement>(selector);
  if (!found) throw new Error(`no ${selector}`);
  return found;
}

function button(text: string): HTMLElement {
  const found = [...document.querySelectorAll<HTMLButtonElement>('.bm-pager button')].find((each) => each.textContent === text);
  if (!found) throw new Error(`no ${text} button`);
  return found;
}

const ROUNDS = 5;

async function run(): Promise<void> {
  const root = document.getElementById('root');
  if (!root) throw new Error('no root');
  createRoot(root).render(createElement(BenchmarkScreen, { openLink: () => undefined, motion: 'reduced' }));
  await until(() => document.querySelectorAll('.bm-row').length === 25 && document.querySelector('.bm-podium') !== null);
  for (let warm = 0; warm < 3; warm += 1) await nextFrame();

  const columns = [...document.querySelectorAll<HTMLElement>('.bm-table th[data-column] .bm-sort')].map((each) => each.closest('th')?.dataset.column ?? '');
  performance.mark(SORTS);
  const sorts: Timed[] = [];
  for (const column of columns) {
    const first = { label: `${column} (first direction)`, ms: [] as number[] };
    const second = { label: `${column} (reversed)`, ms: [] as number[] };
    for (let round = 0; round < ROUNDS; round += 1) {
      // A round starts from the rank order, so each click of the column is a real re-sort.
      if (column !== 'rank') {
        first.ms.push(await clickToPaint(() => find(`th[data-column="${column}"] .bm-sort`)));
        second.ms.push(await clickToPaint(() => find(`th[data-column="${column}"] .bm-sort`)));
        await clickToPaint(() => find('th[data-column="rank"] .bm-sort'));
        await clickToPaint(() => find('th[data-column="rank"] .bm-sort'));
      } else {
        second.ms.push(await clickToPaint(() => find('th[data-column="rank"] .bm-sort')));
        first.ms.push(await clickToPaint(() => find('th[data-column="rank"] .bm-sort')));
      }
    }
    sorts.push(first, second);
  }

  performance.mark(PAGES);
  const pages: Timed = { label: 'page step', ms: [] };
  const pageTotal = Math.ceil(BOARD_SIZE / 25);
  for (let step = 1; step < pageTotal; step += 1) pages.ms.push(await clickToPaint(() => button('Next')));
  for (let step = 1; step < pageTotal; step += 1) pages.ms.push(await clickToPaint(() => button('Previous')));
  (window as unknown as { benchResults: unknown }).benchResults = { boardSize: BOARD_SIZE, sorts, pages };
}

run().catch((failure: unknown) => {
  throw failure;
});
