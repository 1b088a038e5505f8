// The account page's own topics and comments in Chromium against the fake desktop, in both
// languages and themes: the tab row and its counts, a reload keeping the chosen tab, a comment
// row opening and closing, "Open topic" reaching the community screen at that topic, and the
// signed-out states of the local preview.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { closePagesAfterEach, openPage, setUpBrowser } from './harness';
import { calls, shoot } from './page-records';
import { desktopShellScript } from './fake-desktop';
import { emptyOverview } from './empty-overview';

setUpBrowser();

const track = closePagesAfterEach();

const USER = { id: 'u-ada-0001', name: 'Ada', email: 'ada@example.test', joined: 1767225600, emailVerified: true, locale: 'en' };
const TOPIC_ID = '00000000-0000-4000-8000-0000000000b1';
const hoursAgo = (hours: number) => new Date(Date.now() - hours * 3_600_000).toISOString();

const ownTopic = (id: string, title: string, extra: Record<string, unknown> = {}) => ({
  id, channel: 'yardim', title, body: 'Body.', skill: null, replies: 1, votes: 1, voted: false, solved: null, locked: false,
  author: { id: USER.id, name: USER.name }, mine: true, at: hoursAgo(2), last: '', ...extra,
});
const TOPICS = [
  ownTopic('00000000-0000-4000-8000-0000000000b2', 'Older question about agents', { at: hoursAgo(50), replies: 2, votes: 4, solved: 'r1', locked: true }),
  ownTopic(TOPIC_ID, 'How do I export a PDF?'),
];
const LONG_TEXT = `${'This skill handles big files well and I used it for a month on reports. '.repeat(3)}Done.`;
const ownComment = (id: string, text: string, place: { kind: string; id: string }, extra: Record<string, unknown> = {}) => ({
  id, place, target: '', parent: null, kind: 'Yorum', text, at: hoursAgo(1), author: USER.name, product: null, votes: 0, voted: false, ...extra,
});
const COMMENTS = [
  ownComment('c1', LONG_TEXT, { kind: 'topic', id: TOPIC_ID }, { kind: 'Soru', votes: 2 }),
  ownComment('c2', 'Short and sweet.', { kind: 'skill', id: 'skill:acme/tools:tools/pdf/SKILL.md' }, { at: hoursAgo(3) }),
  ownComment('c3', 'Worth the price.', { kind: 'product', id: 'p-77' }, { at: hoursAgo(4), product: null, kind: 'Yanıt' }),
];
const THREAD_TOPIC = { ...ownTopic(TOPIC_ID, 'How do I export a PDF?'), pinned: false, community: null, author: { id: USER.id, name: USER.name, staff: false } };

async function openAccount(theme: 'light' | 'dark', language: 'en' | 'tr', desktop = true): Promise<Page> {
  const { page } = track(
    await openPage({
      viewport: { width: 1500, height: 980 },
      colorScheme: theme,
      reducedMotion: 'reduce',
      storage: { 'zuv.desktop.language': language, 'zuv-theme': theme, 'zuv-preview-preferences': JSON.stringify({ theme }) },
      initScript: desktop
        ? desktopShellScript({
        defaults: {
          site_session: { signedIn: true, user: USER, protected: true },
          site_me: { user: USER, credits: { total: 40 }, plan: null, admin: false },
          overview: emptyOverview(theme),
          site_notifications: { unread: 0, dm: 0, communities: 0, items: [] },
          site_people_blocks: { items: [], next: null },
          site_community_official: null,
          site_my_topics: TOPICS,
          site_my_comments: COMMENTS,
          site_community_topic: THREAD_TOPIC,
          read_community: { items: [], more: false },
          read_community_comments: { comments: [] },
          get_item: null,
        },
      })
        : undefined,
    }),
  );
  if (!desktop) await page.getByRole('button', { name: 'Open the local preview' }).click();
  await showDashboard(page, language);
  return page;
}

async function showDashboard(page: Page, language: 'en' | 'tr'): Promise<void> {
  await page.locator('.dk-account-trigger').click();
  await page.getByRole('menuitem', { name: language === 'tr' ? 'Panel' : 'Dashboard' }).click();
  await page.locator('.ac-dashboard').waitFor();
}

