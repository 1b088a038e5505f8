// The community page in Chromium against the fake desktop, whose community commands keep the
// memberships in the page: the relations and their actions; joining, asking and leaving, with
// a secret community's way back and flash; the report from "More actions"; members with paging
// and badges; the about panel's badges; the sections other parts bring; keyboard paths through
// the tabs and menus; the Topics tab for members and others, with its reports.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { closePagesAfterEach, openPage, setUpBrowser } from './harness';
import { calls, shoot } from './page-records';
import { desktopShellScript } from './fake-desktop';
import { emptyOverview } from './empty-overview';

setUpBrowser();

const track = closePagesAfterEach();

const USER = { id: 'u-ada-0001', name: 'Ada', email: 'ada@example.test', joined: 1767225600, emailVerified: true, locale: 'en' };
const OWNER = { id: 'u-bora', name: 'Bora', handle: 'bora', mate: null, avatar: null, staff: true };

const member = (role: string | null, muted = false) => ({ state: 'uye', role, muted });

/** The communities of the fake site, by slug: their record without `id`, `slug` and `can` defaults. */
const COMMUNITIES: Record<string, Record<string, unknown>> = {
  'acik-grup': { name: 'Open group', visibility: 'acik', can: { join: true }, about: 'Agents that review code.\nEvery Friday a review night.' },
  'onayli-grup': { name: 'Approval group', visibility: 'onayli', can: { request: true } },
  'gizli-grup': { name: 'Secret group', visibility: 'gizli', me: member(null), can: { post: true, chat: true } },
  'davet-grup': { name: 'Invited group', visibility: 'onayli', me: { state: 'davet', role: null, muted: false }, can: { join: true } },
  'kurucu-grup': { name: 'Founded group', visibility: 'acik', me: member('sahip', true), can: { owner: true, manage: false, perms: 127 }, tabs: ['yonetim'] },
  'kapali-grup': { name: 'Closed group', visibility: 'gizli', me: { state: '', role: null, muted: false } },
  'resmi-grup': {
    name: 'ZUV skills',
    mark: 'resmi',
    visibility: 'acik',
    me: member(null),
    tabs: ['yenilikler', 'onerilenler', 'yayincilar', 'destek', 'guncellemeler', 'konular', 'destek'],
  },
};

