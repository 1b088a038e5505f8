// The discussions of the community tab in Chromium against the fake desktop: the site-wide topic
// list with its search and channel filter, an open thread with a reply sent by Ctrl+Enter, a
// failed reply and a rate-limited one, the new-topic dialog with Write and Preview, the skill
// comments with one reply composer at a time, and the plain preview that calls nothing.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { closePagesAfterEach, openPage, setUpBrowser } from './harness';
import { calls, shoot } from './page-records';
import { desktopShellScript, type Plans } from './fake-desktop';
import { emptyOverview } from './empty-overview';
import { showCommunitySection } from './community-tray';

setUpBrowser();

const track = closePagesAfterEach();

const USER = { id: 'u-ada-0001', name: 'Ada', email: 'ada@example.test', joined: 1767225600, emailVerified: true, locale: 'en' };
const TOPIC_ID = '00000000-0000-4000-8000-000000000001';

const topic = (n: number, extra: Record<string, unknown> = {}) => ({
  id: n === 1 ? '00000000-0000-4000-8000-000000000001' : `00000000-0000-4000-8000-0000000000${String(n).padStart(2, '0')}`,
  title: `Topic number ${n}`,
  body: n === 1 ? 'First line of the body.\nSecond line with a <b>tag</b> kept as text and @grace mentioned.' : `Body of topic ${n}. `.repeat(12),
  channel: ['genel', 'yardim', 'vitrin', 'benchmark', 'fikir', 'duyuru'][n % 6],
  author: n % 3 === 0 ? null : { id: `u-${n}`, name: `Writer ${n}`, staff: n === 2 },
  at: new Date(Date.now() - n * 3_600_000).toISOString(),
  replies: n,
  votes: n * 2,
  locked: n === 4,
  ...extra,
});

const PAGES = `(args) => {
  const topic = ${topic.toString()};
  const query = args.query;
  if (query.search === 'none') return { items: [], more: false };
  if (query.search) return { items: [topic(9, { title: 'Found by search' })], more: false };
  if (query.channel) return { items: [1, 2, 3, 4, 5, 6, 7, 8].map((n) => topic(n)).filter((row) => row.channel === query.channel), more: false };
  if (query.page === 2) return { items: [topic(21)], more: false };
  return { items: [1, 2, 3, 4, 5].map((n) => topic(n)), more: true };
}`;

const COMMENTS = `(args) => {
  if (args.topic) return { comments: [
    { id: 'r1', skill: 'konu:' + args.topic, name: 'Grace', text: 'A first reply\\non two lines.', kind: 'Yorum', at: '2026-01-01T10:00:00Z', votes: 3, staff: true },
    { id: 'r2', skill: 'konu:' + args.topic, name: null, text: 'An unnamed reply.', kind: 'Yorum', at: '1767261600', votes: 0, staff: false },
  ] };
  return { comments: [
    { id: 'c1', skill: 'zuv-live:pdf-tools', name: 'Lin', text: 'Works well with big files.', kind: 'Yorum', at: '2026-01-01T10:00:00Z', votes: 5, staff: false },
    { id: 'c2', skill: 'urun:p-77', name: 'Sam', text: 'Bought it, worth it.', kind: 'Yorum', at: '2026-01-01T09:00:00Z', votes: 1, staff: true },
    { id: 'c3', skill: 'zuv-live:pdf-tools', name: 'Lin', text: 'Answering myself.', kind: 'Yanıt', at: '2026-01-01T08:00:00Z', votes: 0, staff: false },
    { id: 'c4', skill: null, name: null, text: 'General thoughts on the app.', kind: 'REPLY', at: '2026-01-01T07:00:00Z', votes: 2, staff: false },
  ] };
}`;

interface Options {
  user?: typeof USER;
  theme?: 'light' | 'dark';
  language?: 'en' | 'tr';
  plans?: Plans;
  desktop?: boolean;
}

