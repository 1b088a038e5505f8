// Community links of the site read into routes: the directory, a community with its topic or
// tab, and a discussion topic; anything else, or off the site, gives no route.
import { describe, expect, it } from 'vitest';
import { SITE_URL } from '../../../../src/config/build-settings';
import { parseCommunityLink } from '../../../../src/screens/communities/community-link';

const host = new URL(SITE_URL).host;
const site = `https://${host}`;

describe('parseCommunityLink', () => {
  it.each<[string, string, unknown]>([
    ['the directory', `${site}/c`, { kind: 'directory' }],
    ['the directory with a trailing slash', `  ${site}/c/ `, { kind: 'directory' }],
    ['a relative directory link', '/c', { kind: 'directory' }],
    ['a community through www.', `https://www.${host}/c/ajanlar`, { kind: 'community', slug: 'ajanlar' }],
    ['a slug in capitals', `${site}/c/Ajan_Lar-2`, { kind: 'community', slug: 'ajan_lar-2' }],
    ['a percent-encoded slug', `${site}/c/%41jan`, { kind: 'community', slug: 'ajan' }],
    ['a slug of 120 characters', `${site}/c/${'a'.repeat(120)}`, { kind: 'community', slug: 'a'.repeat(120) }],
    ['a slug of 121 characters', `${site}/c/${'a'.repeat(121)}`, null],
    ['a slug with other letters', `${site}/c/%C3%A7ok`, null],
    ['a broken escape', `${site}/c/%E0%A4%A`, null],
    ['two segments', `${site}/c/ajanlar/konular`, null],
    ['the chat by its word', `${site}/c/ajanlar#sohbet`, { kind: 'community', slug: 'ajanlar', tab: 'chat' }],
    ['a tab word followed by more', `${site}/c/ajanlar#uyeler/42`, { kind: 'community', slug: 'ajanlar', tab: 'members' }],
    ['a word that is no link tab', `${site}/c/ajanlar#destek`, { kind: 'community', slug: 'ajanlar' }],
    ['a prototype word', `${site}/c/ajanlar#constructor`, { kind: 'community', slug: 'ajanlar' }],
    ['a topic beats the fragment', `${site}/c/ajanlar?topic=t-9#sohbet`, { kind: 'community', slug: 'ajanlar', topic: 't-9', tab: 'topics' }],
    ['a topic that is no key', `${site}/c/ajanlar?topic=a%20b#sohbet`, { kind: 'community', slug: 'ajanlar', tab: 'chat' }],
    ['a forum topic', `${site}/community?topic=77`, { kind: 'forum-topic', id: '77' }],
    ['a forum topic page', `${site}/community.html?topic=77`, { kind: 'forum-topic', id: '77' }],
    ['a Turkish forum topic', `${site}/topluluk.html?konu=x_1`, { kind: 'forum-topic', id: 'x_1' }],
    ['a Turkish page with the English key', `${site}/topluluk?topic=77`, null],
    ['a forum page without topic', `${site}/community`, null],
    ['http', `http://${host}/c/ajanlar`, null],
    ['another host', 'https://example.org/c/ajanlar', null],
    ['another path', `${site}/skills`, null],
    ['no URL at all', 'https://', null],
  ])('%s', (_label, text, route) => {
    expect(parseCommunityLink(text)).toEqual(route);
  });
});
