// Where openLink sends an address, the notification routes and the experience record.
import { describe, expect, it, vi } from 'vitest';
import { SITE_URL } from '../../../../src/config/build-settings';
import { parseExperience } from '../../../../src/shell/frame/experience-record';
import { routeLink, type LinkParsers } from '../../../../src/shell/frame/link-route';
import { notificationRoutes } from '../../../../src/shell/frame/notification-routes';

const site = new URL(SITE_URL).host;

describe('routeLink', () => {
  const parsers = (claims: Partial<Record<keyof LinkParsers, unknown>>): LinkParsers => ({
    parsePeopleLink: () => claims.parsePeopleLink ?? null,
    parseSupportLink: () => claims.parseSupportLink ?? null,
    parseCommunityLink: () => claims.parseCommunityLink ?? null,
  });
  const all = { parsePeopleLink: { kind: 'people' }, parseSupportLink: { ticket: 't1' }, parseCommunityLink: { kind: 'forum-topic', id: 4 } };
  it.each<[string, string, Partial<Record<keyof LinkParsers, unknown>>, boolean, unknown]>([
    ['people first', `https://${site}/u/ada`, all, true, { kind: 'people', request: { kind: 'people' } }],
    ['then support', `https://${site}/support/t1`, { ...all, parsePeopleLink: null }, true, { kind: 'support', ticket: 't1' }],
    ['a support link without a ticket', `https://${site}/support`, { parseSupportLink: {} }, true, { kind: 'support', ticket: null }],
    ['then community', `https://${site}/c/x`, { parseCommunityLink: all.parseCommunityLink }, true, { kind: 'community', route: all.parseCommunityLink }],
    ['a site page in the desktop', `https://${site}/pricing?x=1`, {}, true, { kind: 'site-page', path: 'pricing?x=1' }],
    ['a site page in a plain browser', `https://${site}/pricing`, {}, false, { kind: 'confirm' }],
    ['an outside link', 'https://example.org/', {}, true, { kind: 'confirm' }],
    ['no address at all', 'not a link', {}, true, { kind: 'confirm' }],
  ])('%s', (_, url, claims, desktop, expected) => {
    expect(routeLink(url, parsers(claims), desktop)).toEqual(expected);
  });
});

describe('notificationRoutes', () => {
  it('opens areas, the community section "mine" and site pages by their path', () => {
    const frame = { openCommunity: vi.fn(), openSupport: vi.fn(), openTool: vi.fn(), navigate: vi.fn(), showCommunitySection: vi.fn(), openLink: vi.fn() };
    const routes = notificationRoutes(frame);
    routes.account();
    routes.developer();
    routes.myCommunities();
    routes.page('forum/7');
    routes.tool('zuv-pick:notes');
    expect(frame.navigate.mock.calls).toEqual([['account'], ['developer'], ['community']]);
    expect(frame.showCommunitySection).toHaveBeenCalledWith('mine');
    expect(frame.openLink).toHaveBeenCalledWith(`${SITE_URL}/forum/7`);
    expect(frame.openTool).toHaveBeenCalledWith('zuv-pick:notes');
  });
});

describe('parseExperience', () => {
  const fresh = { version: 1, welcomeDone: false, inspected: false, motion: 'full' };
  it.each<[string, unknown, unknown]>([
    ['nothing stored', undefined, fresh],
    ['a list', [1, 2], fresh],
    ['a full record', { version: 1, welcomeDone: true, inspected: true, motion: 'reduced' }, { version: 1, welcomeDone: true, inspected: true, motion: 'reduced' }],
    ['flags that are not exactly true', { version: 1, welcomeDone: 'yes', inspected: 1, motion: 'slow' }, fresh],
    ['version 2 keeps only the motion', { version: 2, welcomeDone: true, inspected: true, motion: 'reduced' }, { ...fresh, motion: 'reduced' }],
  ])('%s', (_, stored, record) => {
    expect(parseExperience(stored)).toEqual(record);
  });
});
