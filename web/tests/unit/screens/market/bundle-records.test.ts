// Reading the site's bundle answers: wrong fields taken as absent, a list that is not an array
// read as none, details with their skills and page.
import { describe, expect, it } from 'vitest';
import { partlyOwnedCost, readBundleDetail, readBundleEntry, readBundleList, type BundleDetail } from '../../../../src/screens/market/bundle-records';

describe('readBundleList', () => {
  it.each<[string, unknown]>([
    ['null', null],
    ['an object', { items: [] }],
    ['a text', 'bundles'],
    ['a number', 5],
  ])('reads %s as no bundles', (_case, answer) => {
    expect(readBundleList(answer)).toEqual([]);
  });

  it('keeps the entries with an id, in order, their wrong fields absent', () => {
    const list = readBundleList([
      { id: 'seo', title: 'SEO pack', summary: 'Rank', owner: 'ada', items: 3, price: 30, save: 20 },
      { title: 'no id' },
      null,
      { id: 'data', title: 5, price: '30', items: Number.NaN },
    ]);
    expect(list).toEqual([
      { id: 'seo', title: 'SEO pack', summary: 'Rank', owner: 'ada', items: 3, price: 30, save: 20 },
      { id: 'data', title: 'data', summary: '', owner: '', items: null, price: null, save: null },
    ]);
  });
});

describe('readBundleDetail', () => {
  it('reads the cost, flags, page and skills', () => {
    const detail = readBundleDetail({
      id: 'seo',
      title: 'SEO pack',
      cost: 80,
      owned: false,
      mine: 'yes',
      page: 2,
      more: true,
      skills: [{ id: 'meta', title: 'Meta writer', owned: true, price: 10, agents: ['codex', 7] }, { title: 'x' }],
    });
    expect(detail).toMatchObject({ cost: 80, owned: false, mine: false, page: 2, more: true });
    expect(detail?.skills).toEqual([{ id: 'meta', title: 'Meta writer', owned: true, summary: '', price: 10, agents: ['codex'] }]);
  });

  it('reads a page below 1 as page 1, and no id as no detail', () => {
    expect(readBundleDetail({ id: 'seo', page: 0 })?.page).toBe(1);
    expect(readBundleDetail({ title: 'x' })).toBeNull();
    expect(readBundleEntry([])).toBeNull();
  });
});

describe('partlyOwnedCost', () => {
  const detail = (fields: Partial<BundleDetail>): BundleDetail => ({
    id: 'b', title: 'b', summary: '', owner: '', items: 3, price: 120, save: null, cost: 120, owned: false, mine: false, page: 1, more: false, skills: [],
    ...fields,
  });
  it.each<[string, Partial<BundleDetail>, number | null]>([
    ['a cost below the price', { cost: 80 }, 80],
    ['the full price', { cost: 120 }, null],
    ['no cost', { cost: 0 }, null],
    ['an owned bundle', { cost: 80, owned: true }, null],
    ['no price', { cost: 80, price: null }, null],
  ])('is %s → %s', (_case, fields, cost) => {
    expect(partlyOwnedCost(detail(fields))).toBe(cost);
  });
});
