// A moderator's actions on the community page in Chromium against the fake desktop: pin, close
// and reopen a topic from its thread, with a refusal in the note, then delete it after the
// confirmation, each shown at once and without asking the site for the topics again; delete
// other people's chat messages after the confirmation, with a refusal shown in it, while the
// user's own messages offer no such control; both themes and Turkish.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { closePagesAfterEach, setUpBrowser } from './harness';
import { calls, shoot } from './page-records';
import { openSignedInCommunities } from './signed-in-communities';

setUpBrowser();

const track = closePagesAfterEach();

const MODERATOR = { id: 'u-ada-0001', name: 'Ada', email: 'ada@example.test', joined: 1767225600, emailVerified: true, locale: 'en' };

/** One community Ada moderates with the topics (4) and chat (8) bits, its topics and its chat. */
const MODERATION_SITE_SCRIPT = `(() => {
  const person = (id, name, handle) => ({ id, name, handle, mate: null, avatar: null, staff: false });
  const owner = person('u-bora', 'Bora', 'bora');
  const community = { id: 'c-ekip', slug: 'ekip-grup', name: 'Crew group', about: null, rules: null, avatar: null, cover: null, category: 'kod', agents: [],
    members: 5, createdAt: Date.UTC(2026, 2, 4), mark: null, slow: 0, visibility: 'acik', publisher: false, tabs: ['konular', 'sohbet', 'uyeler', 'hakkinda'],
    owner, me: { state: 'uye', role: 'yonetici', muted: false }, can: { post: true, chat: true, manage: true, join: false, request: false, owner: false, perms: 12 } };
  const ago = (minutes) => new Date(Date.now() - minutes * 60000).toISOString();
  const topic = (id, title, extra) => ({ id, channel: 'genel', title, body: 'The runner drops one job in three.', skill: null, replies: 0, votes: 1, voted: false,
    solved: null, locked: false, pinned: false, community: 'c-ekip', author: { id: 'u-cem', name: 'Cem', staff: false }, mine: false, at: ago(90), last: ago(90), ...extra });
  const site = {
    community,
    // The site's list keeps its old flags: what the page shows after an action comes from the action.
    topics: [topic('t-1', 'Flaky nightly builds', {}), topic('t-2', 'Prompt tips', { pinned: true })],
    chat: [
      { id: 41, text: 'The nightly build is green again.', at: ago(30), mine: false, sender: person('u-bob', 'Bob', 'bob') },
      { id: 42, text: 'Thanks for looking into it.', at: ago(20), mine: true, sender: person('u-ada-0001', 'Ada', 'ada') },
      { id: 43, text: 'Old news from a closed account.', at: ago(10), mine: false, sender: null },
    ],
    refuse: null,
  };
  site.refused = () => { const failure = site.refuse; site.refuse = null; if (failure) throw failure; };
  window.__moderationSite = site;
})();`;

const MODERATION_RESPONDERS = {
  site_communities: `() => { const c = window.__moderationSite.community; return { items: [{ id: c.id, slug: c.slug, name: c.name, about: null, avatar: null, cover: null, members: c.members, visibility: c.visibility, category: null, mark: null, me: c.me, unread: false }], next: null }; }`,
  site_community: `() => JSON.parse(JSON.stringify(window.__moderationSite.community))`,
  site_community_media: `() => { throw { kind: 'notFound' }; }`,
  site_community_topics: `() => ({ items: JSON.parse(JSON.stringify(window.__moderationSite.topics)), more: false })`,
  site_community_topic: `(args) => window.__moderationSite.topics.find((t) => t.id === args.id) ?? null`,
  site_community_replies: `() => []`,
  site_manage_topic: `() => { window.__moderationSite.refused(); return null; }`,
  site_community_chat: `(args) => ({ items: window.__moderationSite.chat.filter((m) => args.after === null || m.id > args.after), more: false, lastRead: 43, slow: null, moderator: true })`,
  site_manage_chat_delete: `(args) => { const site = window.__moderationSite; site.refused(); site.chat = site.chat.filter((m) => m.id !== args.message); return null; }`,
};

