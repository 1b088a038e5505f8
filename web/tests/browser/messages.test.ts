// The messages page in Chromium against the fake desktop: both boxes with paging, a
// conversation opened from the list and from a "compose" request, a reply that fails and is
// retried, undo, accepting a request and deleting it through its dialog, the report dialog,
// the one-column layout, the keyboard and an input-method composition, in both themes.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { closePagesAfterEach, setUpBrowser } from './harness';
import { calls, shoot } from './page-records';
import type { Plans } from './fake-desktop';
import { openFromAccountMenu, openSignedInDesktop } from './signed-in-desktop';

setUpBrowser();

const track = closePagesAfterEach();

const USER = { id: 'u-ada-0001', name: 'Ada', email: 'ada@example.test', joined: 1767225600, emailVerified: true, locale: 'en' };
const NOW = Date.now();
const ago = (seconds: number) => new Date(NOW - seconds * 1000).toISOString();

const person = (id: string, name: string, handle: string | null = null, staff = false) => ({ id, name, handle, mate: null, staff });
const row = (id: number, who: ReturnType<typeof person>, text: string | null, unread = 0, mine = false, seconds = 600) => ({
  id,
  with: who,
  unread,
  last: text === null ? null : { text, at: ago(seconds), mine },
});

const BEA = person('u-bea-0001', 'Bea Novak', 'bea');
const CEM = person('u-cem-0002', 'Cem Aydın', null, true);
const INBOX = {
  items: [
    row(11, BEA, 'Did the tidy agent run on your repo?', 2),
    row(12, CEM, 'Thanks, that fixed it.', 0, true, 7200),
    row(13, person('u-dora-0003', 'Dora Lind'), null),
  ],
  next: '13',
  unread: 2,
  requests: 1,
};
const INBOX_PAGE_2 = { items: [row(12, CEM, 'repeat'), row(14, person('u-emre-0004', 'Emre Kaya'), 'See you at the meetup.')], next: null, unread: 2, requests: 1 };
const REQUESTS = { items: [row(21, person('u-fay-0005', 'Fay Okafor'), 'Hi! I saw your Lint pack.', 1)], next: 'not-a-cursor', unread: 2, requests: 1 };

const THREAD_11 = {
  with: BEA,
  state: 'acik',
  more: true,
  items: [
    { id: 101, mine: false, text: 'Hello Ada!\nDid the tidy agent run on your repo?', at: ago(3600) },
    { id: 102, mine: true, text: 'It did, see example.com for the log.', at: ago(60) },
  ],
};
const EARLIER_11 = { with: BEA, state: 'acik', more: false, items: [{ id: 90, mine: false, text: 'Nice to meet you.', at: ago(86_400 * 3) }] };
const THREAD_21 = { with: person('u-fay-0005', 'Fay Okafor'), state: 'istek', more: false, items: [{ id: 201, mine: false, text: 'Hi! I saw your Lint pack.', at: ago(300) }] };

const PROFILE_GUS = {
  id: 'u-gus-0006', name: 'Gus Ferreira', handle: 'gus', since: null, motto: '', bio: '', links: [], agents: [], avatar: null, cover: null,
  mate: null, chosenMate: false, open: true, publisher: false, verified: true, staff: false, me: false, feats: [], products: [], repos: [],
  picks: [], activity: null, communities: [], connections: 0, rel: { state: 'none', mine: null }, can: { connect: true, message: true },
};

const INBOX_RESPONDER = `(args) => {
  if (args.requests) return ${JSON.stringify(REQUESTS)};
  return args.before === null ? ${JSON.stringify(INBOX)} : ${JSON.stringify(INBOX_PAGE_2)};
}`;
const THREAD_RESPONDER = `(args) => {
  const threads = { 11: ${JSON.stringify(THREAD_11)}, 21: ${JSON.stringify(THREAD_21)} };
  const thread = threads[args.id] || { with: { id: 'u-x', name: 'Someone', handle: null, mate: null, staff: false }, state: 'acik', more: false, items: [] };
  if (args.before !== null) return ${JSON.stringify(EARLIER_11)};
  if (args.after !== null) return { ...thread, items: [] };
  return thread;
}`;

interface Options {
  theme?: 'light' | 'dark';
  plans?: Plans;
  width?: number;
}

async function openMessages({ theme = 'light', plans = {}, width = 1500 }: Options = {}): Promise<Page> {
  const { page } = track(
    await openSignedInDesktop({
      user: USER,
      theme,
      width,
      defaults: {
        site_notifications: { unread: 0, dm: 2, communities: 0, items: [] },
        site_people_profile: PROFILE_GUS,
          site_people_directory: {
            items: [{ id: 'u-gus-0006', key: 'gus', name: 'Gus Ferreira', mate: null, motto: null, tier: 1, followers: 3, staff: false, common: null, skill: null }],
            next: null,
          },
          site_messages_act: null,
          site_messages_undo: null,
          site_messages_report: null,
          site_messages_send: { conversation: 15, message: { id: 501, mine: true, text: 'Hello Gus', at: ago(0) } },
          get_item: null,
      },
      responders: { site_messages_inbox: INBOX_RESPONDER, site_messages_thread: THREAD_RESPONDER },
      plans,
    }),
  );
  await openFromAccountMenu(page, /^Messages/, '.pm-page');
  return page;
}

