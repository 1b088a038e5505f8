// What the badge views show: a community's earned and locked badges for the viewer, the few
// badges beside a member, and a person's summary across communities.
import { pickText } from '../../../i18n/text';
import type { BadgeProgress, CommunityBadges, MyBadges, PersonBadge } from '../../../ipc/community-types';
import { badgeName, badgeRule, badgeScope, inCatalogue } from './badge-catalogue';

export interface EarnedBadge {
  key: string;
  at: number | null;
  years: number | null;
  /** The viewer's own badge in this community. */
  mine: boolean;
}

export interface LockedBadge {
  key: string;
  current: number;
  target: number;
}

/** The viewer's side of a community's badges: only a member's count. */
export interface BadgeViewer {
  member: boolean;
  id: string | null;
  mine: MyBadges | null;
}

/** The community's badges, then the member's own, then the chat star; the first of a key wins. */
export function earnedBadges(community: CommunityBadges, viewer: BadgeViewer): EarnedBadge[] {
  const earned: EarnedBadge[] = [];
  const add = (badge: EarnedBadge) => {
    if (!earned.some((held) => held.key === badge.key)) earned.push(badge);
  };
  for (const badge of community.community) add({ key: badge.key, at: badge.at, years: badge.years, mine: false });
  if (viewer.member) {
    for (const badge of viewer.mine?.mine ?? []) add({ key: badge.key, at: badge.at, years: badge.years, mine: true });
    if (viewer.id !== null && community.stars.includes(viewer.id)) add({ key: 'sohbet', at: null, years: null, mine: true });
  }
  return earned;
}

/** The progress entries of catalogue badges not earned, the member's progress over the community's. */
export function lockedBadges(community: CommunityBadges, viewer: BadgeViewer, earned: readonly EarnedBadge[]): LockedBadge[] {
  const progress: Record<string, BadgeProgress> = { ...community.progress, ...(viewer.member ? viewer.mine?.progress : undefined) };
  const held = new Set(earned.map((badge) => badge.key));
  return Object.entries(progress)
    .filter(([key]) => inCatalogue(key) && !held.has(key))
    .map(([key, [current, target]]) => ({ key, current, target }));
}

export const MEMBER_BADGES_SHOWN = 3;

/** A member's member-scope badges with the chat star, repeats dropped: the first three and the rest's count. */
export function memberBadges(member: { id: string; badges: readonly string[] }, stars: readonly string[]): { shown: string[]; more: number } {
  const keys = stars.includes(member.id) ? [...member.badges, 'sohbet'] : [...member.badges];
  const kept = [...new Set(keys)].filter((key) => badgeScope(key) === 'member');
  return { shown: kept.slice(0, MEMBER_BADGES_SHOWN), more: Math.max(0, kept.length - MEMBER_BADGES_SHOWN) };
}

export interface BadgeSummary {
  key: string;
  name: string;
  rule: string;
  communities: string[];
  /** The latest award time. */
  at: number | null;
  explanation: string;
}

/** "A", "A and B", "A, B and C". */
export function joinedNames(names: readonly string[]): string {
  if (names.length <= 1) return names[0] ?? '';
  const and = pickText(' and ', ' ve ');
  return `${names.slice(0, -1).join(', ')}${and}${names[names.length - 1] ?? ''}`;
}

const later = (a: number | null, b: number | null): number | null => (a === null ? b : b === null ? a : Math.max(a, b));

/** One entry per catalogue key, in the order of its first record. */
export function badgeSummary(records: readonly PersonBadge[]): BadgeSummary[] {
  const entries = new Map<string, { communities: string[]; at: number | null }>();
  for (const record of records) {
    if (!inCatalogue(record.key)) continue;
    const community = record.community.name.trim() || record.community.slug;
    const entry = entries.get(record.key);
    if (entry === undefined) {
      entries.set(record.key, { communities: community ? [community] : [], at: record.at });
      continue;
    }
    if (community && !entry.communities.includes(community)) entry.communities.push(community);
    entry.at = later(entry.at, record.at);
  }
  return [...entries].map(([key, { communities, at }]) => {
    const rule = badgeRule(key) ?? '';
    const where = communities.length > 0 ? pickText(` In ${joinedNames(communities)}.`, ` ${joinedNames(communities)} topluluğunda.`) : '';
    return { key, name: badgeName(key), rule, communities, at, explanation: `${rule}${where}` };
  });
}