/** The fake site's state and answers, in the page before its scripts run. */
const SITE_SCRIPT = `(() => {
  const base = { about: null, rules: null, avatar: null, cover: null, category: 'kod', agents: ['omp', 'claude', 'kimi'], members: 42,
    createdAt: Date.UTC(2026, 2, 4), mark: null, slow: 30, publisher: false, tabs: ['konular', 'sohbet', 'uyeler', 'hakkinda'], owner: ${JSON.stringify(OWNER)}, me: null };
  const none = { post: false, chat: false, manage: false, join: false, request: false, owner: false, perms: 0 };
  const site = { communities: {} };
  for (const [slug, record] of Object.entries(${JSON.stringify(COMMUNITIES)})) {
    site.communities[slug] = { ...base, ...record, id: 'c-' + slug, slug, can: { ...none, ...record.can } };
  }
  site.card = (c) => ({ id: c.id, slug: c.slug, name: c.name, about: null, avatar: null, cover: null, members: c.members, visibility: c.visibility, category: null, mark: c.mark, me: c.me, unread: false });
  site.byId = (id) => Object.values(site.communities).find((c) => c.id === id || c.slug === id);
  site.act = (id, action) => {
    const c = site.byId(id);
    if (action.action === 'join') c.me = c.visibility === 'onayli' && c.me?.state !== 'davet' ? { state: 'istek', role: null, muted: false } : { state: 'uye', role: null, muted: false };
    if (action.action === 'request') c.me = { state: 'istek', role: null, muted: false };
    if (action.action === 'cancelRequest' || action.action === 'leave') c.me = null;
    if (action.action === 'mute') c.me = { ...c.me, muted: action.on };
    const member = c.me?.state === 'uye';
    c.can = { ...c.can, join: !member && c.visibility === 'acik', request: !c.me && c.visibility === 'onayli', post: member, chat: member };
    if (action.action === 'leave' && c.visibility === 'gizli') delete site.communities[c.slug];
    return c.me ?? { state: null, role: null, muted: false };
  };
  site.member = (n) => ({ id: 'u-' + n, name: 'Member ' + n, handle: n % 2 ? 'm' + n : null, mate: null, avatar: null, role: n === 0 ? 'sahip' : n === 1 ? 'yonetici' : null,
    state: 'uye', joinedAt: Date.now() - n * 86400000, staff: n === 0, badges: n === 2 ? ['kurucu', 'ilk10', 'cozum', 'sadik', 'resmi', 'gizem'] : n === 0 ? ['kurucu'] : [] });
  const topic = (id, community, title, extra) => ({ id, channel: 'genel', title, body: 'What do you run on Fridays?', skill: null, replies: 1, votes: 2, voted: false,
    solved: null, locked: false, pinned: false, community, author: { id: 'u-grace', name: 'Grace', staff: false }, mine: false,
    at: new Date(Date.now() - 3600000).toISOString(), last: new Date(Date.now() - 3600000).toISOString(), ...extra });
  site.topics = [topic('t-1', 'c-gizli-grup', 'Review night setups', { pinned: true }), topic('t-2', 'c-gizli-grup', 'Which agent for tests?'),
    topic('t-3', 'c-acik-grup', 'Friday review night', {})];
  site.replies = { 't-1': [{ id: 'r-1', parent: null, kind: 'Yorum', text: 'Two agents, one reviewer.', at: new Date(Date.now() - 1800000).toISOString(), name: 'Linus', votes: 1, voted: false, staff: false }] };
  site.replies['t-3'] = site.replies['t-1'];
  site.createTopic = (args) => {
    const made = topic('t-new-' + site.topics.length, args.id, args.title, { body: args.body, replies: 0, votes: 0, author: { id: 'u-ada-0001', name: 'Ada', staff: false }, mine: true,
      at: new Date().toISOString(), last: new Date().toISOString() });
    site.topics.unshift(made);
    return { id: made.id };
  };
  site.vote = (args) => {
    const t = site.topics.find((each) => each.id === args.id);
    t.voted = !t.voted;
    t.votes += t.voted ? 1 : -1;
    return { voted: t.voted, votes: t.votes };
  };
  window.__site = site;
})();`;

const RESPONDERS = {
  site_communities: `() => ({ items: Object.values(window.__site.communities).map(window.__site.card), next: null })`,
  site_community: `(args) => { const c = window.__site.byId(args.id); if (!c) throw { kind: 'notFound', code: 'yok' }; return JSON.parse(JSON.stringify(c)); }`,
  site_community_membership: `(args) => window.__site.act(args.id, args.action)`,
  site_community_members: `(args) => { const from = args.before === null ? 0 : Number(args.before); const rows = []; for (let n = from; n < Math.min(from + 20, 23); n += 1) rows.push(window.__site.member(n)); return { items: rows, next: from + 20 < 23 ? String(from + 20) : null }; }`,
  site_community_badges: `() => ({ community: [{ key: 'buyuyen-100', at: Date.UTC(2026, 4, 2), years: null }, { key: 'yil', at: Date.UTC(2026, 2, 4), years: 3 }],
    progress: { 'buyuyen-1000': [420, 1000], canli: [3, 0], gizem: [1, 2] }, stars: ['u-ada-0001', 'u-3'] })`,
  site_community_my_badges: `() => ({ mine: [{ key: 'ilk10', at: Date.UTC(2026, 2, 5), years: null }], progress: { sadik: [40, 90] } })`,
  site_community_report: `() => ({})`,
  site_community_topics: `(args) => ({ items: window.__site.topics.filter((t) => t.community === args.id), more: false })`,
  site_community_topic: `(args) => window.__site.topics.find((t) => t.id === args.id)`,
  site_community_replies: `(args) => window.__site.replies[args.topic] ?? []`,
  site_community_topic_create: `(args) => window.__site.createTopic(args)`,
  site_comment_create: `() => ({ id: 'r-sent' })`,
  site_vote: `(args) => window.__site.vote(args)`,
  site_community_media: `() => { throw { kind: 'notFound' }; }`,
  site_community_updates: `() => []`,
};