async function openDiscussions({ user = USER, theme = 'light', language = 'en', plans = {}, desktop = true }: Options = {}): Promise<Page> {
  const { page } = track(
    await openPage({
      viewport: { width: 1500, height: 980 },
      colorScheme: theme,
      reducedMotion: 'reduce',
      storage: { 'zuv.desktop.language': language, 'zuv-theme': theme, 'zuv-preview-preferences': JSON.stringify({ theme }) },
      ...(desktop
        ? {
            initScript: desktopShellScript({
              plans,
              defaults: {
                site_session: { signedIn: true, user, protected: true },
                site_me: { user, credits: { total: 40 }, plan: null, admin: false },
                overview: emptyOverview(theme),
                site_notifications: { unread: 0, dm: 0, communities: 0, items: [] },
                site_people_blocks: { items: [], next: null },
                site_community_official: null,
                site_vote: { voted: true, votes: 3 },
                site_comment_create: { id: 'r-new' },
                site_topic_create: { id: '00000000-0000-4000-8000-0000000000aa' },
                site_community_report: null,
                get_item: null,
              },
              responders: {
                read_community: PAGES,
                read_community_comments: COMMENTS,
                site_community_topic: `() => { throw { kind: 'notFound' }; }`,
              },
            }),
          }
        : {}),
    }),
  );
  return page;
}


const titles = (page: Page) => page.locator('.dc-topic-open').allTextContents();

describe('the site-wide topic list', () => {
  it.each(['light', 'dark'] as const)('searches once after typing, filters by channel and pages (%s)', async (theme) => {
    const page = await openDiscussions({ theme });
    await showCommunitySection(page, 'Discussions');
    await expect.poll(() => titles(page)).toEqual(['Topic number 1', 'Topic number 2', 'Topic number 3', 'Topic number 4', 'Topic number 5']);
    const first = page.locator('.dc-topic').first();
    expect(await first.locator('.dc-channel').textContent()).toBe('Help');
    expect(await page.locator('.dc-topic').nth(1).locator('.sk-staff').textContent()).toBe('ZUV team');
    expect(await page.locator('.dc-topic').nth(2).locator('.dc-name').textContent()).toBe('Community member');
    await shoot(page, `discussions-list-${theme}`);

    const search = page.getByRole('searchbox', { name: 'Search discussions' });
    expect(await search.getAttribute('maxlength')).toBe('180');
    await search.pressSequentially('agent', { delay: 40 });
    await expect.poll(() => titles(page)).toEqual(['Found by search']);
    const searches = (await calls(page, 'read_community')).filter((args) => (args as { query: { search: string } }).query.search !== '');
    expect(searches).toEqual([{ query: { search: 'agent', channel: '', page: 1 } }]);
    await search.press('Escape');
    await expect.poll(() => titles(page)).toHaveLength(5);

    await page.getByRole('combobox', { name: 'Channel' }).click();
    await page.getByRole('option', { name: 'Help' }).click();
    await expect.poll(() => titles(page)).toEqual(['Topic number 1', 'Topic number 7']);
    expect((await calls(page, 'read_community')).at(-1)).toEqual({ query: { search: '', channel: 'yardim', page: 1 } });
  });

  it('pages, and a later page returns to page 1 on a search', async () => {
    const page = await openDiscussions();
    await showCommunitySection(page, 'Discussions');
    await page.getByRole('navigation', { name: 'Discussion pages' }).getByRole('button', { name: 'Next' }).click();
    await expect.poll(() => titles(page)).toEqual(['Topic number 21']);
    expect(await page.locator('.dc-page').textContent()).toBe('Page 2');
    await page.getByRole('searchbox', { name: 'Search discussions' }).fill('none');
    await page.getByRole('heading', { name: 'No topics match' }).waitFor();
    expect((await calls(page, 'read_community')).at(-1)).toEqual({ query: { search: 'none', channel: '', page: 1 } });
    await page.getByRole('button', { name: 'Clear filters' }).click();
    await expect.poll(() => titles(page)).toHaveLength(5);
  });
});

