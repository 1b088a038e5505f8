// The people and messages links of the site: each page form, the site's host with and without
// "www.", and the links that name nothing (another host, plain http, an empty or invalid key,
// a "to" inside the fragment).
import { describe, expect, it } from 'vitest';
import { parsePeopleLink } from '../../../../src/screens/people/people-link';

const SITE = 'https://zuvskills.example';

describe('parsePeopleLink', () => {
  it.each([
    [`${SITE}/u/ada_l`, { kind: 'profile', key: 'ada_l' }],
    [`${SITE}/u/ada_l/`, { kind: 'profile', key: 'ada_l' }],
    [`${SITE}/dev/user_0123456789`, { kind: 'profile', key: 'user_0123456789' }],
    [`https://www.zuvskills.example/u/ada`, { kind: 'profile', key: 'ada' }],
    ['/u/ada?tab=1#top', { kind: 'profile', key: 'ada' }],
    [`  ${SITE}/u/Ada.Lovelace  `, { kind: 'profile', key: 'Ada.Lovelace' }],
    [`${SITE}/profil?id=u123`, { kind: 'profile', key: 'u123' }],
    [`${SITE}/profil.html?id=u123&x=1`, { kind: 'profile', key: 'u123' }],
    [`${SITE}/profile?x=1&id=u123`, { kind: 'profile', key: 'u123' }],
    [`${SITE}/profile.html?id=u123&id=other`, { kind: 'profile', key: 'u123' }],
    [`${SITE}/panel#people`, { kind: 'people' }],
    [`${SITE}/panel.html#people`, { kind: 'people' }],
    [`${SITE}/panel#messages`, { kind: 'messages' }],
    [`${SITE}/panel.html?to=u1#messages`, { kind: 'compose', user: 'u1' }],
    [`${SITE}/panel?to=bad%20id#messages`, { kind: 'messages' }],
  ])('reads %s', (link, request) => {
    expect(parsePeopleLink(link)).toEqual(request);
  });

  it.each([
    ['another host', 'https://other.example/u/ada'],
    ['a host that ends like the site', 'https://evilzuvskills.example/u/ada'],
    ['plain http', 'http://zuvskills.example/u/ada'],
    ['an empty key', `${SITE}/u/`],
    ['a key with a further segment', `${SITE}/u/ada/posts`],
    ['an escaped key', `${SITE}/u/a%20b`],
    ['a key longer than 160 characters', `${SITE}/u/${'a'.repeat(161)}`],
    ['a profile page without an id', `${SITE}/profile?user=u1`],
    ['a profile page with an empty id', `${SITE}/profil?id=`],
    ['"to" inside the fragment', `${SITE}/panel.html#messages?to=u1`],
    ['the panel itself', `${SITE}/panel`],
    ['another fragment of the panel', `${SITE}/panel#settings`],
    ['a skill page', `${SITE}/k/some-skill`],
    ['the site root', `${SITE}/`],
    ['a text that is no address', 'https://'],
  ])('finds nothing in %s', (_case, link) => {
    expect(parsePeopleLink(link)).toBeNull();
  });
});