const rowNames = (page: Page) => page.locator('.pm-row-name').allTextContents();

describe('Message boxes', () => {
  it.each(['light', 'dark'] as const)('shows the inbox with its counts, pages on and opens a conversation (%s)', async (theme) => {
    const page = await openMessages({ theme });
    await expect.poll(() => rowNames(page)).toEqual(['Bea Novak', 'Cem Aydın', 'Dora Lind']);
    expect(await page.getByRole('tab', { name: /Inbox/ }).textContent()).toContain('1');
    expect(await page.getByRole('tab', { name: /Requests/ }).textContent()).toContain('1');
    expect(await page.locator('.pm-row-preview').allTextContents()).toEqual(['Did the tidy agent run on your repo?', 'You: Thanks, that fixed it.', 'Message taken back']);
    await page.getByRole('button', { name: 'Show more' }).click();
    await expect.poll(() => rowNames(page)).toEqual(['Bea Novak', 'Cem Aydın', 'Dora Lind', 'Emre Kaya']);
    expect((await calls(page, 'site_messages_inbox'))[1]).toEqual({ requests: false, before: '13' });
    expect(await page.getByRole('button', { name: 'Show more' }).count()).toBe(0);

    await page.locator('.pm-row-open').first().click();
    await page.locator('.pm-entry').nth(1).waitFor();
    expect(await page.locator('.pm-entry-text').first().textContent()).toBe('Hello Ada!\nDid the tidy agent run on your repo?');
    // Links in a message stay text.
    expect(await page.locator('.pm-entries a').count()).toBe(0);
    await expect.poll(() => calls(page, 'site_messages_act')).toEqual([{ id: 11, action: 'okundu' }]);
    await expect.poll(() => page.locator('.pm-row-unread').count()).toBe(0);
    expect(await page.getByRole('button', { name: 'Take back this message' }).count()).toBe(1);
    await shoot(page, `messages-inbox-open-${theme}`);

    await page.getByRole('button', { name: 'Show earlier messages' }).click();
    await expect.poll(() => page.locator('.pm-entry').count()).toBe(3);
    expect((await calls(page, 'site_messages_thread')).at(-1)).toEqual({ id: 11, after: null, before: 101 });
  });

  it.each(['light', 'dark'] as const)('shows the request box, accepts a request and ends paging at a cursor the command refuses (%s)', async (theme) => {
    const page = await openMessages({ theme });
    await expect.poll(() => rowNames(page)).toHaveLength(3);
    await page.getByRole('tab', { name: /Requests/ }).click();
    await expect.poll(() => rowNames(page)).toEqual(['Fay Okafor']);
    expect(await page.getByRole('button', { name: 'Show more' }).count()).toBe(0);
    await page.locator('.pm-row-open').first().click();
    await page.getByRole('region', { name: 'Message request' }).waitFor();
    expect(await calls(page, 'site_messages_act')).toEqual([]);
    await shoot(page, `messages-request-${theme}`);
    await page.getByRole('button', { name: 'Accept' }).click();
    await expect.poll(() => page.locator('.pm-note').textContent()).toBe('Request accepted. You can reply now.');
    expect(await calls(page, 'site_messages_act')).toEqual([{ id: 21, action: 'kabul' }, { id: 21, action: 'okundu' }]);
    await page.getByRole('textbox', { name: 'Message Fay Okafor' }).waitFor();
    await expect.poll(() => page.getByRole('tab', { name: /Inbox/ }).getAttribute('aria-selected')).toBe('true');
  });
});