describe('a thread', () => {
  it('reports the topic and a reply through the community report dialog, thanking in the hub’s flash', async () => {
    const page = await openDiscussions();
    await showCommunitySection(page, 'Discussions');
    await page.getByRole('button', { name: 'Topic number 1', exact: true }).click();
    await page.locator('.dc-thread .dc-reply').nth(1).waitFor();
    const dialog = page.getByRole('dialog', { name: 'Report' });
    for (const [button, question] of [
      ['Report topic', 'What is wrong with the topic “Topic number 1”?'],
      ['Report the reply by Grace', 'What is wrong with the reply by Grace?'],
    ] as const) {
      await page.getByRole('button', { name: button }).click();
      await dialog.waitFor();
      expect(await dialog.textContent()).toContain(question);
      await dialog.getByRole('radio', { name: 'Spam' }).check();
      await dialog.getByRole('button', { name: 'Send report' }).click();
      await dialog.waitFor({ state: 'hidden' });
      await expect.poll(() => page.locator('.cm-flash').textContent()).toBe('Thanks. Your report reached the ZUV team.');
    }
    expect(await calls(page, 'site_community_report')).toEqual([
      { kind: 'konu', id: TOPIC_ID, reason: 'spam', note: null },
      { kind: 'yorum', id: 'r1', reason: 'spam', note: null },
    ]);
  });

  it.each(['light', 'dark'] as const)('opens with its replies and sends a reply with Ctrl+Enter (%s)', async (theme) => {
    const page = await openDiscussions({ theme });
    await showCommunitySection(page, 'Discussions');
    await page.getByRole('button', { name: 'Topic number 1', exact: true }).click();
    const thread = page.locator('.dc-thread');
    await thread.locator('.dc-reply').nth(1).waitFor();
    // Site texts are text: the tag shows as written, the line break is kept, the mention links.
    expect(await thread.locator('.dc-body').textContent()).toContain('with a <b>tag</b> kept as text');
    expect(await thread.locator('.dc-body b').count()).toBe(0);
    expect(await thread.getByRole('button', { name: '@grace, open profile' }).count()).toBe(1);
    expect((await calls(page, 'read_community_comments')).at(-1)).toEqual({ topic: TOPIC_ID });
    expect(await thread.locator('.dc-reply').nth(1).locator('.dc-name').textContent()).toBe('Community member');

    const area = thread.getByRole('textbox', { name: 'Reply to “Topic number 1”' });
    await area.fill('ok');
    await area.press('Control+Enter');
    await expect.poll(() => thread.locator('.dc-status').textContent()).toBe('Write at least 3 characters.');
    expect(await calls(page, 'site_comment_create')).toEqual([]);
    await area.fill('Thanks, this helped.\nA lot.');
    await shoot(page, `discussions-thread-${theme}`);
    await area.press('Control+Enter');
    await expect.poll(() => thread.locator('.dc-local-replies .dc-reply').textContent()).toContain('Thanks, this helped.');
    await expect.poll(() => calls(page, 'site_comment_create')).toEqual([
      { comment: { target: `konu:${TOPIC_ID}`, text: 'Thanks, this helped.\nA lot.', kind: 'Yorum', parent: null } },
    ]);
    await expect.poll(() => thread.locator('.dc-thread-count').textContent()).toBe('2 replies');
    await expect.poll(() => page.locator('.dc-topic').first().locator('.dc-count').textContent()).toBe('2 replies');

    await thread.locator('.dc-reply').first().getByRole('button', { name: 'Up-vote the reply by Grace, 3 votes' }).click();
    await expect.poll(() => calls(page, 'site_vote')).toEqual([{ kind: 'comment', id: 'r1' }]);
  });

  it('keeps the text of a failed reply and counts down a rate limit on the button', async () => {
    const page = await openDiscussions({
      plans: {
        site_comment_create: [{ error: { kind: 'offline' } }, { error: { kind: 'rateLimited', retryAfter: 3 } }],
      },
    });
    await showCommunitySection(page, 'Discussions');
    await page.getByRole('button', { name: 'Topic number 2', exact: true }).click();
    const area = page.getByRole('textbox', { name: 'Reply to “Topic number 2”' });
    await area.fill('My reply text');
    await page.locator('.dc-thread').getByRole('button', { name: 'Reply', exact: true }).click();
    await expect.poll(() => page.locator('.dc-thread .dc-status').textContent()).toBe(
      'You are offline. Your text is kept here; send it when the connection is back.',
    );
    expect(await area.inputValue()).toBe('My reply text');
    await area.press('Control+Enter');
    const button = page.locator('.dc-reply-buttons button');
    await expect.poll(() => page.locator('.dc-thread .dc-status').textContent()).toMatch(/^Too many replies for now\. Try again in [1-3] s\.$/);
    expect(await button.isDisabled()).toBe(true);
    expect(await button.textContent()).toMatch(/^[1-3] s$/);
    expect(await area.inputValue()).toBe('My reply text');
    await expect.poll(() => button.textContent(), { timeout: 8000 }).toBe('Reply');
    expect(await button.isDisabled()).toBe(false);
  });
});

