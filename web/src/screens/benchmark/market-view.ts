// The market overview as the screen reads it. The object comes from the site unchecked, so every
// value is checked here: a string where a number belongs counts as missing, as do NaN and the
// infinities; rows without an identifier or a title are left out.
import type { BenchmarkAgent } from '../../ipc';
import { type MarketTrends, readTrends } from './trend-data';

export interface MarketRow {
  id: string;
  title: string;
  href: string;
  kind: string;
  power: number | null;
  change: number | null;
  scores: Record<string, number>;
  source: string | null;
}

export interface MarketAgent extends BenchmarkAgent {
  /** Average power on the agent. */
  race: number | null;
  /** Stands in for `race` when the site has none. */
  free: number | null;
  count: number | null;
}

export interface MarketView {
  at: number | null;
  /** The board by power, highest first; equal powers keep the site's order, missing powers come last. */
  board: MarketRow[];
  agents: MarketAgent[];
  /** The power index and the catalogue totals, for Trends. */
  trends: MarketTrends;
}

export function finiteNumber(value: unknown): number | null {
  return typeof value === 'number' && Number.isFinite(value) ? value : null;
}

function text(value: unknown): string | null {
  return typeof value === 'string' ? value : null;
}

function record(value: unknown): Readonly<Record<string, unknown>> | null {
  return typeof value === 'object' && value !== null && !Array.isArray(value) ? (value as Record<string, unknown>) : null;
}

function list(value: unknown): readonly unknown[] {
  return Array.isArray(value) ? value : [];
}

/** The finite entries of a scores object, in its order. */
export function readScores(value: unknown): Record<string, number> {
  // No prototype: an agent key such as "__proto__" or "constructor" is just a key.
  const scores = Object.create(null) as Record<string, number>;
  for (const [key, score] of Object.entries(record(value) ?? {})) {
    const number = finiteNumber(score);
    if (number !== null) scores[key] = number;
  }
  return scores;
}

function readRow(value: unknown): MarketRow | null {
  const row = record(value);
  const id = text(row?.id);
  const title = text(row?.title);
  if (!row || id === null || title === null) return null;
  return {
    id,
    title,
    href: text(row.href) ?? '',
    kind: text(row.kind) ?? '',
    power: finiteNumber(row.power),
    change: finiteNumber(row.change),
    scores: readScores(row.scores),
    source: text(row.source),
  };
}

function readAgent(value: unknown): MarketAgent | null {
  const agent = record(value);
  const key = text(agent?.key);
  if (!agent || key === null) return null;
  return { key, name: text(agent.name) ?? key, race: finiteNumber(agent.race), free: finiteNumber(agent.free), count: finiteNumber(agent.count) };
}

/** The row's score on `agent`, or null when the agent has none. */
export function scoreOn(scores: Readonly<Record<string, number>>, agent: string): number | null {
  return Object.hasOwn(scores, agent) ? (scores[agent] ?? null) : null;
}

/** Rows by power, highest first; the sort is stable, so equal powers keep their order. */
export function byPower<T extends { power: number | null }>(rows: readonly T[]): T[] {
  return [...rows].sort((a, b) => (b.power ?? -Infinity) - (a.power ?? -Infinity) || 0);
}

/** The overview's checked view; none when the answer is not an object at all. */
export function readMarket(answer: unknown): MarketView | null {
  const market = record(answer);
  if (!market) return null;
  const board = list(market.board).flatMap((row) => readRow(row) ?? []);
  const agents = list(market.agents).flatMap((agent) => readAgent(agent) ?? []);
  return { at: finiteNumber(market.at), board: byPower(board), agents, trends: readTrends(market) };
}

/** Each market row's identifier to its source. */
export function sourceMap(market: MarketView | null): ReadonlyMap<string, string> {
  const sources = new Map<string, string>();
  for (const row of market?.board ?? []) if (row.source !== null) sources.set(row.id, row.source);
  return sources;
}
