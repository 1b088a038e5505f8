// The leaderboard's rows: ranked from the answer, sorted by a column and cut into pages. In board
// mode the whole board is ranked by power and paged here, 25 rows a page; in filtered mode the
// site's page of 40 keeps its order and its ranks go on from the pages before it.
import type { BenchmarkPage, BenchmarkQuery, BenchmarkRow } from '../../ipc';
import { countNoun, formatNumber, getLanguage, localeTag, pickText } from '../../i18n';
import { byPower, scoreOn } from './market-view';
import { siteLink } from './site-link';

export const LOCAL_PAGE_SIZE = 25;
export const SITE_PAGE_SIZE = 40;
export const SEARCH_LIMIT = 180;

export const INITIAL_QUERY: BenchmarkQuery = { search: '', agent: '', page: 1 };

export interface RankedRow extends BenchmarkRow {
  source: string | null;
  rank: number;
  /** The row's address on the site, read once with the answer; null when it is not opened. */
  link: string | null;
}

export type SortKey = 'rank' | 'tool' | 'power' | 'change' | `agent:${string}`;
export type SortDirection = 'asc' | 'desc';

export interface SortState {
  key: SortKey;
  direction: SortDirection;
}

export const INITIAL_SORT: SortState = { key: 'rank', direction: 'asc' };

export function isFiltered(query: BenchmarkQuery): boolean {
  return query.search !== '' || query.agent !== '';
}

export function sameQuery(a: BenchmarkQuery, b: BenchmarkQuery): boolean {
  return a.search === b.search && a.agent === b.agent && a.page === b.page;
}

function ownSource(row: BenchmarkRow): string | null {
  const source = (row as { source?: unknown }).source;
  return typeof source === 'string' ? source : null;
}

/** The answer's rows with their ranks and sources, `query` being the query the answer belongs to. */
export function rankedRows(answer: BenchmarkPage, query: BenchmarkQuery, sources: ReadonlyMap<string, string>): RankedRow[] {
  const filtered = isFiltered(query);
  const ordered = filtered ? answer.rows : byPower(answer.rows);
  const first = filtered ? (query.page - 1) * SITE_PAGE_SIZE + 1 : 1;
  return ordered.map((row, index) => ({ ...row, source: ownSource(row) ?? sources.get(row.id) ?? null, rank: first + index, link: siteLink(row.href) }));
}

/** Clicking `key`: the active column turns round, another starts ascending (rank, tool) or descending. */
export function nextSort(current: SortState, key: SortKey): SortState {
  if (current.key === key) return { key, direction: current.direction === 'asc' ? 'desc' : 'asc' };
  return { key, direction: key === 'rank' || key === 'tool' ? 'asc' : 'desc' };
}

const collators = new Map<string, Intl.Collator>();

function collator(): Intl.Collator {
  const locale = localeTag();
  let kept = collators.get(locale);
  if (!kept) {
    kept = new Intl.Collator(locale);
    collators.set(locale, kept);
  }
  return kept;
}

function numberOf(key: SortKey): (row: RankedRow) => number | null {
  if (key === 'rank') return (row) => row.rank;
  if (key === 'power') return (row) => row.power;
  if (key === 'change') return (row) => row.change;
  const agent = key.slice('agent:'.length);
  return (row) => scoreOn(row.scores, agent);
}

/**
 * The rows in the order of `sort`: titles by the interface language's collation, numbers by
 * value, missing values after all present ones in both directions, ties in rank order.
 */
export function sortedRows(rows: readonly RankedRow[], sort: SortState): RankedRow[] {
  const sign = sort.direction === 'asc' ? 1 : -1;
  if (sort.key === 'tool') {
    const titles = collator();
    return [...rows].sort((a, b) => sign * titles.compare(a.title, b.title) || a.rank - b.rank);
  }
  const value = numberOf(sort.key);
  return [...rows].sort((a, b) => {
    const left = value(a);
    const right = value(b);
    if (left === null || right === null) return (left === null ? 1 : 0) - (right === null ? 1 : 0) || a.rank - b.rank;
    return sign * (left - right) || a.rank - b.rank;
  });
}

export function pageCount(total: number): number {
  return Math.max(1, Math.ceil(total / LOCAL_PAGE_SIZE));
}

export function heldPage(page: number, total: number): number {
  return Math.min(Math.max(1, page), pageCount(total));
}

/** The rows of local page `page` (held within the page count). */
export function pageRows<T>(rows: readonly T[], page: number): T[] {
  const start = (heldPage(page, rows.length) - 1) * LOCAL_PAGE_SIZE;
  return rows.slice(start, start + LOCAL_PAGE_SIZE);
}

/** "26–50 of 60 tools"; Turkish "60 araçtan 26–50". */
export function boardPageLabel(page: number, total: number): string {
  const shown = heldPage(page, total);
  const from = total === 0 ? 0 : (shown - 1) * LOCAL_PAGE_SIZE + 1;
  const to = Math.min(total, shown * LOCAL_PAGE_SIZE);
  const span = `${formatNumber(from)}–${formatNumber(to)}`;
  if (getLanguage() === 'tr') return `${formatNumber(total)} araçtan ${span}`;
  return `${span} of ${formatNumber(total)} ${countNoun(total, ['tool', 'tools'], 'araç')}`;
}

export function sitePageLabel(page: number): string {
  return `${pickText('Page ', 'Sayfa ')}${formatNumber(page)}`;
}

/** What the toolbar reads out: the count ranked, the ranks shown, or that nothing matched. */
export function boardSummary(rows: readonly RankedRow[], filtered: boolean): string {
  if (filtered) {
    const first = rows[0];
    const last = rows[rows.length - 1];
    if (!first || !last) return pickText('No matches', 'Eşleşme yok');
    const ranks = `${formatNumber(first.rank)}–${formatNumber(last.rank)}`;
    return `${pickText('Tools ', 'Araç ')}${ranks}`;
  }
  const count = formatNumber(rows.length);
  if (getLanguage() === 'tr') return `${count} araç sıralandı`;
  return `${count} ${rows.length === 1 ? 'tool' : 'tools'} ranked`;
}