describe('Conversation', () => {
  it('sends a reply, keeps a failed one with Retry, and takes a message back', async () => {
    const page = await openMessages({
      plans: {
        site_messages_reply: [
          { error: { kind: 'rateLimited' } },
          { value: { conversation: 11, message: { id: 110, mine: true, text: 'Second try', at: ago(0) } } },
        ],
      },
    });
    await page.locator('.pm-row-open').first().click();
    const box = page.getByRole('textbox', { name: 'Message Bea Novak' });
    await box.fill('Second try');
    await box.press('Enter');
    await page.getByText('Not sent.').waitFor();
    expect(await page.locator('.pm-note').textContent()).toBe('You are writing very fast. Wait a little and try again.');
    expect(await box.inputValue()).toBe('');
    await page.getByRole('button', { name: 'Retry' }).click();
    await expect.poll(() => page.locator('.pm-entry-failed').count()).toBe(0);
    expect(await calls(page, 'site_messages_reply')).toEqual([{ id: 11, text: 'Second try' }, { id: 11, text: 'Second try' }]);
    expect(await page.locator('.pm-row-preview').first().textContent()).toBe('You: Second try');

    await page.getByRole('button', { name: 'Take back this message' }).first().click();
    await expect.poll(() => calls(page, 'site_messages_undo')).toEqual([{ id: 11, message: 102 }]);
    await expect.poll(() => page.locator('.pm-entry-text').allTextContents()).not.toContain('It did, see example.com for the log.');
  });

  it('deletes a conversation through its dialog and says so in the status line', async () => {
    const page = await openMessages({ plans: { site_messages_act: [{ value: null }, { error: { kind: 'offline' } }, { value: null }] } });
    await page.locator('.pm-row-open').first().click();
    await page.locator('.pm-entry').first().waitFor();
    await page.getByRole('button', { name: 'Conversation actions' }).click();
    await page.getByRole('menuitem', { name: 'Delete conversation' }).click();
    const dialog = page.getByRole('dialog');
    await dialog.getByRole('button', { name: 'Delete conversation' }).click();
    await expect.poll(() => dialog.textContent()).toContain('No connection to zuvskills.example');
    await dialog.getByRole('button', { name: 'Delete conversation' }).click();
    await expect.poll(() => page.locator('.pp-status').textContent()).toBe('Conversation deleted.');
    await expect.poll(() => rowNames(page)).toEqual(['Cem Aydın', 'Dora Lind']);
    expect(await page.locator('.pm-prompt').textContent()).toContain('Choose a conversation');
  });

  it('reports a message of the other person', async () => {
    const page = await openMessages();
    await page.locator('.pm-row-open').first().click();
    await page.getByRole('button', { name: 'Report this message' }).click();
    const dialog = page.getByRole('dialog');
    await dialog.getByRole('radio').first().check();
    await dialog.getByRole('button', { name: 'Send report' }).click();
    await expect.poll(() => calls(page, 'site_messages_report')).toHaveLength(1);
    expect((await calls(page, 'site_messages_report'))[0]).toMatchObject({ id: 11, message: 101, note: null });
  });

  it('does not send while an input method composes, and Shift+Enter breaks the line', async () => {
    const page = await openMessages();
    await page.locator('.pm-row-open').first().click();
    const box = page.getByRole('textbox', { name: 'Message Bea Novak' });
    await box.fill('line one');
    await box.press('Shift+Enter');
    await box.pressSequentially('line two');
    await box.evaluate((element) => {
      element.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', keyCode: 229, bubbles: true, cancelable: true }));
      element.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', isComposing: true, bubbles: true, cancelable: true }));
    });
    expect(await box.inputValue()).toBe('line one\nline two');
    expect(await calls(page, 'site_messages_reply')).toEqual([]);
  });
});

describe('New conversation and layout', () => {
  it.each(['light', 'dark'] as const)('opens a draft from a profile, refuses a link and starts the conversation (%s)', async (theme) => {
    const page = await openMessages({ theme });
    await expect.poll(() => rowNames(page)).toHaveLength(3);
    await page.locator('.dk-account-trigger').click();
    await page.getByRole('menuitem', { name: 'People' }).click();
    await page.locator('.pp-card-open').first().click();
    await page.getByRole('button', { name: 'Message', exact: true }).click();
    await page.locator('.pm-draft').waitFor();
    expect(await calls(page, 'site_people_profile')).toContainEqual({ key: 'u-gus-0006' });
    const box = page.getByRole('textbox', { name: 'Message Gus Ferreira' });
    await expect.poll(() => box.isEnabled()).toBe(true);
    expect(await page.locator('.pm-draft-text').textContent()).toContain('your first message goes to their requests');
    await box.fill('See my.DEV page');
    await box.press('Enter');
    await expect.poll(() => page.locator('.pm-alert').textContent()).toBe('A first message to someone you are not connected with cannot contain links.');
    expect(await box.inputValue()).toBe('See my.DEV page');
    expect(await calls(page, 'site_messages_send')).toEqual([]);
    await shoot(page, `messages-new-conversation-${theme}`);
    await box.fill('Hello Gus');
    await page.getByRole('button', { name: 'Send' }).click();
    await expect.poll(() => calls(page, 'site_messages_send')).toEqual([{ to: 'u-gus-0006', text: 'Hello Gus' }]);
    await expect.poll(() => calls(page, 'site_messages_thread')).toContainEqual({ id: 15, after: null, before: null });
  });

  it.each(['light', 'dark'] as const)('shows one column under 1100 px with the back button (%s)', async (theme) => {
    const page = await openMessages({ theme, width: 1000 });
    await expect.poll(() => rowNames(page)).toHaveLength(3);
    expect(await page.locator('.pm-main').isVisible()).toBe(false);
    await page.locator('.pm-row-open').first().click();
    await page.locator('.pm-entry').first().waitFor();
    expect(await page.locator('.pm-list').isVisible()).toBe(false);
    await shoot(page, `messages-narrow-${theme}`);
    await page.getByRole('button', { name: 'Back to conversations' }).click();
    await expect.poll(() => page.locator('.pm-list').isVisible()).toBe(true);
  });
});