describe('an account whose e-mail address is not verified', () => {
  it('is asked to verify before a topic vote and in the dialog, but may vote on a reply', async () => {
    const page = await openDiscussions({ user: { ...USER, emailVerified: false } });
    await showCommunitySection(page, 'Discussions');
    await page.getByRole('button', { name: 'Up-vote “Topic number 1”, 2 votes' }).click();
    const notice = page.locator('.dc-vote-notice');
    await notice.waitFor();
    expect(await notice.textContent()).toContain('Verify your email to vote. It takes one link from your inbox.');
    expect(await calls(page, 'site_vote')).toEqual([]);
    await notice.getByRole('button', { name: 'Dismiss' }).click();
    await notice.waitFor({ state: 'detached' });
    await page.getByRole('button', { name: 'Topic number 1', exact: true }).click();
    // The thread's composer asks for the verification; a reply vote goes ahead.
    await page.locator('.dc-thread .sk-gate').waitFor();
    expect(await page.locator('.dc-thread textarea').count()).toBe(0);
    await page.locator('.dc-thread .dc-replies .dc-vote').first().click();
    await expect.poll(() => calls(page, 'site_vote')).toEqual([{ kind: 'comment', id: 'r1' }]);
    await page.getByRole('button', { name: 'New topic' }).click();
    const dialog = page.locator('.dc-composer');
    await dialog.waitFor();
    expect(await dialog.locator('.sk-gate').textContent()).toContain('Verify your email to post a topic.');
    expect(await dialog.getByRole('button', { name: 'Post topic' }).isDisabled()).toBe(true);
  });
});

describe('the new-topic dialog', () => {
  it.each([
    ['light', 'en'],
    ['dark', 'tr'],
  ] as const)('writes, previews and posts a topic that goes first (%s, %s)', async (theme, language) => {
    const en = language === 'en';
    const page = await openDiscussions({ theme, language });
    await showCommunitySection(page, en ? 'Discussions' : 'Tartışmalar');
    await page.locator('.dc-topic').nth(4).waitFor();
    await page.getByRole('button', { name: en ? 'New topic' : 'Yeni konu' }).click();
    const dialog = page.locator('.dc-composer');
    await dialog.waitFor();
    // Announcements are for administrators only.
    expect(await dialog.getByRole('radio').count()).toBe(5);
    await page.keyboard.type('Short');
    await dialog.getByRole('button', { name: en ? 'Post topic' : 'Konuyu paylaş' }).click();
    await expect.poll(() => dialog.textContent()).toContain(en ? 'This field is required.' : 'Bu alan gerekli.');
    await dialog.getByRole('radio', { name: en ? 'Ideas' : 'Fikirler' }).check();
    await dialog.getByRole('textbox', { name: en ? 'Title' : 'Başlık' }).fill('A setup for two agents');
    await dialog.getByRole('textbox', { name: en ? 'Text' : 'Metin' }).fill('First line.\nSecond <i>line</i>.');
    await dialog.getByRole('radio', { name: en ? 'Preview' : 'Önizle' }).or(dialog.getByRole('button', { name: en ? 'Preview' : 'Önizle' })).first().click();
    const preview = dialog.getByRole('region', { name: en ? 'Preview' : 'Önizleme' });
    await preview.waitFor();
    expect(await preview.locator('.dc-text').textContent()).toBe('First line.\nSecond <i>line</i>.');
    await shoot(page, `discussions-composer-preview-${theme}-${language}`);
    await dialog.getByRole('radio', { name: en ? 'Write' : 'Yaz' }).or(dialog.getByRole('button', { name: en ? 'Write' : 'Yaz' })).first().click();
    await dialog.getByRole('textbox', { name: en ? 'Title' : 'Başlık' }).press('Control+Enter');
    await dialog.waitFor({ state: 'hidden' });
    await expect.poll(() => calls(page, 'site_topic_create')).toEqual([
      { topic: { channel: 'fikir', title: 'A setup for two agents', body: 'First line.\nSecond <i>line</i>.', skill: null } },
    ]);
    await expect.poll(() => page.locator('.cm-flash').textContent()).toBe(en ? 'Your topic is posted in Ideas.' : 'Konun Fikirler kanalında paylaşıldı.');
    const first = page.locator('.dc-topic').first();
    expect(await first.locator('.dc-topic-open').textContent()).toBe('A setup for two agents');
    expect(await first.textContent()).toContain(en ? 'Just posted' : 'Yeni paylaşıldı');
    expect(await first.locator('.dc-topic-open').getAttribute('aria-expanded')).toBe('true');
  });
});

