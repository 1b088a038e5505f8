// The community page's rules: the relation from the account and the record, the actions of each
// relation and what each one sends, the result texts, and the sections with the management rule.
import { describe, expect, it } from 'vitest';
import type { CommunityDetail, Membership } from '../../../../src/ipc/community-types';
import type { SessionGate } from '../../../../src/ipc/session-store';
import {
  actionsOf,
  leavesPage,
  membershipActionOf,
  relationOf,
  resultText,
  type PageAction,
  type Relation,
} from '../../../../src/screens/communities/page/community-relation';
import { keptSection, manageAllowed, openingSection, sectionsOf, type Section } from '../../../../src/screens/communities/page/community-sections';
import { detail } from './community-fixtures';

const member = (role: string | null, muted = false): Membership => ({ state: 'uye', role, muted });

describe('relationOf', () => {
  it.each<[string, SessionGate, Parameters<typeof detail>[0], Relation]>([
    ['signed out, even with a membership in the record', 'signin', { me: member('sahip') }, 'signed-out'],
    ['while the account is checked', 'checking', { can: { join: true } }, 'signed-out'],
    ['an unverified founder', 'verify', { me: member('sahip') }, 'owner'],
    ['a moderator', null, { me: member('yonetici') }, 'moderator'],
    ['a member with another role word', null, { me: member('uye') }, 'member'],
    ['a member without a role', null, { me: member(null) }, 'member'],
    ['an invitation', null, { me: { state: 'davet', role: null, muted: false }, can: { join: true } }, 'invited'],
    ['a request', null, { me: { state: 'istek', role: null, muted: false } }, 'pending'],
    ['an open community', null, { can: { join: true, request: true } }, 'can-join'],
    ['one on approval', null, { can: { request: true } }, 'can-request'],
    ['an unknown state without rights', null, { me: { state: '', role: null, muted: false } }, 'closed'],
  ])('%s', (_case, gate, record, relation) => {
    expect(relationOf(gate, detail(record))).toBe(relation);
  });
});

describe('the actions of a relation', () => {
  it.each<[Relation, boolean, PageAction | null, PageAction[]]>([
    ['signed-out', false, 'sign-in', []],
    ['invited', false, 'accept', ['decline']],
    ['pending', false, null, ['withdraw']],
    ['can-join', false, 'join', []],
    ['can-request', false, 'request', []],
    ['owner', false, null, ['mute']],
    ['owner', true, null, ['unmute']],
    ['moderator', false, null, ['mute', 'leave']],
    ['member', true, null, ['unmute', 'leave']],
    ['closed', false, null, []],
  ])('%s (muted %s): primary %s, then %j', (relation, muted, primary, secondary) => {
    expect(actionsOf(relation, muted)).toEqual({ primary, secondary });
  });

  it.each<[PageAction, unknown]>([
    ['sign-in', null],
    ['join', { action: 'join' }],
    ['accept', { action: 'join' }],
    ['request', { action: 'request' }],
    ['withdraw', { action: 'cancelRequest' }],
    ['leave', { action: 'leave' }],
    ['decline', { action: 'leave' }],
    ['mute', { action: 'mute', on: true }],
    ['unmute', { action: 'mute', on: false }],
  ])('%s sends %j', (action, sent) => {
    expect(membershipActionOf(action)).toEqual(sent);
  });

  it.each<[PageAction, string | null, string]>([
    ['join', 'uye', 'Welcome to the community.'],
    ['join', 'istek', 'Your request went to the moderators.'],
    ['accept', 'istek', 'Your request went to the moderators.'],
    ['accept', null, 'Welcome to the community.'],
    ['request', 'istek', 'Your request went to the moderators.'],
    ['withdraw', null, 'Your request was withdrawn.'],
    ['decline', null, 'Invitation declined.'],
    ['leave', null, 'You left the community.'],
    ['mute', 'uye', 'Notifications from this community are off.'],
    ['unmute', 'uye', 'Notifications from this community are on.'],
  ])('%s answered with the state %s says "%s"', (action, state, text) => {
    expect(resultText(action, { state })).toBe(text);
  });

  it.each<[PageAction, string, boolean]>([
    ['leave', 'gizli', true],
    ['decline', 'gizli', true],
    ['leave', 'onayli', false],
    ['mute', 'gizli', false],
    ['withdraw', 'gizli', false],
  ])('%s in a %s community leaves the page: %s', (action, visibility, leaves) => {
    expect(leavesPage(action, visibility)).toBe(leaves);
  });
});

