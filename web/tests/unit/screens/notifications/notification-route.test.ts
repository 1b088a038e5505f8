// Where a notification leads, from its kind and link, and the site's community and support
// link parsers it asks first.
import { describe, expect, it } from 'vitest';
import { parseCommunityLink } from '../../../../src/screens/communities/community-link';
import { parseSupportLink } from '../../../../src/screens/support/support-link';
import { routeNotification, type NotificationTarget } from '../../../../src/screens/notifications/notification-route';

const parsers = { parseSupportLink, parseCommunityLink };
const SITE = 'https://zuvskills.example';
const TICKET = '0f8fad5b-d9cb-469f-a165-70867728950e';

describe('routing a notification', () => {
  it.each<[string, string | null, NotificationTarget | null]>([
    ['destek', `${SITE}/c/zuv?kayit=${TICKET.toUpperCase()}`, { kind: 'support', ticket: TICKET }],
    ['destek', `${SITE}/c/zuv/#destek`, { kind: 'support', ticket: null }],
    ['destek', `/c/zuv?kayit=not-a-ticket#destek/x`, { kind: 'support', ticket: null }],
    ['yanit', `${SITE}/community.html?topic=t-9`, { kind: 'community', route: { kind: 'forum-topic', id: 't-9' } }],
    ['yanit', '/topluluk?konu=12', { kind: 'community', route: { kind: 'forum-topic', id: '12' } }],
    ['yanit', '/topluluk?konu=a.b', { kind: 'page', path: 'topluluk?konu=a.b' }],
    ['topluluk', '/c', { kind: 'community', route: { kind: 'directory' } }],
    ['topluluk', '/c/Ajanlar#sohbet', { kind: 'community', route: { kind: 'community', slug: 'ajanlar', tab: 'chat' } }],
    ['topluluk', '/c/ajanlar?topic=t1', { kind: 'community', route: { kind: 'community', slug: 'ajanlar', topic: 't1', tab: 'topics' } }],
    ['topluluk-rozet', '/c/ajanlar?rozet=1', { kind: 'community', route: { kind: 'community', slug: 'ajanlar', tab: 'about' } }],
    ['topluluk', '/c/a%20b', { kind: 'page', path: 'c/a%20b' }],
    ['rozet', `${SITE}/k/hizli-arama`, { kind: 'tool', id: 'zuv-live:hizli-arama' }],
    ['rozet', 'https://www.zuvskills.example/k/hizli-arama/', { kind: 'tool', id: 'zuv-live:hizli-arama' }],
    ['guncelleme', '/skill.html?id=abc', { kind: 'tool', id: 'zuv-live:abc' }],
    ['guncelleme', '/skill', { kind: 'page', path: 'skill' }],
    ['guncelleme', '/k/a%2Fb', { kind: 'page', path: 'k/a%2Fb' }],
    ['takip', '/u/ayse', { kind: 'profile', key: 'ayse' }],
    ['takip', '/dev/ayse', { kind: 'profile', key: 'ayse' }],
    ['jeton', '/profile?id=ayse', { kind: 'account' }],
    ['rozet', '/profil.html', { kind: 'account' }],
    ['takip', '/profile?id=ayse', { kind: 'profile', key: 'ayse' }],
    ['takip', '/profile', { kind: 'page', path: 'profile' }],
    ['mesaj', '/panel?to=u1', { kind: 'messages', to: 'u1' }],
    ['mesaj', '/panel#messages', { kind: 'messages', to: null }],
    ['satis', '/panel#products', { kind: 'developer' }],
    ['plan', '/panel', { kind: 'account' }],
    ['inceleme', '/studio', { kind: 'developer' }],
    ['inceleme', '/urun.html?id=p1', { kind: 'developer' }],
    ['yanit', '/urun.html?id=p1', { kind: 'page', path: 'urun.html?id=p1' }],
    ['kredi', '/pricing?plan=max#top', { kind: 'page', path: 'pricing?plan=max#top' }],
    // Not routed: another host or scheme, an unknown kind, no link.
    ['rozet', 'https://other.example/k/x', null],
    ['rozet', 'http://zuvskills.example/k/x', null],
    ['rozet', 'javascript:alert(1)', null],
    ['rozet', '//other.example/k/x', null],
    ['rozet', 'https://zuvskills.example:8443/k/x', null],
    ['yeni-tur', '/k/x', null],
    ['rozet', null, null],
  ])('%s %s', (kind, link, target) => {
    expect(routeNotification(kind, link, parsers)).toEqual(target);
  });
});

describe('the site link parsers', () => {
  it('reads community links only on the site', () => {
    expect(parseCommunityLink('https://other.example/c/x')).toBeNull();
    expect(parseCommunityLink('/c/x/y')).toBeNull();
    expect(parseCommunityLink(`/c/${'a'.repeat(121)}`)).toBeNull();
    expect(parseCommunityLink('/c/x?topic=bad%20id#uyeler')).toEqual({ kind: 'community', slug: 'x', tab: 'members' });
    expect(parseCommunityLink('/community')).toBeNull();
    expect(parseCommunityLink('/other')).toBeNull();
  });

  it('reads support links only on a community page', () => {
    expect(parseSupportLink(`/c/x?kayit= ${TICKET} `)).toEqual({ ticket: TICKET });
    expect(parseSupportLink(`/c/x/y?kayit=${TICKET}`)).toBeNull();
    expect(parseSupportLink(`/k/x?kayit=${TICKET}`)).toBeNull();
    expect(parseSupportLink('/c/x#sohbet')).toBeNull();
    expect(parseSupportLink(`http://zuvskills.example/c/x?kayit=${TICKET}`)).toBeNull();
  });
});