async function openModeratedCommunity(theme: 'light' | 'dark', language: 'en' | 'tr' = 'en'): Promise<Page> {
  const page = await openSignedInCommunities(track, {
    theme,
    language,
    user: MODERATOR,
    siteScript: MODERATION_SITE_SCRIPT,
    responders: MODERATION_RESPONDERS,
    defaults: { site_community_chat_read: null, site_community_members: { items: [], next: null } },
  });
  await page.locator('.cm-cards .cm-card', { hasText: 'Crew group' }).click();
  await page.locator('.cm-page-title', { hasText: 'Crew group' }).waitFor();
  return page;
}

const refuseNext = (page: Page, failure: unknown) =>
  page.evaluate((value) => ((window as unknown as { __moderationSite: { refuse: unknown } }).__moderationSite.refuse = value), failure);

const topicRow = (page: Page, title: string) => page.locator('.dc-topic', { has: page.locator('.dc-topic-title', { hasText: title }) });

describe('a moderator on the community page', () => {
  it.each(['light', 'dark'] as const)('pins, closes, reopens and deletes a topic from its thread (%s)', async (theme) => {
    const page = await openModeratedCommunity(theme);
    const row = topicRow(page, 'Flaky nightly builds');
    await row.locator('.dc-topic-open').click();
    const actions = row.getByRole('group', { name: 'Moderate this topic' });
    expect(await actions.getByRole('button').allTextContents()).toEqual(['Pin', 'Close replies', 'Delete topic']);
    const note = actions.locator('.mg-note');

    await actions.getByRole('button', { name: 'Pin' }).click();
    await expect.poll(() => note.textContent()).toBe('Pinned to the top.');
    expect(await row.locator('.dc-pinned').textContent()).toBe('Pinned');
    await actions.getByRole('button', { name: 'Close replies' }).click();
    await expect.poll(() => note.textContent()).toBe('Closed to new replies.');
    expect(await row.locator('.dc-topic-open svg[aria-label="Closed"]').count()).toBe(1);
    expect(await row.locator('.dc-closed').textContent()).toBe('This topic is closed to new replies.');
    expect(await row.locator('textarea').count()).toBe(0);
    expect(await actions.getByRole('button').allTextContents()).toEqual(['Unpin', 'Reopen replies', 'Delete topic']);
    await shoot(page, `moderation-topic-pinned-closed-${theme}`);

    // A refusal leaves the flag and says why in the note.
    await refuseNext(page, { kind: 'forbidden', code: 'yetki' });
    await actions.getByRole('button', { name: 'Reopen replies' }).click();
    await expect.poll(() => note.textContent()).toBe('You are not allowed to do this here any more. Reload the community to see your current permissions.');
    expect(await row.locator('.dc-closed').count()).toBe(1);

    // Closed and opened again, the thread keeps what the actions did.
    await row.locator('.dc-topic-open').click();
    await row.locator('.dc-topic-open').click();
    expect(await actions.getByRole('button').allTextContents()).toEqual(['Unpin', 'Reopen replies', 'Delete topic']);
    await actions.getByRole('button', { name: 'Reopen replies' }).click();
    await expect.poll(() => note.textContent()).toBe('Open to replies again.');
    expect(await row.locator('.dc-closed').count()).toBe(0);
    expect(await row.locator('textarea').count()).toBe(1);

    await actions.getByRole('button', { name: 'Delete topic' }).click();
    const confirm = page.getByRole('dialog', { name: 'Delete “Flaky nightly builds”?' });
    await confirm.getByText('The topic and every reply in it are deleted for everyone. This cannot be undone.').waitFor();
    const deleteButton = confirm.getByRole('button', { name: 'Delete topic' });
    await deleteButton.evaluate((button) => Promise.all(button.getAnimations().map((animation) => animation.finished.catch(() => undefined))));
    await shoot(page, `moderation-topic-delete-dialog-${theme}`);
    await deleteButton.click();
    await expect.poll(() => page.locator('.dc-topic-title').allTextContents()).toEqual(['Prompt tips']);
    await expect.poll(() => page.getByRole('dialog').count()).toBe(0);

    expect(await calls(page, 'site_manage_topic')).toEqual([
      { topic: 't-1', action: 'pin' },
      { topic: 't-1', action: 'lock' },
      { topic: 't-1', action: 'lock' },
      { topic: 't-1', action: 'lock' },
      { topic: 't-1', action: 'delete' },
    ]);
    expect(await calls(page, 'site_community_topics')).toHaveLength(1);
  });

  it.each(['light', 'dark'] as const)('deletes other people’s chat messages after the confirmation (%s)', async (theme) => {
    const page = await openModeratedCommunity(theme);
    await page.getByRole('tab', { name: 'Chat' }).click();
    const list = page.locator('.cc-list[role="region"]');
    await list.getByText('Old news from a closed account.').waitFor();
    const controls = () => list.locator('button[aria-label^="Delete the message from"]').evaluateAll((buttons) => buttons.map((button) => button.getAttribute('aria-label')));
    // The user's own message offers no moderator's delete.
    expect(await controls()).toEqual(['Delete the message from Bob', 'Delete the message from a deleted account']);

    await list.getByRole('button', { name: 'Delete the message from Bob' }).click();
    const confirm = page.getByRole('dialog', { name: 'Delete this message?' });
    await confirm.getByText('The message from Bob disappears for everyone in the chat.').waitFor();
    expect(await confirm.locator('.mg-confirm-details li').allTextContents()).toEqual([
      'The log records that you deleted a message; its text is not kept.',
      'Messages from the owner and moderators can only be deleted by the owner.',
    ]);
    await refuseNext(page, { kind: 'notFound' });
    await confirm.getByRole('button', { name: 'Delete message' }).click();
    await confirm.getByText('This message is gone already, or it belongs to a moderator only the owner can remove.').waitFor();
    expect(await list.getByText('The nightly build is green again.').count()).toBe(1);
    const deleteButton = confirm.getByRole('button', { name: 'Delete message' });
    await deleteButton.evaluate((button) => Promise.all(button.getAnimations().map((animation) => animation.finished.catch(() => undefined))));
    await shoot(page, `moderation-chat-delete-refused-${theme}`);

    await deleteButton.click();
    await expect.poll(() => page.getByRole('dialog').count()).toBe(0);
    await expect.poll(() => list.getByText('The nightly build is green again.').count()).toBe(0);
    expect(await list.getByText('Thanks for looking into it.').count()).toBe(1);
    expect(await controls()).toEqual(['Delete the message from a deleted account']);
    expect(await calls(page, 'site_manage_chat_delete')).toEqual([
      { id: 'c-ekip', message: 41 },
      { id: 'c-ekip', message: 41 },
    ]);
  });

  it('speaks Turkish', async () => {
    const page = await openModeratedCommunity('light', 'tr');
    const row = topicRow(page, 'Flaky nightly builds');
    await row.locator('.dc-topic-open').click();
    const actions = row.getByRole('group', { name: 'Konuyu yönet' });
    await actions.getByRole('button', { name: 'Sabitle' }).click();
    await expect.poll(() => actions.locator('.mg-note').textContent()).toBe('En üste sabitlendi.');
    expect(await row.locator('.dc-pinned').textContent()).toBe('Sabit');
    expect(await actions.getByRole('button').allTextContents()).toEqual(['Sabitlemeyi kaldır', 'Yanıtlara kapat', 'Konuyu sil']);

    await page.getByRole('tab', { name: 'Sohbet' }).click();
    const list = page.locator('.cc-list[role="region"]');
    await list.getByRole('button', { name: 'Bob mesajını sil' }).click();
    const confirm = page.getByRole('dialog', { name: 'Bu mesaj silinsin mi?' });
    await confirm.getByText('Bob mesajı sohbetteki herkes için kaybolur.').waitFor();
    await confirm.getByRole('button', { name: 'Mesajı sil' }).click();
    await expect.poll(() => list.getByText('The nightly build is green again.').count()).toBe(0);
    expect(await list.getByRole('button', { name: 'silinmiş bir hesap mesajını sil' }).count()).toBe(1);
  });
});
