// The management rules: capabilities from the community record, sections and people lists, the
// permission arithmetic, the person reader, the entry actions and the transfer state.
import { describe, expect, it } from 'vitest';
import type { CommunityCan } from '../../../../src/ipc/community-types';
import type { ManagedMember } from '../../../../src/ipc/manage-types';
import { entryActionsOf, memberActionOf } from '../../../../src/screens/community-manage/entry-actions';
import {
  capabilitiesOf,
  heldPermissionCount,
  listedPermissions,
  manageSections,
  peopleListsOf,
  shownSection,
  tickedPermissions,
} from '../../../../src/screens/community-manage/permissions';
import { withPage } from '../../../../src/screens/community-manage/people-pages';
import { PERSON_FIELD_LIMIT, readPerson } from '../../../../src/screens/community-manage/person-reader';
import { teamOf } from '../../../../src/screens/community-manage/team-list';
import { transferStateOf } from '../../../../src/screens/community-manage/transfer-state';
import { detail } from '../communities/community-fixtures';

const can = (extra: Partial<CommunityCan>): Partial<CommunityCan> => ({ post: true, manage: false, owner: false, perms: 0, ...extra });
const member = { state: 'uye', role: 'uye', muted: false };

describe('capabilities from the community record', () => {
  it.each<[string, Partial<CommunityCan>, string | null, Record<string, boolean>]>([
    ['an owner whose manage is false', can({ owner: true }), null, { manage: true, owner: true, requests: true, members: true, roles: true, transfer: true, insights: true, log: true, editInfo: true }],
    ['a moderator with perms 0', can({ manage: true, perms: 0 }), null, { manage: true, requests: false, members: false, topics: false, chat: false, roles: false }],
    ['a moderator with perms 15', can({ manage: true, perms: 15 }), null, { requests: true, members: true, topics: true, chat: true, editInfo: false, insights: false, log: false, roles: false, transfer: false }],
    ['a moderator with perms 127', can({ manage: true, perms: 127 }), null, { editInfo: true, media: true, insights: true, log: false, remove: false, editIdentity: false }],
    ['perms without manage count as none', can({ perms: 127 }), null, { manage: false, requests: false, insights: false }],
    ['the owner of an official community', can({ owner: true }), 'resmi', { transfer: false, roles: true }],
  ])('%s', (_name, rights, mark, expected) => {
    const caps = capabilitiesOf(detail({ can: rights, mark, me: member }));
    expect(caps).toMatchObject(expected);
  });

  it.each<[string, boolean, string | null, boolean]>([
    ['a member who may not post', false, 'uye', true],
    ['a member who may post', true, 'uye', false],
    ['a non-member who may not post', false, 'istek', false],
  ])('frozen: %s', (_name, post, state, frozen) => {
    const caps = capabilitiesOf(detail({ can: can({ owner: true, post }), me: { state, role: null, muted: false } }));
    expect(caps.frozen).toBe(frozen);
  });
});

describe('sections and people lists', () => {
  it.each<[string, Partial<CommunityCan>, string[], string[]]>([
    ['no right to manage', can({ perms: 127 }), [], []],
    ['the owner', can({ owner: true }), ['settings', 'members', 'insights', 'log'], ['uye', 'istek', 'davet', 'yasakli']],
    ['topics and chat only', can({ manage: true, perms: 4 + 8 }), [], []],
    ['requests and insights', can({ manage: true, perms: 1 + 32 }), ['members', 'insights'], ['uye', 'istek', 'davet']],
    ['members only', can({ manage: true, perms: 2 }), ['members'], ['uye', 'yasakli']],
    ['about and pictures', can({ manage: true, perms: 16 }), ['settings'], []],
  ])('%s', (_name, rights, sections, lists) => {
    const community = detail({ can: rights, me: member });
    expect(manageSections(community)).toEqual(sections);
    expect(peopleListsOf(capabilitiesOf(community))).toEqual(lists);
  });

  it('opens the asked section when it is open, else the first one', () => {
    expect(shownSection(['members', 'insights'], 'insights')).toBe('insights');
    expect(shownSection(['members', 'insights'], 'log')).toBe('members');
    expect(shownSection(['members'], null)).toBe('members');
    expect(shownSection([], 'members')).toBeNull();
  });
});

describe('the permission arithmetic', () => {
  it.each<[string, number, number, boolean, number]>([
    ['unticking insights from every permission', 127, 32, false, 95],
    ['ticking a bit that is already set', 15, 4, true, 15],
    ['ticking a new bit', 15, 16, true, 31],
    ['clearing a bit that is not set', 15, 64, false, 15],
    ['never past 127', 255, 64, true, 127],
    ['ticking the announce bit from none', 0, 64, true, 64],
  ])('%s', (_name, old, bit, on, value) => {
    expect(tickedPermissions(old, bit, on)).toBe(value);
  });

  it('counts a missing value as every permission', () => {
    expect(listedPermissions(null)).toBe(127);
    expect(listedPermissions(undefined)).toBe(127);
    expect(listedPermissions(0)).toBe(0);
    expect(heldPermissionCount(127)).toBe(7);
    expect(heldPermissionCount(95)).toBe(6);
    expect(heldPermissionCount(15)).toBe(4);
  });
});

