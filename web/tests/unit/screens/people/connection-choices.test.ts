// The connection steps of a profile by the viewer's relation and the site's permission.
import { describe, expect, it } from 'vitest';
import type { Profile } from '../../../../src/ipc/people-types';
import { connectionChoices } from '../../../../src/screens/people/profile/connection-choices';

type Standing = Pick<Profile, 'me' | 'rel' | 'can'>;

const standing = (state: string | null, connect: boolean, me = false): Standing => ({
  me,
  rel: state === null ? null : { state, mine: null },
  can: { connect, message: false },
});

describe('connectionChoices', () => {
  it.each<[string, Standing, string[]]>([
    ['no relation, may connect', standing('none', true), ['request:Connect']],
    ['no relation, may not connect', standing('none', false), []],
    ['no relation given, may connect', standing(null, true), ['request:Connect']],
    ['no permissions given', { me: false, rel: null, can: null }, []],
    ['an unknown state, may connect', standing('later', true), ['request:Connect']],
    ['a request sent', standing('out', false), ['cancel:Cancel request']],
    ['a request received', standing('in', false), ['accept:Accept request', 'decline:Decline']],
    ['connected', standing('on', true), ['remove:Connected']],
    ['one\u2019s own profile', standing('none', true, true), []],
  ])('offers for %s', (_case, profile, expected) => {
    expect(connectionChoices(profile).map((choice) => `${choice.action}:${choice.label}`)).toEqual(expected);
  });

  it('asks again only before removing a connection', () => {
    expect(connectionChoices(standing('on', true))[0]?.confirm).toBe(true);
    expect(connectionChoices(standing('in', true)).some((choice) => choice.confirm)).toBe(false);
  });
});