describe('sections', () => {
  it.each<[string, string[], boolean, Section[]]>([
    ['the site order, unknown words dropped', ['hakkinda', 'gizem', 'konular', 'destek'], false, ['about', 'topics', 'support']],
    ['repeats kept once', ['sohbet', 'konular', 'sohbet'], false, ['chat', 'topics']],
    ['manage alone falls back, for a manager with manage last', ['yonetim'], true, ['topics', 'chat', 'members', 'about', 'manage']],
    ['manage alone, not allowed', ['yonetim'], false, ['topics', 'chat', 'members', 'about']],
    ['no words', [], false, ['topics', 'chat', 'members', 'about']],
    ['manage in the site order when allowed', ['yonetim', 'konular'], true, ['manage', 'topics']],
    ['manage added at the end', ['konular', 'uyeler'], true, ['topics', 'members', 'manage']],
    ['manage dropped when not allowed', ['konular', 'yonetim', 'hakkinda'], false, ['topics', 'about']],
    ['the ten words', ['yenilikler', 'onerilenler', 'yayincilar', 'destek', 'guncellemeler', 'konular', 'sohbet', 'uyeler', 'hakkinda', 'yonetim'], true, ['news', 'picks', 'publishers', 'support', 'updates', 'topics', 'chat', 'members', 'about', 'manage']],
  ])('%s', (_case, words, manage, sections) => {
    expect(sectionsOf(words, manage)).toEqual(sections);
  });

  it.each<[string, Section[], string | null, Section]>([
    ['a site word the list holds', ['topics', 'support'], 'destek', 'support'],
    ['a site word the list lacks', ['topics', 'chat'], 'destek', 'topics'],
    ['a section name', ['topics', 'about'], 'about', 'about'],
    ['no tab', ['about', 'topics'], null, 'about'],
    ['an empty list', [], 'chat', 'topics'],
  ])('opens on %s', (_case, sections, tab, opened) => {
    expect(openingSection(sections, tab)).toBe(opened);
  });

  it('keeps the chosen section while it is listed and gives way to the first one after', () => {
    expect(keptSection(['topics', 'manage'], 'manage')).toBe('manage');
    expect(keptSection(['topics', 'about'], 'manage')).toBe('topics');
  });

  describe('the management rule', () => {
    const offered = (sections: readonly string[]) => () => sections;
    it.each<[string, Partial<CommunityDetail['can']>, readonly string[], boolean]>([
      ['a moderator with management sections', { manage: true, perms: 1 }, ['members'], true],
      ['an owner whose record says manage false', { owner: true, manage: false }, ['settings', 'log'], true],
      ['a moderator when no management section is open', { manage: true }, [], false],
      ['a member', {}, ['settings'], false],
    ])('%s', (_case, can, sections, allowed) => {
      const community = detail({ can });
      expect(manageAllowed(community, offered(sections))).toBe(allowed);
      expect(sectionsOf(['konular'], manageAllowed(community, offered(sections))).includes('manage')).toBe(allowed);
    });

    it('asks the management screens about the community it shows', () => {
      const community = detail({ id: 'c-9', can: { owner: true } });
      const asked: string[] = [];
      manageAllowed(community, (shown) => {
        asked.push(shown.id);
        return ['log'];
      });
      expect(asked).toEqual(['c-9']);
    });
  });
});
