// The query answers behind the staff picks and the top charts, remembered per kind and sort for
// the life of the page; a failed answer is forgotten, so asking again tries anew.
import type { CatalogPage, Item, Query } from '../../../ipc/types';
import { DEFAULT_QUERY } from '../../../catalog/default-query';
import { firstPerPublisher } from './staff-picks';

export const CHART_ROWS = 5;

export function chartQuery(kind: 'skill' | 'mcp'): Query {
  return { ...DEFAULT_QUERY, kind, sort: 'stars', onlyReady: false, pageSize: 60 };
}

export interface AnswerMemory {
  ask: (query: Query) => Promise<CatalogPage>;
  /** The answer already in, if any. */
  known: (query: Query) => CatalogPage | undefined;
}

const keyOf = (query: Query) => `${query.kind}\n${query.sort}`;

export function createAnswerMemory(run: (query: Query) => Promise<CatalogPage>): AnswerMemory {
  const asked = new Map<string, Promise<CatalogPage>>();
  const answered = new Map<string, CatalogPage>();
  return {
    ask(query) {
      const key = keyOf(query);
      const known = asked.get(key);
      if (known) return known;
      const answer = run(query).then(
        (page) => {
          answered.set(key, page);
          return page;
        },
        (failure: unknown) => {
          asked.delete(key);
          throw failure;
        },
      );
      asked.set(key, answer);
      return answer;
    },
    known: (query) => answered.get(keyOf(query)),
  };
}

/** What a chart shows for its answer so far. */
export type ChartView = { kind: 'loading' } | { kind: 'failed' } | { kind: 'empty' } | { kind: 'rows'; rows: Item[] };

/** Loading, the failure, "nothing ranked" only for an answer without items, else the rows. */
export function chartView(answer: CatalogPage | null | 'failed'): ChartView {
  if (answer === null) return { kind: 'loading' };
  if (answer === 'failed') return { kind: 'failed' };
  if (answer.items.length === 0) return { kind: 'empty' };
  return { kind: 'rows', rows: firstPerPublisher(answer.items, CHART_ROWS) };
}