describe('skill comments', () => {
  it.each([
    ['light', 'en'],
    ['dark', 'tr'],
  ] as const)('shows what each comment is on, offers replies only where they fit, one composer at a time (%s, %s)', async (theme, language) => {
    const en = language === 'en';
    const page = await openDiscussions({ theme, language });
    await showCommunitySection(page, en ? 'Skill comments' : 'Skill yorumları');
    const items = page.locator('.dc-comment');
    await items.nth(3).waitFor();
    expect(await calls(page, 'read_community_comments')).toEqual([{ topic: null }]);
    expect(await items.locator('.dc-reference').allTextContents()).toEqual(
      en ? ['on zuv-live:pdf-tools', 'on urun:p-77', 'on zuv-live:pdf-tools', 'General feedback'] : ['şunda: zuv-live:pdf-tools', 'şunda: urun:p-77', 'şunda: zuv-live:pdf-tools', 'Genel geri bildirim'],
    );
    const replyName = en ? 'Reply' : 'Yanıtla';
    // A reply ("Yanıt") and a comment without skill offer no reply.
    expect(await items.nth(2).getByRole('button', { name: replyName, exact: true }).count()).toBe(0);
    expect(await items.nth(3).getByRole('button', { name: replyName, exact: true }).count()).toBe(0);
    await items.nth(0).getByRole('button', { name: replyName, exact: true }).click();
    await page.locator('#cm-reply-c1').waitFor();
    await items.nth(1).getByRole('button', { name: replyName, exact: true }).click();
    await page.locator('#cm-reply-c2').waitFor();
    expect(await page.locator('#cm-reply-c1').count()).toBe(0);
    await page.locator('#cm-reply-c2').fill(en ? 'Agreed with this.' : 'Buna katılıyorum.');
    await shoot(page, `discussions-skill-comments-${theme}-${language}`);
    await page.locator('#cm-reply-c2').press('Control+Enter');
    await page.locator('#cm-reply-c2').waitFor({ state: 'detached' });
    await expect.poll(() => calls(page, 'site_comment_create')).toEqual([
      { comment: { target: 'urun:p-77', text: en ? 'Agreed with this.' : 'Buna katılıyorum.', kind: null, parent: 'c2' } },
    ]);
    await expect.poll(() => items.nth(1).locator('.dc-local-replies').textContent()).toContain(en ? 'Just now' : 'Az önce');
    await items.nth(3).getByRole('button', { name: en ? 'Up-vote the comment by Community member, 2 votes' : 'Topluluk üyesi yorumu için oy ver, 2 oy' }).click();
    await expect.poll(() => calls(page, 'site_vote')).toEqual([{ kind: 'comment', id: 'c4' }]);
    await expect.poll(() => items.nth(3).locator('.dc-vote').getAttribute('aria-pressed')).toBe('true');
  });
});

describe('the plain preview', () => {
  it('calls no discussion command', async () => {
    const page = await openDiscussions({ desktop: false });
    const entry = page.getByRole('button', { name: /preview/i });
    if ((await entry.count()) > 0) await entry.first().click();
    await showCommunitySection(page, 'Discussions');
    await page.locator('.cm-desktop-only').waitFor();
    expect(await page.locator('.dc-list').count()).toBe(0);
    expect(await page.getByRole('button', { name: 'New topic' }).count()).toBe(0);
  });
});