/** `accountRead` false: the site's account record fails, so the session gate asks to sign in again. */
async function openHub(theme: 'light' | 'dark', accountRead = true): Promise<Page> {
  const { page } = track(
    await openPage({
      viewport: { width: 1500, height: 980 },
      colorScheme: theme,
      reducedMotion: 'reduce',
      storage: { 'zuv.desktop.language': 'en', 'zuv-theme': theme, 'zuv-preview-preferences': JSON.stringify({ theme }) },
      initScript: `${SITE_SCRIPT}\n${desktopShellScript({
        defaults: {
          site_session: { signedIn: true, user: USER, protected: true },
          site_me: { user: USER, credits: { total: 40 }, plan: null, official: null },
          overview: emptyOverview(theme),
          site_notifications: { unread: 0, dm: 0, communities: 0, items: [] },
          site_people_blocks: { items: [], next: null },
          site_communities_mine: { items: [], next: null },
          site_community_official: null,
          get_item: null,
        },
        responders: accountRead ? RESPONDERS : { ...RESPONDERS, site_me: `() => { throw { kind: 'server', status: 500 }; }` },
      })}`,
    }),
  );
  await page.locator('.dk-tab[data-tab="community"]').click();
  await page.locator('.dk-tray[data-tray="community"]').waitFor();
  const direct = page.locator('.dk-tray-row > .dk-tray-item', { hasText: 'Communities' });
  if ((await direct.count()) > 0) await direct.first().click();
  else {
    await page.locator('.dk-tray-more').click();
    await page.getByRole('menuitemcheckbox', { name: 'Communities' }).click();
  }
  return page;
}

async function openCommunity(page: Page, name: string): Promise<void> {
  await page.locator('.cm-cards .cm-card', { hasText: name }).click();
  await page.locator('.cm-page-title', { hasText: name }).waitFor();
}

const actionButtons = (page: Page) => page.locator('.cm-page-actions > button').allTextContents();
const status = (page: Page) => page.locator('.cm-page-status').textContent();
const sectionTabs = (page: Page) => page.getByRole('tablist', { name: 'Community sections' }).getByRole('tab').allTextContents();

async function moreItems(page: Page): Promise<string[]> {
  await page.getByRole('button', { name: 'More actions' }).click();
  const items = await page.getByRole('menu').getByRole('menuitem').allTextContents();
  await page.keyboard.press('Escape');
  return items;
}

