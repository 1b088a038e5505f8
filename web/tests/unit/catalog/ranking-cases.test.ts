// The program's own ranking case table (tests/catalog/query/ranking_cases.json, run by the C++
// ranking test) run against the interface's search, so the preview folds, splits, matches,
// scores and orders as the program does.
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { describe, expect, it } from 'vitest';
import { queryPreviewItems } from '../../../src/catalog/preview-query';
import {
  matchesWordStart,
  normalizeSearch,
  relevanceScore,
  searchWords,
  splitWords,
} from '../../../src/catalog/search';
import type { Item, Query } from '../../../src/ipc/types';
import { makeItem } from '../support/items';

interface RankingCases {
  fold: Array<{ text: string; folded: string }>;
  split: Array<{ text: string; words: string[] }>;
  searchWords: Array<{ text: string; words: string[] }>;
  wordStart: Array<{ text: string; word: string; matches: boolean }>;
  score: Array<{ case: string; item: Partial<Item>; search: string; score: number }>;
  order: Array<{ case: string; items: Array<Partial<Item>>; query: Partial<Query>; ids: string[]; interfaceIds?: string[] }>;
}

const CASES = JSON.parse(
  readFileSync(resolve(__dirname, '../../../../tests/catalog/query/ranking_cases.json'), 'utf8'),
) as RankingCases;

/** An item of the table: missing texts are empty, `type` is "skill", `id` is the `name`. */
function caseItem(fields: Partial<Item>): Item {
  const name = fields.name ?? '';
  return makeItem({ id: name, name, source: '', ...fields });
}

// The program's sorts are "name", "author" and "stars"; any other value ranks, which is the
// interface's "recommended".
function interfaceSort(sort: string | undefined): string {
  return sort === 'name' || sort === 'author' || sort === 'stars' ? sort : 'recommended';
}

/** A query of the table: missing members take the program's defaults. */
function caseQuery(fields: Partial<Query>): Query {
  return {
    search: '',
    kind: '',
    category: '',
    author: '',
    tag: '',
    onlyReady: false,
    favoritesOnly: false,
    page: 0,
    pageSize: 100,
    ...fields,
    sort: interfaceSort(fields.sort),
  };
}

const show = (text: string) => JSON.stringify(text).replace(/[^\x20-\x7e]/g, (c) => `\\u${c.charCodeAt(0).toString(16).padStart(4, '0')}`);

describe('ranking case table: search text', () => {
  it.each(CASES.fold.map((c) => [show(c.text), c] as const))('folds %s', (_name, c) => {
    expect(normalizeSearch(c.text)).toBe(c.folded);
  });

  it.each(CASES.split.map((c) => [show(c.text), c] as const))('splits %s at Unicode white space', (_name, c) => {
    expect(splitWords(c.text)).toEqual(c.words);
  });

  it.each(CASES.searchWords.map((c) => [show(c.text), c] as const))('makes search words of %s', (_name, c) => {
    expect(searchWords(c.text)).toEqual(c.words);
  });

  it.each(CASES.wordStart.map((c) => [`${show(c.word)} in ${show(c.text)}`, c] as const))(
    'matches the word start %s',
    (_name, c) => {
      expect(matchesWordStart(c.text, c.word)).toBe(c.matches);
    },
  );
});

describe('ranking case table: scores', () => {
  it.each(CASES.score.map((c) => [c.case, c] as const))('%s', (_name, c) => {
    expect(relevanceScore(caseItem(c.item), searchWords(c.search))).toBe(c.score);
  });
});

describe('ranking case table: filters and orders', () => {
  // The preview orders names and authors by the page's locale, not by bytes as the program
  // does: those cases name the preview's own order in `interfaceIds`.
  const byLocale = (c: RankingCases['order'][number]) => c.query.sort === 'name' || c.query.sort === 'author';
  const ids = (c: RankingCases['order'][number]) =>
    queryPreviewItems(c.items.map(caseItem), caseQuery(c.query), []).map((item) => item.id);

  it.each(CASES.order.filter((c) => !byLocale(c)).map((c) => [c.case, c] as const))('%s', (_name, c) => {
    expect(ids(c)).toEqual(c.ids);
  });

  it.each(CASES.order.filter(byLocale).map((c) => [c.case, c] as const))('%s: in the locale order', (_name, c) => {
    expect(c.interfaceIds).toBeDefined();
    expect([...(c.interfaceIds ?? [])].sort()).toEqual([...c.ids].sort());
    expect(ids(c)).toEqual(c.interfaceIds);
  });
});
