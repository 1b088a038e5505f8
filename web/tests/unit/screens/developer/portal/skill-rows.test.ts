import { afterEach, describe, expect, it } from 'vitest';
import { setLanguage } from '../../../../../src/i18n';
import { new_draft, type SkillDraft } from '../../../../../src/screens/developer/drafts';
import type { MyProducts, ProductRow, SubmissionRow } from '../../../../../src/screens/developer/portal/site-products';
import { build_rows, is_empty_draft, meta_line, site_status, status_label } from '../../../../../src/screens/developer/portal/skill-rows';

afterEach(() => setLanguage('en'));

const JAN = Date.UTC(2026, 0, 10, 12);
const day = (n: number) => JAN + n * 86_400_000;

function draft(id: string, change: Partial<SkillDraft>): SkillDraft {
  return { ...new_draft('write', JAN), id, title: 'A title', ...change };
}

function submission(repo: string, status: string, at = day(1)): SubmissionRow {
  return { repo, note: '', agents: [], status, at };
}

function product(id: string, status: string, change: Partial<ProductRow> = {}): ProductRow {
  return {
    id, title: `Product ${id}`, summary: '', agents: [], price: 30, kind: 'skill', category: null, status, featured: false,
    note: null, updatedAt: day(2), sales: 0, sales30: 0, earned: 0, saves: 0, views: 0, attempts: 0, downloads: 0, coverUrl: null,
    ...change,
  };
}

const answer = (submissions: SubmissionRow[], products: ProductRow[]): MyProducts => ({ submissions, products, productsNeedVerification: false });
const shape = (rows: ReturnType<typeof build_rows>) => rows.map((row) => `${row.key} ${row.status} ${row.action}`);

describe('build_rows', () => {
  it.each<[string, SkillDraft[], MyProducts | null, string[]]>([
    ['a sent free draft is shown once, with the site status', [draft('a', { source: 'github', repo: 'https://github.com/Me/Tool.git', submittedAt: day(1), updatedAt: day(1) })], answer([submission('me/tool', 'live')], []), ['d:a live view']],
    ['a sent draft edited later with no site row is a draft again', [draft('a', { source: 'github', repo: 'me/tool', submittedAt: day(1), updatedAt: day(3) })], answer([], []), ['d:a draft continue']],
    ['a sent draft not edited and not on the site yet is in review', [draft('a', { source: 'github', repo: 'me/tool', submittedAt: day(1), updatedAt: day(1) })], null, ['d:a review view']],
    ['an edited sent draft with a site row keeps the site status', [draft('a', { source: 'github', repo: 'me/tool', submittedAt: day(1), updatedAt: day(3) })], answer([submission('me/tool', 'rejected')], []), ['d:a changes fix']],
    ['a paid draft matches its product by id', [draft('a', { pricing: 'paid', productId: 'p1', submittedAt: day(1), updatedAt: day(1) })], answer([], [product('p1', 'live'), product('p2', 'review')]), ['p:p2 review view', 'd:a live view']],
    ['a free draft is never matched by product id', [draft('a', { productId: 'p1', repo: 'me/x' })], answer([], [product('p1', 'live')]), ['p:p1 live view', 'd:a draft continue']],
    ['a never-sent draft does not take a submission', [draft('a', { source: 'github', repo: 'me/tool', updatedAt: day(0) })], answer([submission('me/tool', 'live')], []), ['s:me/tool live view', 'd:a draft continue']],
    ['changes first even when older, then newest first', [draft('a', { updatedAt: day(5) })], answer([submission('me/old', 'rejected', day(-3)), submission('me/new', 'review', day(4))], []), ['s:me/old changes fix', 'd:a draft continue', 's:me/new review view']],
    ['a product marked red reads as changes; an unknown word as review', [], answer([], [product('r', 'rejected', { updatedAt: day(1) }), product('u', 'beklemede', { updatedAt: day(3) })]), ['p:r changes fix', 'p:u review view']],
    ['empty drafts are left out', [{ ...new_draft('write', JAN), id: 'e' }], answer([], []), []],
  ])('%s', (_name, drafts, site, expected) => {
    expect(shape(build_rows(drafts, site))).toEqual(expected);
  });

  it('names rows by the draft title, the repository name or the product title', () => {
    const rows = build_rows([draft('a', { title: '  ', summary: 'Some summary' })], answer([submission('me/tool', 'review')], [product('p', 'live')]));
    expect(rows.map((row) => row.title).sort()).toEqual(['Product p', 'Untitled skill', 'tool']);
  });
});

describe('is_empty_draft', () => {
  const blank = new_draft('write', JAN);
  it.each<[string, Partial<SkillDraft>, boolean]>([
    ['a new draft with its template', {}, true],
    ['no SKILL.md body', { skill: '---\nname: x\n---\n' }, true],
    ['a title', { title: 'X' }, false],
    ['a note', { note: 'n' }, false],
    ['an extra file', { files: [{ id: 'f', path: 'a.md', content: '' }] }, false],
    ['sent once', { submittedAt: JAN }, false],
    ['a written body', { skill: '---\nname: x\n---\n\n# Mine\n\nDo this.' }, false],
  ])('%s', (_name, change, empty) => {
    expect(is_empty_draft({ ...blank, ...change })).toBe(empty);
  });
});

describe('texts', () => {
  it.each([
    ['live', 'Live', 'Yayında'],
    ['rejected', 'Needs changes', 'Düzeltme gerekli'],
    ['review', 'In review', 'İncelemede'],
    ['anything', 'In review', 'İncelemede'],
  ])('site word %s', (word, english, turkish) => {
    expect(status_label(site_status(word))).toBe(english);
    setLanguage('tr');
    expect(status_label(site_status(word))).toBe(turkish);
  });

  it('writes the meta lines of each kind', () => {
    const rows = build_rows(
      [draft('a', { source: 'github', repo: 'me/tool', updatedAt: Date.UTC(2026, 2, 4, 12) })],
      answer([], [product('one', 'live', { sales: 1, updatedAt: Date.UTC(2026, 1, 2, 12) }), product('none', 'review', { updatedAt: Date.UTC(2026, 0, 2, 12) })]),
    );
    expect(rows.map(meta_line)).toEqual(['Free · github.com/me/tool · edited Mar 4', 'Paid · 1 sale · sent Feb 2', 'Paid · sent Jan 2']);
  });
});
