// The official community's News, Picks, Publishers and Support tabs in Chromium against the fake
// desktop: news with an older page and the "You were here" separator after a reload, picks with
// their kind chips, publishers with a filter and a follow kept by the fake site, and the support
// card opening Help & support; in both languages and both themes.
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
const HOUR = 3_600_000;
const NOW = Date.UTC(2026, 11, 19, 12, 0, 0);

const item = (fields: Record<string, unknown>) => ({
  slug: null, title: null, description: null, category: null, repo: null, stars: null, price: null, agents: [], power: null, postType: null, body: null,
  likes: 0, replies: 0, product: null, author: null, tier: null, skill: null, version: null, note: null, bench: null, name: null, about: null, avatar: null,
  cover: null, members: null, visibility: null, ...fields,
});

const NEWS_1 = {
  items: [
    item({ kind: 'duyuru', id: '901', at: NOW - HOUR, postType: 'ipucu', body: 'The bundle page is open.', replies: 3,
      author: { id: 'u-bora', name: 'Bora', handle: 'bora', mate: null, avatar: null, verified: true, staff: true } }),
    item({ kind: 'skill', id: 's1', slug: 'pdf-tools', at: NOW - 2 * HOUR + 60_000, title: 'PDF Tools', description: 'Reads and fills PDF forms', repo: 'alice/pdf-tools', stars: 45 }),
    item({ kind: 'skill', id: 's2', slug: 'csv-kit', at: NOW - 2 * HOUR + 30_000, title: 'CSV Kit', repo: 'bob/csv-kit', stars: 3 }),
    item({ kind: 'urun', id: 'p12', at: NOW - 5 * HOUR, product: { id: '12', title: 'PDF Pro', price: 150 }, bench: { state: 'olcum', before: 40, after: 52 }, note: 'Faster' }),
  ],
  next: 2,
};
const NEWS_2 = {
  items: [item({ kind: 'topluluk', id: 'c7', slug: 'lab', at: NOW - 30 * HOUR, name: 'Lab', about: 'Experiments', members: 18, visibility: 'acik' })],
  next: null,
};
const LATER = item({ kind: 'duyuru', id: '902', at: NOW - 600_000, postType: 'duyuru', body: 'Support answers faster now.',
  author: { id: 'u-bora', name: 'Bora', handle: 'bora', mate: null, avatar: null, verified: true, staff: true } });
const PICKS = [
  { skill: 'k:pdf-tools', kind: 'skill', note: 'Formlar için en iyisi', noteEn: 'Best for forms', by: 'Bora',
    card: { id: null, slug: 'pdf-tools', recordType: null, title: 'PDF Tools', description: 'Reads and fills PDF forms', summary: null, category: null, repo: 'alice/pdf-tools', stars: 45, price: null, kind: null, owner: 'alice', agents: [], power: null } },
  { skill: 'k:weather', kind: 'mcp', note: null, noteEn: null, by: null,
    card: { id: null, slug: 'weather', recordType: null, title: 'Weather', description: null, summary: null, category: null, repo: null, stars: 120, price: null, kind: null, owner: null, agents: [], power: null } },
];
const publisher = (id: string, name: string, fields: Record<string, unknown> = {}) => ({
  id, name, handle: id, mate: null, avatar: null, tier: 0, partner: false, followers: 4, products: 2, repos: 1, url: null, since: null, community: null, staff: false, ...fields,
});

/** The fake site: one official community, its news pages, picks, publishers and follows kept in the page. */
const SITE_SCRIPT = `(() => {
  const site = { following: new Set(JSON.parse(localStorage.getItem('fake.following') || '[]')), visit: Number(localStorage.getItem('fake.visits') || '0') + 1 };
  localStorage.setItem('fake.visits', String(site.visit));
  site.community = { id: 'c-resmi', slug: 'zuv', name: 'ZUV skills', about: null, rules: null, avatar: null, cover: null, category: 'kod', agents: [], members: 42,
    createdAt: Date.UTC(2026, 2, 4), mark: 'resmi', slow: 30, publisher: false, visibility: 'acik', owner: ${JSON.stringify(OWNER)},
    me: { state: 'uye', role: null, muted: false }, can: { post: false, chat: false, manage: false, join: false, request: false, owner: false, perms: 0 },
    tabs: ['yenilikler', 'onerilenler', 'yayincilar', 'destek', 'konular'] };
  site.publishers = {
    hepsi: [${JSON.stringify(publisher('p-ada', 'Ada Labs', { tier: 3, since: NOW - 3 * 86_400_000, community: 'ada-labs' }))}, ${JSON.stringify(publisher('p-linus', 'Linus Tools', { tier: 2 }))}, ${JSON.stringify(publisher('p-grace', 'Grace', {}))}],
  };
  site.publishers.partner = [site.publishers.hepsi[0]];
  site.follow = (args) => {
    if (args.on) site.following.add(args.user); else site.following.delete(args.user);
    localStorage.setItem('fake.following', JSON.stringify([...site.following]));
    return { following: args.on, followers: 4 + (args.on ? 1 : 0) };
  };
  window.__site = site;
})();`;