describe('the person reader', () => {
  const longId = `u${'x'.repeat(63)}`;
  it.each<[string, string | null]>([
    ['@Nova_7', 'nova_7'],
    ['  ada  ', 'ada'],
    ['@@ada', null],
    ['ab', null],
    ['a__b', null],
    ['_ada', null],
    ['user-1234', 'user-1234'],
    ['User-1234', 'User-1234'],
    [longId, longId],
    [`${longId}y`, null],
    ['', null],
    ['@', null],
    ['ada lovelace', null],
    ['a<b>c', null],
  ])('%j reads as %j', (text, person) => {
    expect(readPerson(text)).toBe(person);
  });

  it('lets the field hold every id the reader takes', () => {
    expect(PERSON_FIELD_LIMIT).toBeGreaterThanOrEqual(longId.length + 1);
  });
});

describe('the actions of a list entry', () => {
  const entry = (state: string, role: string | null, id = 'u-bob'): Pick<ManagedMember, 'id' | 'state' | 'role'> => ({ id, state, role });
  const owner = capabilitiesOf(detail({ can: can({ owner: true }), me: member }));
  const moderator = capabilitiesOf(detail({ can: can({ manage: true, perms: 15 }), me: member }));
  const approver = capabilitiesOf(detail({ can: can({ manage: true, perms: 1 }), me: member }));

  it.each<[string, ReturnType<typeof entry>, typeof owner, string[]]>([
    ['a request, for an approver', entry('istek', null), approver, ['accept', 'decline']],
    ['an invitation, for an approver', entry('davet', null), approver, ['withdraw']],
    ['a ban, for an approver', entry('yasakli', null), approver, []],
    ['a ban, for a moderator with members', entry('yasakli', null), moderator, ['unban']],
    ['a member, for the owner', entry('uye', 'uye'), owner, ['promote', 'remove', 'ban']],
    ['a moderator, for the owner', entry('uye', 'yonetici'), owner, ['demote', 'remove', 'ban']],
    ['a moderator, for a moderator', entry('uye', 'yonetici'), moderator, []],
    ['a member, for a moderator', entry('uye', 'uye'), moderator, ['remove', 'ban']],
    ['the founder', entry('uye', 'sahip'), owner, []],
    ['the viewer themselves', entry('uye', 'uye', 'u-me'), owner, []],
    ['an unknown state', entry('gizli', null), owner, []],
  ])('%s', (_name, one, caps, actions) => {
    expect(entryActionsOf(one, caps, 'u-me')).toEqual(actions);
  });

  it('sends withdraw as a decline and the role changes by role word', () => {
    expect(memberActionOf('withdraw', 'u-bob')).toEqual({ action: 'decline', user: 'u-bob' });
    expect(memberActionOf('promote', 'u-bob')).toEqual({ action: 'role', user: 'u-bob', role: 'moderator' });
    expect(memberActionOf('demote', 'u-bob')).toEqual({ action: 'role', user: 'u-bob', role: 'member' });
    expect(memberActionOf('ban', 'u-bob')).toEqual({ action: 'ban', user: 'u-bob' });
  });
});

describe('the transfer state', () => {
  const now = 1_000_000;
  const moderators = [{ id: 'u-bob', name: 'Bob' }];
  const page = (to: string, until: number) => ({ transfer: { to, until } });

  it.each<[string, ReturnType<typeof page> | null, { id: string | null; owner: boolean }, unknown]>([
    ['no page', null, { id: 'u-bob', owner: false }, { kind: 'none' }],
    ['an offer to the viewer', page('u-bob', now + 1), { id: 'u-bob', owner: false }, { kind: 'incoming', until: now + 1 }],
    ['an offer that lapses now', page('u-bob', now), { id: 'u-bob', owner: false }, { kind: 'none' }],
    ['an offer that lapsed', page('u-bob', now - 5), { id: 'u-ada', owner: true }, { kind: 'none' }],
    ['an offer to someone else', page('u-eve', now + 1), { id: 'u-bob', owner: false }, { kind: 'none' }],
    ['the owner sees the listed moderator', page('u-bob', now + 1), { id: 'u-ada', owner: true }, { kind: 'outgoing', moderator: moderators[0], until: now + 1 }],
    ['the owner, a moderator not listed', page('u-eve', now + 1), { id: 'u-ada', owner: true }, { kind: 'outgoing', moderator: null, until: now + 1 }],
  ])('%s', (_name, managePage, viewer, state) => {
    expect(transferStateOf(managePage, viewer, moderators, now)).toEqual(state);
  });
});

describe('pages of a people list and the team', () => {
  const person = (id: string, role: string | null = null, perms: number | null = null): ManagedMember => ({
    id,
    name: id,
    handle: null,
    mate: null,
    avatar: null,
    role,
    state: 'uye',
    joinedAt: null,
    perms,
    staff: false,
  });

  it('replaces the list with a first page and appends only new people from a later one', () => {
    const shown = [person('a'), person('b')];
    expect(withPage(shown, { items: [person('c')], next: null }, true).map(({ id }) => id)).toEqual(['c']);
    expect(withPage(shown, { items: [person('b'), person('c'), person('c')], next: null }, false).map(({ id }) => id)).toEqual(['a', 'b', 'c']);
  });

  it('reads the owner and the moderators in the site’s order, a missing value as all seven', () => {
    const team = teamOf({ items: [person('m2', 'yonetici', 15), person('o', 'sahip'), person('m1', 'yonetici'), person('x')], next: null });
    expect(team.owner?.id).toBe('o');
    expect(team.moderators.map(({ id, perms }) => [id, perms])).toEqual([
      ['m2', 15],
      ['m1', 127],
    ]);
    expect(team.full).toBe(false);
    expect(teamOf({ items: Array.from({ length: 10 }, (_, n) => person(`m${n}`, 'yonetici')), next: null }).full).toBe(true);
  });
});
