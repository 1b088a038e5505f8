// The type tabs' counts: a memory, for the life of the page, of the totals of unfiltered answers
// by origin and kind, with the overview's counts as the fallback where the answer is not live.
import type { CatalogPage, Overview, Query } from '../../../ipc/types';
import type { BrowseSubView, TabCount } from './landing-slot';

export type TypeKind = 'all' | 'skill' | 'mcp';
export const TYPE_KINDS: readonly TypeKind[] = ['all', 'skill', 'mcp'];

/** The query's kind as a tab; any other value is "all". */
export function typeKind(kind: string): TypeKind {
  return kind === 'skill' || kind === 'mcp' ? kind : 'all';
}

/** The origin the counts are kept under: the page's, else "local" in the app and "preview" in a browser. */
export function countOrigin(page: CatalogPage, native: boolean): string {
  return page.origin ?? (native ? 'local' : 'preview');
}

/** No search and no filter; the sort and the page do not matter. */
export function isUnfiltered(query: Query): boolean {
  return (
    query.search.trim() === '' &&
    query.category === '' &&
    query.author === '' &&
    query.tag === '' &&
    !query.onlyReady &&
    !query.favoritesOnly
  );
}

/** What is on screen: the query whose answer is shown, whether it is current and whether it failed. */
export interface ShownAnswer {
  page: CatalogPage;
  shownQuery: Query | null;
  current: boolean;
  failed: boolean;
  native: boolean;
}

export interface CountsMemory {
  get(key: string): TabCount | undefined;
  /** Records the shown answer when it counts; answers whether the memory changed. */
  record(answer: ShownAnswer): boolean;
  subscribe(listener: () => void): () => void;
  /** Advances on every change, for readers that re-render on change. */
  version(): number;
}

export function countKey(origin: string, kind: TypeKind): string {
  return `${origin}:${kind}`;
}

export function createCountsMemory(): CountsMemory {
  const entries = new Map<string, TabCount>();
  const listeners = new Set<() => void>();
  let changes = 0;
  return {
    get: (key) => entries.get(key),
    record({ page, shownQuery, current, failed, native }) {
      if (!shownQuery || !current || failed || !isUnfiltered(shownQuery)) return false;
      const key = countKey(countOrigin(page, native), typeKind(shownQuery.kind));
      const capped = page.totalCapped === true;
      const known = entries.get(key);
      if (known && known.count === page.total && known.capped === capped) return false;
      entries.set(key, { count: page.total, capped });
      changes += 1;
      for (const listener of [...listeners]) listener();
      return true;
    },
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    version: () => changes,
  };
}

/** The memory the Browse screen keeps for the life of the page, across its visits. */
export const pageCounts: CountsMemory = createCountsMemory();

export interface TabCountInput extends ShownAnswer {
  memory: CountsMemory;
  overview: Overview | null;
  subView: BrowseSubView;
  favorites: number;
}

/** The count each type tab shows, or null for none. */
export function tabCounts(input: TabCountInput): Record<TypeKind, TabCount | null> {
  const { memory, overview, subView, page, shownQuery, current, failed, native } = input;
  if (subView === 'favorites') {
    const counts: Record<TypeKind, TabCount | null> = { all: { count: input.favorites, capped: false }, skill: null, mcp: null };
    const kind = shownQuery ? typeKind(shownQuery.kind) : 'all';
    if (shownQuery?.favoritesOnly && current && !failed && kind !== 'all') {
      counts[kind] = { count: page.total, capped: page.totalCapped === true };
    }
    return counts;
  }
  const origin = countOrigin(page, native);
  const fallback = (kind: TypeKind): TabCount | null => {
    if (origin === 'live' || !overview) return null;
    const count = kind === 'all' ? overview.total : kind === 'skill' ? overview.skills : overview.mcp;
    return { count, capped: false };
  };
  const countOf = (kind: TypeKind) => memory.get(countKey(origin, kind)) ?? fallback(kind);
  return { all: countOf('all'), skill: countOf('skill'), mcp: countOf('mcp') };
}