describe('the community page', () => {
  it.each<[string, string[], string[], string | null]>([
    ['Open group', ['Join', 'More actions'], ['Report community'], null],
    ['Approval group', ['Ask to join', 'More actions'], ['Report community'], null],
    ['Invited group', ['Accept invitation', 'Decline', 'More actions'], ['Report community'], 'You are invited'],
    ['Secret group', ['More actions'], ['Turn notifications off', 'Leave', 'Report community'], 'You are a member'],
    ['Founded group', ['Manage', 'More actions'], ['Turn notifications on', 'Report community'], 'You founded this communityNotifications off'],
    ['Closed group', ['More actions'], ['Report community'], null],
  ])('offers %s its relation’s actions', async (name, buttons, menu, standing) => {
    const page = await openHub('light');
    await openCommunity(page, name);
    expect(await actionButtons(page)).toEqual(buttons);
    expect(await moreItems(page)).toEqual(menu);
    const tag = page.locator('.cm-page-standing');
    expect(standing === null ? await tag.count() : await tag.textContent()).toBe(standing ?? 0);
  });

  it.each(['light', 'dark'] as const)('treats an account that needs signing in again as signed out: sign-in alone, the gates, nothing sent (%s)', async (theme) => {
    const page = await openHub(theme, false);
    await openCommunity(page, 'Open group');
    expect(await actionButtons(page)).toEqual(['Sign in to join']);
    await page.getByRole('tab', { name: 'Chat' }).click();
    await page.getByText('The chat is open to members. Sign in and join to write here.').waitFor();
    await shoot(page, `community-page-signed-out-${theme}`);
    await page.getByRole('tab', { name: 'Members' }).click();
    await page.getByText('Sign in to see the members.').waitFor();
    expect(await calls(page, 'site_community_members')).toEqual([]);
    expect(await calls(page, 'site_community_membership')).toEqual([]);
  });

  it.each(['light', 'dark'] as const)('joins an open community, then shows members with paging and badges, and about with its badges (%s)', async (theme) => {
    const page = await openHub(theme);
    await openCommunity(page, 'Open group');
    await page.getByRole('button', { name: 'Join' }).click();
    await expect.poll(() => status(page)).toBe('Welcome to the community.');
    expect(await calls(page, 'site_community_membership')).toEqual([{ id: 'c-acik-grup', action: { action: 'join' } }]);
    await expect.poll(() => moreItems(page)).toEqual(['Turn notifications off', 'Leave', 'Report community']);
    expect(await page.locator('.cm-page-standing').textContent()).toBe('You are a member');

    await page.getByRole('tab', { name: 'Members' }).click();
    expect(await status(page)).toBe('');
    await expect.poll(() => page.locator('.cm-member').count()).toBe(20);
    const third = page.locator('.cm-member').nth(2);
    expect(await third.getByRole('group', { name: 'Badges of Member 2' }).locator('.cm-badge-name').allTextContents()).toEqual(['Founder', 'First 10', 'Solution master']);
    expect(await third.locator('.cm-badge-more').textContent()).toBe('+1');
    expect(await page.locator('.cm-member').nth(3).locator('.cm-badge-name').allTextContents()).toEqual(['Chat star']);
    expect(await page.locator('.cm-member').first().locator('.cm-member-role').textContent()).toBe('Founder');
    expect(await page.locator('.cm-member').first().textContent()).toContain('ZUV team');
    await shoot(page, `community-page-members-${theme}`);
    await page.getByRole('button', { name: 'Show more' }).click();
    await expect.poll(() => page.locator('.cm-member').count()).toBe(23);
    expect(await page.getByRole('button', { name: 'Show more' }).count()).toBe(0);
    expect(await calls(page, 'site_community_members')).toEqual([
      { id: 'c-acik-grup', before: null },
      { id: 'c-acik-grup', before: '20' },
    ]);

    await page.getByRole('tab', { name: 'About' }).click();
    const badges = page.locator('.cm-badges');
    await badges.waitFor();
    expect(await page.locator('.cm-about-text .cm-site-text').first().evaluate((node) => node.textContent)).toBe('Agents that review code.\nEvery Friday a review night.');
    expect(await badges.locator('.cm-earned .cm-badge').allTextContents()).toEqual(['Growing 100', 'Anniversary · 3', 'First 10', 'Chat star']);
    expect(await badges.locator('.cm-earned-mine').count()).toBe(2);
    expect(await badges.locator('.cm-locked strong').allTextContents()).toEqual(['Growing 1000', 'Lively', 'Loyal member']);
    const bar = badges.getByRole('progressbar', { name: 'Growing 1000: 420 of 1000' });
    expect(await bar.getAttribute('aria-valuenow')).toBe('42');
    expect(await badges.getByRole('progressbar', { name: 'Lively: 3 of 0' }).getAttribute('aria-valuenow')).toBe('0');
    expect(await badges.locator('.cm-locked').first().textContent()).toContain('Reach 1000 members');
    expect(await page.locator('.cm-facts').textContent()).toContain('AgentsOh My Pi, Claude Code, kimi');
    expect(await page.locator('.cm-facts').textContent()).toContain('One message every 30 s');
    await shoot(page, `community-page-about-badges-${theme}`);
  });

  it('asks to join a community on approval and withdraws the request', async () => {
    const page = await openHub('light');
    await openCommunity(page, 'Approval group');
    await page.getByRole('button', { name: 'Ask to join' }).click();
    await expect.poll(() => status(page)).toBe('Your request went to the moderators.');
    await expect.poll(() => actionButtons(page)).toEqual(['Withdraw request', 'More actions']);
    expect(await page.locator('.cm-page-standing').textContent()).toBe('Your request is with the moderators');
    await page.getByRole('tab', { name: 'Chat' }).click();
    await page.getByText('Your request reached the moderators. Once they accept it, you can join the chat too.').waitFor();
    await page.getByRole('button', { name: 'Withdraw request' }).click();
    await expect.poll(() => status(page)).toBe('Your request was withdrawn.');
    await expect.poll(() => actionButtons(page)).toEqual(['Ask to join', 'More actions']);
    expect(await calls(page, 'site_community_membership')).toEqual([
      { id: 'c-onayli-grup', action: { action: 'request' } },
      { id: 'c-onayli-grup', action: { action: 'cancelRequest' } },
    ]);
  });

  it('leaves a secret community by the keyboard and returns to the list with the flash', async () => {
    const page = await openHub('light');
    await openCommunity(page, 'Secret group');
    await page.getByRole('button', { name: 'More actions' }).focus();
    await page.keyboard.press('Enter');
    await expect.poll(() => page.evaluate(() => document.activeElement?.textContent)).toBe('Turn notifications off');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    const dialog = page.getByRole('dialog', { name: 'Leave Secret group?' });
    await dialog.waitFor();
    expect(await dialog.textContent()).toContain('This community is secret: after leaving you will not see it until someone invites you again.');
    await dialog.getByRole('button', { name: 'Leave' }).click();
    await expect.poll(() => page.locator('.cm-flash').textContent()).toBe('You left the community.');
    await page.locator('.cm-cards').waitFor();
    expect(await page.locator('.cm-page').count()).toBe(0);
    expect(await page.locator('.cm-card', { hasText: 'Secret group' }).count()).toBe(0);
    expect(await calls(page, 'site_community_membership')).toEqual([{ id: 'c-gizli-grup', action: { action: 'leave' } }]);
  });

  it('reports the community from “More actions”', async () => {
    const page = await openHub('light');
    await openCommunity(page, 'Closed group');
    await page.getByRole('button', { name: 'More actions' }).click();
    await page.getByRole('menuitem', { name: 'Report community' }).click();
    const dialog = page.getByRole('dialog', { name: 'Report' });
    await dialog.waitFor();
    expect(await dialog.textContent()).toContain('What is wrong with Closed group?');
    await dialog.getByRole('button', { name: 'Send report' }).click();
    await dialog.getByText('Pick a reason.').waitFor();
    await dialog.getByRole('radio', { name: 'Spam' }).check();
    await dialog.getByRole('button', { name: 'Send report' }).click();
    await expect.poll(() => page.locator('.cm-flash').textContent()).toBe('Thanks. Your report reached the ZUV team.');
    expect(await calls(page, 'site_community_report')).toEqual([{ kind: 'topluluk', id: 'c-kapali-grup', reason: 'spam', note: null }]);
  });

  it('lists the official sections in the site’s order with their panels, and moves through them by the keyboard', async () => {
    const page = await openHub('light');
    await openCommunity(page, 'ZUV skills');
    expect(await page.locator('.cm-eyebrow').first().textContent()).toBe('Official community');
    expect(await sectionTabs(page)).toEqual(['News', 'Picks', 'Publishers', 'Support', 'Updates', 'Topics']);
    await page.getByRole('tabpanel').locator('.cm-news').waitFor();
    await page.getByRole('tab', { name: 'News' }).focus();
    for (const [name, panel] of [
      ['Picks', '.cm-picks-pane'],
      ['Publishers', '.cm-publishers-pane'],
      ['Support', '.cm-support'],
    ] as const) {
      await page.keyboard.press('ArrowRight');
      await expect.poll(() => page.getByRole('tab', { selected: true }).textContent()).toBe(name);
      await page.getByRole('tabpanel').locator(panel).waitFor();
      // The tab list moves the focus in the frame after the selection shows: the next key waits for it.
      await expect.poll(() => page.evaluate(() => document.activeElement?.getAttribute('role') === 'tab' && document.activeElement.textContent)).toBe(name);
    }
    await page.keyboard.press('ArrowRight');
    await expect.poll(() => page.getByRole('tab', { selected: true }).textContent()).toBe('Updates');
    await page.getByRole('tabpanel').getByText('No updates yet').waitFor();
  });

  it('gives an owner whose record says manage false the fallback sections and the Manage tab', async () => {
    const page = await openHub('light');
    await openCommunity(page, 'Founded group');
    expect(await sectionTabs(page)).toEqual(['Topics', 'Chat', 'Members', 'About', 'Manage']);
    await page.getByRole('button', { name: 'More actions' }).click();
    await page.getByRole('menuitem', { name: 'Turn notifications on' }).click();
    await expect.poll(() => status(page)).toBe('Notifications from this community are on.');
    expect(await calls(page, 'site_community_membership')).toEqual([{ id: 'c-kurucu-grup', action: { action: 'mute', on: false } }]);
  });
});