const RESPONDERS: Record<string, string> = {
  site_communities: `() => ({ items: [{ id: 'c-resmi', slug: 'zuv', name: 'ZUV skills', about: null, avatar: null, cover: null, members: 42, visibility: 'acik', category: null, mark: 'resmi', me: { state: 'uye', role: null, muted: false }, unread: false }], next: null })`,
  site_community: `() => JSON.parse(JSON.stringify(window.__site.community))`,
  // A later visit finds one announcement more on top.
  site_official_news: `(args) => (args.page === 1 ? { ...${JSON.stringify(NEWS_1)}, items: [...(window.__site.visit > 1 ? [${JSON.stringify(LATER)}] : []), ...${JSON.stringify(NEWS_1.items)}] } : ${JSON.stringify(NEWS_2)})`,
  site_official_picks: `() => ${JSON.stringify(PICKS)}`,
  site_official_publishers: `(args) => ({ items: window.__site.publishers[args.filter] ?? [], next: null, counts: { all: 3, partner: 1, approved: 1 } })`,
  site_follows: `(args) => ({ following: args.users.filter((id) => window.__site.following.has(id)), me: 'u-ada-0001' })`,
  site_follow: `(args) => window.__site.follow(args)`,
};

async function openOfficial(theme: 'light' | 'dark', language: 'en' | 'tr' = 'en', storage: Record<string, string> = {}): Promise<Page> {
  const { page } = track(
    await openPage({
      viewport: { width: 1500, height: 980 },
      colorScheme: theme,
      reducedMotion: 'reduce',
      storage: { 'zuv.desktop.language': language, 'zuv-theme': theme, 'zuv-preview-preferences': JSON.stringify({ theme }), ...storage },
      initScript: `${SITE_SCRIPT}\n${desktopShellScript({
        defaults: {
          site_session: { signedIn: true, user: USER, protected: true },
          site_me: { user: USER, credits: { total: 40 }, plan: null, official: null },
          overview: emptyOverview(theme),
          site_notifications: { unread: 0, dm: 0, communities: 0, items: [] },
          site_people_blocks: { items: [], next: null },
          site_communities_mine: { items: [], next: null },
          site_community_official: null,
          site_community_badges: { community: [], members: {} },
          site_community_my_badges: { mine: [], progress: {} },
          site_community_visit: null,
          site_support_desk: { tickets: [], reports: [] },
          get_item: null,
        },
        responders: RESPONDERS,
      })}`,
    }),
  );
  await goToOfficial(page, language);
  return page;
}

async function goToOfficial(page: Page, language: 'en' | 'tr'): Promise<void> {
  await page.locator('.dk-tab[data-tab="community"]').click();
  await page.locator('.dk-tray[data-tray="community"]').waitFor();
  const direct = page.locator('.dk-tray-row > .dk-tray-item', { hasText: language === 'tr' ? 'Topluluklar' : 'Communities' });
  if ((await direct.count()) > 0) await direct.first().click();
  else {
    await page.locator('.dk-tray-more').click();
    await page.getByRole('menuitemcheckbox', { name: language === 'tr' ? 'Topluluklar' : 'Communities' }).click();
  }
  await page.locator('.cm-cards .cm-card', { hasText: 'ZUV skills' }).click();
  await page.locator('.cm-page-title', { hasText: 'ZUV skills' }).waitFor();
}

