// The badge views' rules: the catalogue's names and progress texts, the bar, the earned and
// locked lists for members and others, a member's few badges and a person's summary.
import { describe, expect, it } from 'vitest';
import type { CommunityBadges, MyBadges, PersonBadge } from '../../../../src/ipc/community-types';
import { BADGE_KEYS, badgeName, badgeRule, progressPercent, progressText } from '../../../../src/screens/communities/badges/badge-catalogue';
import { badgeSummary, earnedBadges, lockedBadges, memberBadges } from '../../../../src/screens/communities/badges/badge-lists';

const community: CommunityBadges = {
  community: [
    { key: 'buyuyen-100', at: 1000, years: null },
    { key: 'yil', at: 2000, years: 3 },
    { key: 'gizem', at: null, years: null },
  ],
  progress: { 'buyuyen-1000': [420, 1000], canli: [3, 0], gizem: [1, 2], sadik: [10, 90] },
  stars: ['u-star'],
};
const mine: MyBadges = { mine: [{ key: 'kurucu', at: 500, years: null }, { key: 'yil', at: 9, years: 1 }], progress: { sadik: [40, 90], cozum: [1, 3] } };

describe('the badge catalogue', () => {
  it('names twelve badges, and a key outside it as itself without a rule', () => {
    expect(BADGE_KEYS).toHaveLength(12);
    expect(badgeName('sohbet')).toBe('Chat star');
    expect(badgeRule('yil')).toBe('Anniversary of its founding.');
    expect(badgeName('gizem')).toBe('gizem');
    expect(badgeRule('gizem')).toBeNull();
  });

  it.each<[string, number, string | null]>([
    ['buyuyen-1000', 1000, 'Reach 1000 members'],
    ['buyuyen-5', 5, 'Reach 5 members'],
    ['yardimsever', 10, '10 topics marked solved'],
    ['canli', 20, '20 posts and messages this week from at least five members'],
    ['cozum', 3, '3 of your replies chosen as the solution'],
    ['sadik', 90, 'Be a member for 90 days'],
    ['kurucu', 1, null],
  ])('the progress text of %s for %d', (key, n, text) => {
    expect(progressText(key, n)).toBe(text);
  });

  it.each<[number, number, number]>([
    [420, 1000, 42],
    [3, 0, 0],
    [1, 3, 33],
    [2, 3, 67],
    [150, 100, 100],
    [-5, 10, 0],
  ])('%d of %d fills the bar to %d', (current, target, percent) => {
    expect(progressPercent(current, target)).toBe(percent);
  });
});

describe('a community’s badges', () => {
  it('lists the community’s, then the member’s own, then the chat star, the first of a key winning', () => {
    const viewer = { member: true, id: 'u-star', mine };
    expect(earnedBadges(community, viewer).map(({ key, mine: own, years }) => [key, own, years])).toEqual([
      ['buyuyen-100', false, null],
      ['yil', false, 3],
      ['gizem', false, null],
      ['kurucu', true, null],
      ['sohbet', true, null],
    ]);
  });

  it.each([
    ['a non-member chat star', { member: false, id: 'u-star', mine }],
    ['a member who is no star', { member: true, id: 'u-other', mine: null }],
  ])('gives %s no star and no own badges', (_case, viewer) => {
    const keys = earnedBadges(community, viewer).map((badge) => badge.key);
    expect(keys).not.toContain('sohbet');
    expect(keys).not.toContain('kurucu');
  });

  it('locks the catalogue badges not earned, with the member’s progress over the community’s', () => {
    const member = { member: true, id: 'u-star', mine };
    expect(lockedBadges(community, member, earnedBadges(community, member))).toEqual([
      { key: 'buyuyen-1000', current: 420, target: 1000 },
      { key: 'canli', current: 3, target: 0 },
      { key: 'sadik', current: 40, target: 90 },
      { key: 'cozum', current: 1, target: 3 },
    ]);
    const other = { member: false, id: null, mine };
    expect(lockedBadges(community, other, earnedBadges(community, other)).map((badge) => [badge.key, badge.current])).toEqual([
      ['buyuyen-1000', 420],
      ['canli', 3],
      ['sadik', 10],
    ]);
  });
});

describe('a member’s badges', () => {
  it.each<[string, string[], string[], string[], number]>([
    ['five member badges', ['kurucu', 'ilk10', 'cozum', 'sadik', 'sohbet'], [], ['kurucu', 'ilk10', 'cozum'], 2],
    ['the chat star added once', ['sohbet', 'kurucu'], ['u-1'], ['sohbet', 'kurucu'], 0],
    ['the chat star from the list', ['kurucu'], ['u-1'], ['kurucu', 'sohbet'], 0],
    ['community and unknown keys left out', ['resmi', 'gizem', 'sadik', 'sadik'], [], ['sadik'], 0],
  ])('%s', (_case, badges, stars, shown, more) => {
    expect(memberBadges({ id: 'u-1', badges }, stars)).toEqual({ shown, more });
  });
});

describe('a person’s badge summary', () => {
  const record = (key: string, name: string, at: number | null, slug = `s-${name}`): PersonBadge => ({ key, at, community: { slug, name } });

  it.each<[string, PersonBadge[], string]>([
    ['one community', [record('kurucu', 'Ajanlar', 1)], 'Founded the community. In Ajanlar.'],
    ['two communities', [record('kurucu', 'Ajanlar', 1), record('kurucu', 'Kod', 2)], 'Founded the community. In Ajanlar and Kod.'],
    ['three communities', [record('kurucu', 'Ajanlar', 1), record('kurucu', 'Kod', 2), record('kurucu', 'Veri', 3)], 'Founded the community. In Ajanlar, Kod and Veri.'],
    ['a community named by its slug, a repeat once', [record('kurucu', '  ', 1, 'ajanlar'), record('kurucu', 'ajanlar', 2)], 'Founded the community. In ajanlar.'],
    ['no community', [record('kurucu', '', 1, '')], 'Founded the community.'],
  ])('explains %s', (_case, records, explanation) => {
    const [entry] = badgeSummary(records);
    expect(entry?.explanation).toBe(explanation);
  });

  it('keeps the order of first records, the latest time and only catalogue keys', () => {
    const summary = badgeSummary([record('sadik', 'A', 50), record('gizem', 'A', 1), record('kurucu', 'B', null), record('sadik', 'C', 20), record('kurucu', 'B', 70)]);
    expect(summary.map(({ key, at, communities }) => [key, at, communities])).toEqual([
      ['sadik', 50, ['A', 'C']],
      ['kurucu', 70, ['B']],
    ]);
    expect(summary[0]?.name).toBe('Loyal member');
  });
});
