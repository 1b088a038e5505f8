// The agent race: each market agent's average power (its race, else its free figure), those above
// 0 only, highest first, at most eight.
import type { MarketAgent } from './market-view';

export const RACE_LIMIT = 8;

export interface RaceRow {
  key: string;
  label: string;
  value: number;
  count: number | null;
}

export function raceRows(agents: readonly MarketAgent[], names: ReadonlyMap<string, string>): RaceRow[] {
  return agents
    .map((agent) => ({ key: agent.key, label: names.get(agent.key) ?? agent.name, value: agent.race ?? agent.free ?? 0, count: agent.count }))
    .filter((row) => row.value > 0)
    .sort((a, b) => b.value - a.value)
    .slice(0, RACE_LIMIT);
}
