// The table's agent columns and the best tool on each: the filter's agents ordered by their
// average power on the market, the first four kept, the chosen agent in place of the fourth.
import type { BenchmarkAgent } from '../../ipc';
import { type MarketAgent, type MarketRow, scoreOn } from './market-view';

export const AGENT_COLUMNS = 4;

/** An agent's place in the market: its race, else its free figure, else 0; −1 when the market lacks it. */
function marketValue(key: string, market: readonly MarketAgent[]): number {
  const agent = market.find((entry) => entry.key === key);
  if (!agent) return -1;
  return agent.race ?? agent.free ?? 0;
}

export function agentColumns(agents: readonly BenchmarkAgent[], market: readonly MarketAgent[], chosen: string): BenchmarkAgent[] {
  const ordered = agents
    .map((agent) => ({ agent, value: marketValue(agent.key, market) }))
    .sort((a, b) => b.value - a.value)
    .map((entry) => entry.agent);
  const columns = ordered.slice(0, AGENT_COLUMNS);
  const wanted = chosen === '' ? undefined : ordered.find((agent) => agent.key === chosen);
  if (wanted && !columns.includes(wanted)) columns[AGENT_COLUMNS - 1] = wanted;
  return columns;
}

/** The filter's agents: those of the last leaderboard answer that had any, else the market's. */
export function filterAgents(read: readonly BenchmarkAgent[], market: readonly MarketAgent[]): BenchmarkAgent[] {
  if (read.length > 0) return [...read];
  return market.map(({ key, name }) => ({ key, name }));
}

/** Agent key to name: the market's agents, then the read ones (a later entry wins). */
export function agentNames(market: readonly MarketAgent[], read: readonly BenchmarkAgent[]): ReadonlyMap<string, string> {
  return new Map([...market, ...read].map((agent) => [agent.key, agent.name]));
}

export interface BestOnAgent {
  agent: BenchmarkAgent;
  row: MarketRow;
  score: number;
}

/** For each column, the board row (in power order) with the highest score on it; the first wins a tie. */
export function bestOnEachAgent(board: readonly MarketRow[], columns: readonly BenchmarkAgent[]): BestOnAgent[] {
  return columns.flatMap((agent) => {
    let best: BestOnAgent | null = null;
    for (const row of board) {
      const score = scoreOn(row.scores, agent.key);
      if (score === null) continue;
      if (best === null || score > best.score) best = { agent, row, score };
    }
    return best ? [best] : [];
  });
}