describe('the community page’s Topics tab', () => {
  const topicRow = (page: Page, title: string) => page.locator('.dc-topic', { has: page.locator('.dc-topic-title', { hasText: title }) });
  const flashLine = (page: Page) => page.locator('.cm-flash').textContent();

  async function openTopic(page: Page, title: string) {
    await topicRow(page, title).locator('.dc-topic-open').click();
    await topicRow(page, title).locator('.dc-reply', { hasText: 'Two agents, one reviewer.' }).waitFor();
  }

  it.each(['light', 'dark'] as const)('lets a member read, reply, vote and post a topic that lands on top (%s)', async (theme) => {
    const page = await openHub(theme);
    await openCommunity(page, 'Secret group');
    expect(await page.getByRole('tab', { selected: true }).textContent()).toBe('Topics');
    await expect.poll(() => page.locator('.dc-topic .dc-topic-title').allTextContents()).toEqual(['Review night setups', 'Which agent for tests?']);
    expect(await calls(page, 'site_community_topics')).toEqual([{ id: 'c-gizli-grup', q: null, sort: null, page: 1 }]);
    expect(await page.getByRole('searchbox', { name: 'Search topics in Secret group' }).count()).toBe(1);

    await openTopic(page, 'Review night setups');
    const thread = topicRow(page, 'Review night setups').locator('.dc-thread');
    expect(await thread.locator('.cm-reply-gate').count()).toBe(0);
    await thread.getByRole('textbox').fill('Mine runs the linters first.');
    await thread.getByRole('button', { name: 'Reply', exact: true }).click();
    await thread.locator('.dc-reply', { hasText: 'Mine runs the linters first.' }).waitFor();
    expect(await calls(page, 'site_comment_create')).toEqual([{ comment: { target: 'konu:t-1', text: 'Mine runs the linters first.', kind: 'Yorum', parent: null } }]);

    const vote = topicRow(page, 'Which agent for tests?').locator('.dc-topic-side button');
    await vote.click();
    await expect.poll(() => vote.getAttribute('aria-pressed')).toBe('true');
    expect(await calls(page, 'site_vote')).toEqual([{ kind: 'topic', id: 't-2' }]);
    await shoot(page, `community-topics-member-thread-${theme}`);

    await page.getByRole('button', { name: 'New topic' }).click();
    const composer = page.getByRole('dialog', { name: 'New topic in Secret group' });
    await composer.waitFor();
    await composer.getByRole('textbox', { name: /Title/ }).fill('Sharing my reviewer prompt');
    await composer.getByRole('textbox', { name: /Text/ }).fill('It asks for the tests first.');
    await composer.getByRole('button', { name: 'Post topic' }).click();
    await expect.poll(() => flashLine(page)).toBe('Your topic is posted in Secret group.');
    expect(await calls(page, 'site_community_topic_create')).toEqual([{ id: 'c-gizli-grup', title: 'Sharing my reviewer prompt', body: 'It asks for the tests first.' }]);
    await expect.poll(() => page.locator('.dc-topic .dc-topic-title').first().textContent()).toBe('Sharing my reviewer prompt');
    await topicRow(page, 'Sharing my reviewer prompt').locator('.dc-thread').waitFor();
    // The page keeps the posted topic in focus while another section is shown.
    await page.getByRole('tab', { name: 'Chat' }).click();
    await page.getByRole('tab', { name: 'Topics' }).click();
    await topicRow(page, 'Sharing my reviewer prompt').locator('.dc-thread').waitFor();
    expect(await page.locator('.dc-topic[data-open]').count()).toBe(1);
  });

  it.each(['light', 'dark'] as const)('shows a non-member the threads with the reply gate and refuses a vote with the join text (%s)', async (theme) => {
    const page = await openHub(theme);
    await openCommunity(page, 'Open group');
    expect(await page.getByRole('button', { name: 'New topic' }).count()).toBe(0);
    await openTopic(page, 'Friday review night');
    const thread = topicRow(page, 'Friday review night').locator('.dc-thread');
    expect(await thread.locator('.cm-reply-gate').textContent()).toBe('Join this community to reply.');
    expect(await thread.getByRole('textbox').count()).toBe(0);
    await topicRow(page, 'Friday review night').locator('.dc-topic-side button').click();
    await expect.poll(() => flashLine(page)).toBe('Join this community to vote.');
    expect(await calls(page, 'site_vote')).toEqual([]);
    await shoot(page, `community-topics-reply-gate-${theme}`);
  });

  it('gives a viewer who must sign in again the sign-in reply gate and vote text', async () => {
    const page = await openHub('light', false);
    await openCommunity(page, 'Open group');
    await openTopic(page, 'Friday review night');
    expect(await topicRow(page, 'Friday review night').locator('.cm-reply-gate').textContent()).toBe('Sign in and join this community to reply.');
    await topicRow(page, 'Friday review night').locator('.dc-topic-side button').click();
    await expect.poll(() => flashLine(page)).toBe('Sign in and join this community to vote.');
    expect(await calls(page, 'site_vote')).toEqual([]);
  });

  it('reports a topic and a reply through the community report dialog', async () => {
    const page = await openHub('light');
    await openCommunity(page, 'Open group');
    await openTopic(page, 'Friday review night');
    const dialog = page.getByRole('dialog', { name: 'Report' });
    const report = async (button: string, question: string) => {
      await page.getByRole('button', { name: button }).click();
      await dialog.waitFor();
      expect(await dialog.textContent()).toContain(question);
      await dialog.getByRole('radio', { name: 'Spam' }).check();
      await dialog.getByRole('button', { name: 'Send report' }).click();
      await expect.poll(() => flashLine(page)).toBe('Thanks. Your report reached the ZUV team.');
      await dialog.waitFor({ state: 'hidden' });
    };
    await report('Report topic', 'What is wrong with the topic “Friday review night”?');
    await report('Report the reply by Linus', 'What is wrong with the reply by Linus?');
    expect(await calls(page, 'site_community_report')).toEqual([
      { kind: 'konu', id: 't-3', reason: 'spam', note: null },
      { kind: 'yorum', id: 'r-1', reason: 'spam', note: null },
    ]);
  });
});