const tabTexts = (page: Page) => page.getByRole('tablist').locator('[role="tab"]').allTextContents();
const panel = (page: Page) => page.getByRole('tabpanel');

const WORDS = {
  en: { tabs: ['Favourite skills', 'Topics I opened, 2', 'My comments, 3'], topics: 'Topics I opened', comments: 'My comments', openTopic: 'Open topic', meta: 'Help · 1 reply · 1 vote' },
  tr: { tabs: ['Favori skill’ler', 'Açtığım konular, 2', 'Yorumlarım, 3'], topics: 'Açtığım konular', comments: 'Yorumlarım', openTopic: 'Konuyu aç', meta: 'Yardım · 1 yanıt · 1 oy' },
} as const;

describe('the own topics and comments', () => {
  it.each([
    ['light', 'en'],
    ['dark', 'en'],
    ['light', 'tr'],
    ['dark', 'tr'],
  ] as const)('counts, lists newest first, keeps the tab through a reload and opens a comment (%s, %s)', async (theme, language) => {
    const words = WORDS[language];
    const page = await openAccount(theme, language);
    await expect.poll(() => tabTexts(page)).toEqual(words.tabs);
    expect((await calls(page, 'site_my_topics')).length).toBeGreaterThan(0);
    expect((await calls(page, 'site_my_comments')).length).toBeGreaterThan(0);
    await page.getByRole('tab', { name: words.topics }).click();
    await expect.poll(() => panel(page).locator('.ol-title').allTextContents()).toEqual(['How do I export a PDF?', 'Older question about agents']);
    expect(await panel(page).locator('.ol-meta').first().textContent()).toBe(words.meta);
    await shoot(page, `own-topics-${language}-${theme}`);

    await page.getByRole('tab', { name: words.comments }).click();
    const rows = panel(page).locator('.ol-row');
    await expect.poll(() => rows.count()).toBe(3);
    await page.reload();
    await showDashboard(page, language);
    await expect.poll(() => page.getByRole('tab', { selected: true }).textContent()).toBe(words.tabs[2]);
    const first = panel(page).locator('.ol-row').first();
    await first.locator('.ol-excerpt').click();
    await expect.poll(() => first.locator('.ol-full').textContent()).toBe(LONG_TEXT);
    await panel(page).locator('.ol-row').nth(1).locator('.ol-excerpt').click();
    await expect.poll(() => first.locator('.ol-open').count()).toBe(0);
    expect(await panel(page).locator('.ol-row').nth(1).locator('.ol-full').count()).toBe(0);
    await first.locator('.ol-excerpt').click();
    await shoot(page, `own-comments-${language}-${theme}`);
    await first.locator('.ol-excerpt').click();
    await expect.poll(() => panel(page).locator('.ol-open').count()).toBe(0);
  });

  it('leads from a comment to its topic on the community screen', async () => {
    const page = await openAccount('light', 'en');
    await page.getByRole('tab', { name: 'My comments' }).click();
    const first = panel(page).locator('.ol-row').first();
    await first.locator('.ol-excerpt').click();
    await first.getByRole('button', { name: 'Open topic' }).click();
    await expect.poll(() => page.locator('.ac-dashboard').count()).toBe(0);
    await expect.poll(() => page.locator('.dc-topic-open').first().textContent()).toBe('How do I export a PDF?');
    expect(await calls(page, 'site_community_topic')).toEqual([{ id: TOPIC_ID }]);
  });

  // Outside the program nobody is signed in: the sections say where the lists live.
  it.each(['light', 'dark'] as const)('shows the signed-out states in the local preview (%s)', async (theme) => {
    const page = await openAccount(theme, 'en', false);
    await page.getByRole('tab', { name: 'Topics I opened' }).click();
    await expect.poll(() => panel(page).locator('.ui-empty-title').textContent()).toMatch(/^Your topics live on /u);
    expect(await tabTexts(page)).toEqual(['Favourite skills', 'Topics I opened', 'My comments']);
    await shoot(page, `own-topics-signed-out-${theme}`);
    await page.getByRole('tab', { name: 'My comments' }).click();
    await expect.poll(() => panel(page).locator('.ui-empty-title').textContent()).toMatch(/^Your comments live on /u);
    await shoot(page, `own-comments-signed-out-${theme}`);
  });
});
