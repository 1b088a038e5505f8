// The podium: the market's first three in the order second, first, third, each with the agent it
// scores best on, and its rank drawn as a digit on a grid of 3 × 5 cells.
import type { MarketRow } from './market-view';

export interface PodiumStep {
  place: 1 | 2 | 3;
  row: MarketRow;
  /** The agent with the row's highest score (the first entry on a tie); none without scores. */
  bestAgent: string | null;
}

/** When each step's animation starts and how long it runs, in animation frames. */
export const STEP_FRAMES: Readonly<Record<PodiumStep['place'], { from: number; frames: number }>> = {
  2: { from: 0, frames: 9 },
  1: { from: 4, frames: 12 },
  3: { from: 8, frames: 7 },
};

export function bestAgentOf(scores: Readonly<Record<string, number>>): string | null {
  let best: string | null = null;
  let top = -Infinity;
  for (const [key, score] of Object.entries(scores)) {
    if (score > top) {
      best = key;
      top = score;
    }
  }
  return best;
}

/** The three steps, or none while fewer than three tools are ranked. */
export function podiumSteps(board: readonly MarketRow[]): PodiumStep[] | null {
  const [first, second, third] = board;
  if (!first || !second || !third) return null;
  const step = (place: PodiumStep['place'], row: MarketRow): PodiumStep => ({ place, row, bestAgent: bestAgentOf(row.scores) });
  return [step(2, second), step(1, first), step(3, third)];
}

const DIGIT_ROWS: readonly string[] = [
  '111 101 101 101 111',
  '010 110 010 010 111',
  '111 001 111 100 111',
  '111 001 111 001 111',
  '101 101 111 001 001',
  '111 100 111 001 111',
  '111 100 111 101 111',
  '111 001 010 010 010',
  '111 101 111 101 111',
  '111 101 111 001 111',
];

/** The 15 cells of a digit, row by row from the top; true is a filled cell. */
export function digitCells(digit: number): boolean[] {
  const rows = DIGIT_ROWS[digit] ?? '';
  return [...rows.replace(/ /g, '')].map((cell) => cell === '1');
}
