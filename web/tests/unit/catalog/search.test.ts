import { describe, expect, it } from 'vitest';
import {
  compareByStars,
  matchesWordStart,
  matchesWords,
  normalizeSearch,
  recommendedOrder,
  relevanceScore,
  searchWords,
} from '../../../src/catalog/search';
import { makeItem, makePick } from '../support/items';

describe('folding and words', () => {
  it('folds the Turkish i forms and case', () => {
    expect(normalizeSearch('İstanbul')).toBe('istanbul');
    expect(normalizeSearch('KIRMIZI')).toBe('kirmizi');
    expect(normalizeSearch('ıstanbul')).toBe('istanbul');
  });

  it('splits the trimmed, folded text at runs of white space', () => {
    expect(searchWords('  PDF\u00a0 tools\tİki ')).toEqual(['pdf', 'tools', 'iki']);
    expect(searchWords('   ')).toEqual([]);
  });

  it('splits and trims at Unicode White_Space, not at JavaScript white space', () => {
    expect(searchWords('\u0085pdf\u0085tools\u0085')).toEqual(['pdf', 'tools']);
    expect(searchWords('\ufeffpdf\ufeff tools')).toEqual(['\ufeffpdf\ufeff', 'tools']);
  });

  it('matches a word only at a word start, trying every occurrence', () => {
    expect(matchesWordStart('my-sheet-app', 'sheet')).toBe(true);
    expect(matchesWordStart('sheet', 'sheet')).toBe(true);
    expect(matchesWordStart('spreadsheet', 'sheet')).toBe(false);
    expect(matchesWordStart('spreadsheet sheets', 'sheet')).toBe(true);
    expect(matchesWordStart('x1sheet', 'sheet')).toBe(false);
    expect(matchesWordStart('😀sheet', 'sheet')).toBe(true);
  });
});

describe('relevance', () => {
  it('scores the name rules', () => {
    expect(relevanceScore(makeItem({ id: 'a', name: 'Sheet' }), ['sheet'])).toBe(100);
    expect(relevanceScore(makeItem({ id: 'b', name: 'pdf-tools' }), ['pdf'])).toBe(70);
    expect(relevanceScore(makeItem({ id: 'c', name: 'my-pdf' }), ['pdf'])).toBe(50);
    expect(relevanceScore(makeItem({ id: 'd', name: 'mypdf' }), ['pdf'])).toBe(0);
  });

  it('scores repository, tags, description and pick texts', () => {
    expect(relevanceScore(makeItem({ id: 'r', name: 'x', repo: 'acme/pdf-tools' }), ['pdf'])).toBe(30);
    expect(relevanceScore(makeItem({ id: 't', name: 'x', tags: ['Design'] }), ['design'])).toBe(20);
    expect(relevanceScore(makeItem({ id: 'e', name: 'x', description: 'Reads PDF files' }), ['pdf'])).toBe(8);
    const pick = makeItem({ id: 'p', name: 'x', pick: makePick({ id: 'x', about: { en: { what: '', use: '', does: [], ask: '' }, tr: { what: 'Belge özetler', use: '', does: [], ask: '' } } }) });
    expect(relevanceScore(pick, ['belge'])).toBe(8);
  });

  it('gives 0 when one word matches nothing, and counts a repeated word twice', () => {
    const item = makeItem({ id: 'a', name: 'pdf tools' });
    expect(relevanceScore(item, ['pdf', 'zzzz'])).toBe(0);
    expect(relevanceScore(item, ['pdf', 'pdf'])).toBe(140);
    expect(matchesWords(item, [])).toBe(true);
    expect(matchesWords(item, ['zzzz'])).toBe(false);
  });
});

describe('orders', () => {
  it('spreads the Recommended order over publishers', () => {
    const items = [
      makeItem({ id: 'A1', repo: 'a/a' }),
      makeItem({ id: 'A2', repo: 'a/a' }),
      makeItem({ id: 'B1', author: 'b' }),
      makeItem({ id: 'A3', repo: 'a/a' }),
      makeItem({ id: 'B2', author: 'b' }),
    ];
    expect(recommendedOrder(items).map((item) => item.id)).toEqual(['A1', 'B1', 'A2', 'B2', 'A3']);
  });

  it('keeps a repository and an author of the same spelling apart', () => {
    const items = [makeItem({ id: '1', repo: 'x/y' }), makeItem({ id: '2', author: 'x/y' })];
    expect(recommendedOrder(items).map((item) => item.id)).toEqual(['1', '2']);
  });

  it('sorts by stars, a count before none, then by name in code units', () => {
    const items = [
      makeItem({ id: 'none', name: 'a', stars: undefined }),
      makeItem({ id: 'zero', name: 'b', stars: 0 }),
      makeItem({ id: 'alpha', name: 'alpha', stars: 5 }),
      makeItem({ id: 'Zeta', name: 'Zeta', stars: 5 }),
      makeItem({ id: 'twelve', name: 'c', stars: 12 }),
    ];
    expect([...items].sort(compareByStars).map((item) => item.id)).toEqual(['twelve', 'Zeta', 'alpha', 'zero', 'none']);
  });
});
