// The market's index and totals as Trends reads them. Like the rest of the market they come from
// the site unchecked: a value that is not a finite number counts as missing.

export const INDEX_DAYS = 30;

export interface IndexPoint {
  day: string;
  free: number | null;
  paid: number | null;
}

export interface MarketTotals {
  free: number;
  paid: number;
  zuv: number;
  community: number;
  sales7: number;
}

export interface MarketTrends {
  /** The last 30 index entries, in the site's order. */
  index: IndexPoint[];
  totals: MarketTotals;
}

function finiteNumber(value: unknown): number | null {
  return typeof value === 'number' && Number.isFinite(value) ? value : null;
}

function record(value: unknown): Readonly<Record<string, unknown>> | null {
  return typeof value === 'object' && value !== null && !Array.isArray(value) ? (value as Record<string, unknown>) : null;
}

function allOf(value: unknown): number | null {
  return finiteNumber(record(value)?.all);
}

function readPoint(value: unknown): IndexPoint {
  const entry = record(value);
  return { day: typeof entry?.day === 'string' ? entry.day : '', free: allOf(entry?.free), paid: allOf(entry?.paid) };
}

export function readTrends(market: Readonly<Record<string, unknown>>): MarketTrends {
  const index = Array.isArray(market.index) ? market.index.slice(-INDEX_DAYS).map(readPoint) : [];
  const totals = record(market.totals);
  const total = (key: keyof MarketTotals) => finiteNumber(totals?.[key]) ?? 0;
  return {
    index,
    totals: { free: total('free'), paid: total('paid'), zuv: total('zuv'), community: total('community'), sales7: total('sales7') },
  };
}
