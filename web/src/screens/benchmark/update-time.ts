// The board's update time: the market's time, else the leaderboard answer's. The site sends
// seconds or milliseconds; a value below 10^12 is read as seconds. Missing, non-finite or not
// positive values mean the time is unknown.
import { finiteNumber } from './market-view';

const MILLISECONDS_FROM = 1e12;

function asMilliseconds(value: unknown): number | null {
  const number = finiteNumber(value);
  if (number === null || number <= 0) return null;
  return number < MILLISECONDS_FROM ? number * 1000 : number;
}

export function updateTime(marketAt: unknown, boardAt: unknown): number | null {
  return asMilliseconds(marketAt) ?? asMilliseconds(boardAt);
}