describe('the official community', () => {
  it.each(['light', 'dark'] as const)('shows the news with an older page, and "You were here" below what came after the last visit (%s)', async (theme) => {
    const page = await openOfficial(theme);
    const feed = page.getByRole('list', { name: 'News', exact: true });
    await feed.waitFor();
    expect(await feed.locator('.cm-news-what').allTextContents()).toEqual(['Tip', '2 new skills', 'New paid skill']);
    const rows = () => feed.locator(':scope > li').evaluateAll((items) => items.map((row) => row.className));
    expect(await rows()).toEqual(['cm-news-entry', 'cm-news-entry', 'cm-news-entry']);
    expect(await page.locator('.cm-news-team').textContent()).toContain('Bora');
    await page.getByRole('button', { name: 'Older' }).click();
    await feed.locator('.cm-news-what', { hasText: 'New community' }).waitFor();
    expect(await page.getByRole('button', { name: 'Older' }).count()).toBe(0);
    expect(await calls(page, 'site_official_news')).toEqual([{ page: 1 }, { page: 2 }]);
    expect(await page.evaluate(() => localStorage.getItem('zuv.news.seen'))).toBe(String(NOW - HOUR));

    await page.reload();
    await goToOfficial(page, 'en');
    await feed.locator('.cm-news-seen').waitFor();
    expect(await rows()).toEqual(['cm-news-entry', 'cm-news-seen', 'cm-news-entry', 'cm-news-entry', 'cm-news-entry']);
    expect(await page.locator('.cm-news-seen').textContent()).toContain('You were here');
    await shoot(page, `official-news-${theme}`);
  });

  it.each(['light', 'dark'] as const)('lists the picks with their kind chips (%s)', async (theme) => {
    const page = await openOfficial(theme);
    await page.getByRole('tab', { name: 'Picks' }).click();
    const picks = page.getByRole('list', { name: 'Picks', exact: true });
    await picks.waitFor();
    expect(await page.locator('.cm-picks-chips button').allTextContents()).toEqual(['All2', 'Skills1', 'MCP servers1']);
    await shoot(page, `official-picks-${theme}`);
    await page.locator('.cm-picks-chips button', { hasText: 'MCP servers' }).click();
    expect(await picks.locator('.cm-pick').count()).toBe(1);
    await page.locator('.cm-picks-chips button', { hasText: 'All' }).click();
    expect(await picks.locator('blockquote').first().textContent()).toBe('Best for forms');
  });

  it.each(['light', 'dark'] as const)('filters the publishers and keeps a follow on the site (%s)', async (theme) => {
    const page = await openOfficial(theme);
    await page.getByRole('tab', { name: 'Publishers' }).click();
    const list = page.getByRole('list', { name: 'Publishers', exact: true });
    await list.waitFor();
    expect(await list.locator('.cm-publisher').count()).toBe(3);
    await page.getByRole('button', { name: 'Follow Linus Tools' }).click();
    await page.getByRole('button', { name: 'Following Linus Tools. Unfollow' }).waitFor();
    await expect.poll(() => page.locator('.cm-publishers-status').textContent()).toBe('You follow Linus Tools.');
    expect(await calls(page, 'site_follow')).toEqual([{ user: 'p-linus', on: true }]);
    await shoot(page, `official-publishers-${theme}`);
    await page.locator('.cm-publishers-chips button', { hasText: 'Partner' }).click();
    await expect.poll(() => list.locator('.cm-publisher').count()).toBe(1);
    expect(await calls(page, 'site_official_publishers')).toEqual([
      { filter: 'hepsi', page: 1 },
      { filter: 'partner', page: 1 },
    ]);
    await page.reload();
    await goToOfficial(page, 'en');
    await page.getByRole('tab', { name: 'Publishers' }).click();
    await page.getByRole('button', { name: 'Following Linus Tools. Unfollow' }).waitFor();
  });

  it('opens Help & support from the support card', async () => {
    const page = await openOfficial('light');
    await page.getByRole('tab', { name: 'Support' }).click();
    await page.locator('.cm-support').waitFor();
    await shoot(page, 'official-support-light');
    await page.locator('.cm-support').getByRole('button', { name: 'Open Help & support' }).click();
    await page.locator('#hd-title').waitFor();
  });

  it('speaks Turkish', async () => {
    const page = await openOfficial('dark', 'tr');
    const feed = page.getByRole('list', { name: 'Yenilikler', exact: true });
    await feed.waitFor();
    expect(await feed.locator('.cm-news-what').allTextContents()).toEqual(['İpucu', '2 yeni skill', 'Yeni ürün']);
    await shoot(page, 'official-news-tr-dark');
    await page.getByRole('tab', { name: 'Yayıncılar' }).click();
    await page.getByRole('button', { name: 'Ada Labs takip et' }).waitFor();
    await shoot(page, 'official-publishers-tr-dark');
  });
});
