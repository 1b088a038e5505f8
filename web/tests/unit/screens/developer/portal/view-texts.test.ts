import { afterEach, describe, expect, it } from 'vitest';
import { setLanguage } from '../../../../../src/i18n';
import type { ProductRow } from '../../../../../src/screens/developer/portal/site-products';
import type { SkillRow } from '../../../../../src/screens/developer/portal/skill-rows';
import { view_details, view_note, view_sentence, works_with } from '../../../../../src/screens/developer/portal/view-texts';

afterEach(() => setLanguage('en'));

const AT = Date.UTC(2026, 2, 4, 12);
const PRODUCT: ProductRow = {
  id: 'p', title: 'P', summary: '', agents: ['claude'], price: 40, kind: 'skill', category: null, status: 'live', featured: false, note: 'Add examples.',
  updatedAt: AT, sales: 1200, sales30: 3, earned: 1, saves: 0, views: 0, attempts: 0, downloads: 0, coverUrl: null,
};
const row = (change: Partial<SkillRow>): SkillRow => ({
  key: 'k', title: 'T', status: 'review', action: 'view', at: AT, draftId: null, kind: 'free', repo: null, submission: null, product: null, ...change,
});

describe('view_sentence', () => {
  it.each<[Partial<SkillRow>, string]>([
    [{ status: 'review' }, 'The ZUV skills team is checking it.'],
    [{ status: 'live', kind: 'paid' }, 'It’s on sale.'],
    [{ status: 'live', kind: 'free' }, 'It’s live.'],
    [{ status: 'changes', draftId: 'd' }, 'The team asked for changes. Open the draft'],
    [{ status: 'changes', kind: 'paid' }, 'The team asked for changes. Write the skill again here'],
    [{ status: 'changes', kind: 'free' }, 'The team asked for changes. Update the repository on GitHub'],
  ])('%o', (change, start) => expect(view_sentence(row(change)).startsWith(start)).toBe(true));
});

describe('view_note and details', () => {
  it('shows the note only when changes were asked for', () => {
    expect(view_note(row({ status: 'changes', product: PRODUCT }))).toBe('Add examples.');
    expect(view_note(row({ status: 'live', product: PRODUCT }))).toBeNull();
    expect(view_note(row({ status: 'changes', product: { ...PRODUCT, note: '  ' } }))).toBeNull();
  });

  it('lists price, sales and earnings of a live product, and the sent date', () => {
    expect(view_details(row({ status: 'live', kind: 'paid', product: PRODUCT }), null)).toEqual([
      { label: 'Price', value: '40 credits' },
      { label: 'Sales', value: '1,200 in total, 3 in the last 30 days' },
      { label: 'Earned', value: '1 credit' },
      { label: 'Works with', value: 'Claude Code' },
      { label: 'Sent', value: 'March 4, 2026' },
    ]);
  });

  it('names the last edit of a draft row and the repository of a free one', () => {
    const details = view_details(row({ status: 'draft', draftId: 'd', repo: 'me/tool' }), null);
    expect(details).toEqual([
      { label: 'Repository', value: 'github.com/me/tool' },
      { label: 'Last edited', value: 'March 4, 2026' },
    ]);
  });

  it.each([
    [['claude', 'unknown-id'], 'Claude Code, unknown-id'],
    [['a', 'b', 'c', 'd', 'e', 'f'], 'a, b, c, d, e, f'],
    [['a', 'b', 'c', 'd', 'e', 'f', 'g'], 'a, b, c, d, e and 2 more'],
  ])('works with %j', (agents, text) => expect(works_with(agents)).toBe(text));
});
