// The answers of the benchmark reads. The leaderboard's page comes checked by the program; the
// market overview is the site's own object, passed on unchecked, so its readers check every value.

/** What the leaderboard is asked for: the whole board, or a page of a search or agent filter. */
export interface BenchmarkQuery {
  search: string;
  agent: string;
  page: number;
}

export interface BenchmarkAgent {
  key: string;
  name: string;
}

/** One ranked tool: power 0–100, score per agent, change over 7 days in percentage points. */
export interface BenchmarkRow {
  id: string;
  title: string;
  href: string;
  kind: string;
  power: number;
  change: number | null;
  scores: Record<string, number>;
}

/** The leaderboard's answer: in board mode the whole board, in filtered mode one site page of 40. */
export interface BenchmarkPage {
  /** Seconds or milliseconds since 1970, as the site sends it. */
  updatedAt: number | null;
  agents: BenchmarkAgent[];
  rows: BenchmarkRow[];
  more: boolean;
}

/** The site's benchmark overview: a JSON object whose content nobody has checked. */
export type BenchmarkMarket = Readonly<Record<string, unknown>>;
