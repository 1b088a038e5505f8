// The help desk in Chromium against the fake desktop, whose support commands keep a small desk:
// a new request (a card number refused before any call), a reply, a staff answer, resolving and
// reopening by a reply, in both languages and themes; a notification that names a ticket opens
// its thread.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { closePagesAfterEach, openPage, setUpBrowser } from './harness';
import { calls, shoot } from './page-records';
import { desktopShellScript } from './fake-desktop';
import { emptyOverview } from './empty-overview';

setUpBrowser();

const track = closePagesAfterEach();

const USER = { id: 'u-ada-0001', name: 'Ada', email: 'ada@example.test', joined: 1767225600, emailVerified: true, locale: 'en' };
const SITE = 'https://zuvskills.example';
const OLD_ID = '11111111-2222-4333-8444-555555555555';
const NEW_ID = 'aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee';
const NOW = Date.now();
const VISA = '4111 1111 1111 1111';

const START = {
  now: NOW,
  tickets: {
    [OLD_ID]: {
      ticket: { id: OLD_ID, no: 'D-1041', kind: 'hesap', subject: 'Refund for the Pro plan', status: 'inceleme', shareable: false, openedAt: NOW - 86_400_000 * 3, updatedAt: NOW - 3_600_000 },
      messages: [
        { id: 1, staff: false, body: 'I was charged twice.\nSee the receipt.', event: null, at: NOW - 86_400_000 * 3 },
        { id: 2, staff: false, body: 'İşlem kimliği: pay_9XQ2', event: null, at: NOW - 86_400_000 * 3 },
        { id: 3, staff: true, body: '', event: 'inceleme', at: NOW - 86_400_000 * 2 },
        { id: 4, staff: true, body: 'We are looking into it <b>now</b>.', event: null, at: NOW - 3_600_000 },
      ],
      topic: null,
      unread: true,
    },
  },
  reports: [{ target: 'yorum', reason: 'spam', status: 'kaldirildi', at: NOW - 86_400_000 * 10 }],
};

// The fake desk lives on the page; every responder reads and changes the same state.
const STATE = `(window.__hdState ??= JSON.parse(${JSON.stringify(JSON.stringify(START))}))`;
const RESPONDERS = {
  site_support_desk: `() => {
    const state = ${STATE};
    return {
      tickets: Object.values(state.tickets).map(({ ticket, unread }) => ({ id: ticket.id, no: ticket.no, kind: ticket.kind, subject: ticket.subject, status: ticket.status, unread, updatedAt: ticket.updatedAt })),
      reports: state.reports,
    };
  }`,
  site_ticket: `(args) => {
    const entry = ${STATE}.tickets[args.id];
    if (!entry) throw { kind: 'notFound' };
    entry.unread = false;
    return { ticket: entry.ticket, messages: entry.messages, topic: entry.topic };
  }`,
  site_ticket_create: `(args) => {
    const state = ${STATE};
    const t = args.ticket;
    state.tickets['${NEW_ID}'] = {
      ticket: { id: '${NEW_ID}', no: 'D-1042', kind: t.kind, subject: t.subject, status: 'acik', shareable: t.shareable, openedAt: Date.now(), updatedAt: Date.now() },
      messages: [{ id: 10, staff: false, body: t.body, event: null, at: Date.now() }],
      topic: null,
      unread: false,
    };
    return { id: '${NEW_ID}', no: 'D-1042' };
  }`,
  site_ticket_reply: `(args) => {
    const entry = ${STATE}.tickets[args.id];
    if (entry.ticket.status === 'cozuldu') {
      entry.ticket.status = 'acik';
      entry.messages.push({ id: 90, staff: false, body: '', event: 'acik', at: Date.now() });
    }
    entry.messages.push({ id: entry.messages.length + 100, staff: false, body: args.body, event: null, at: Date.now() });
    entry.ticket.updatedAt = Date.now();
    return null;
  }`,
  site_ticket_close: `(args) => {
    const entry = ${STATE}.tickets[args.id];
    entry.ticket.status = 'cozuldu';
    entry.messages.push({ id: 91, staff: false, body: '', event: 'cozuldu', at: Date.now() });
    return null;
  }`,
};

/** The staff answers a ticket, as the site would between two loads. */
async function staffReply(page: Page, id: string, body: string): Promise<void> {
  await page.evaluate(
    ([ticket, text]) => {
      const state = (window as unknown as { __hdState: { tickets: Record<string, { messages: unknown[]; unread: boolean; ticket: { updatedAt: number } }> } }).__hdState;
      const entry = state.tickets[ticket as string];
      if (!entry) throw new Error('no such ticket');
      entry.messages.push({ id: 500, staff: true, body: text, event: null, at: Date.now() });
      entry.unread = true;
      entry.ticket.updatedAt = Date.now();
    },
    [id, body],
  );
}

async function openFrame(theme: 'light' | 'dark', language: 'en' | 'tr', notifications: unknown[] = []): Promise<Page> {
  const { page } = track(
    await openPage({
      viewport: { width: 1500, height: 980 },
      colorScheme: theme,
      reducedMotion: 'reduce',
      storage: { 'zuv.desktop.language': language, 'zuv-theme': theme, 'zuv-preview-preferences': JSON.stringify({ theme }) },
      initScript: desktopShellScript({
        defaults: {
          site_session: { signedIn: true, user: USER, protected: true },
          site_me: { user: USER, credits: { total: 40 }, plan: null },
          overview: emptyOverview(theme),
          site_notifications: { unread: notifications.length, dm: 0, communities: 0, items: notifications },
          site_notifications_read: null,
          site_people_blocks: { items: [], next: null },
          get_item: null,
        },
        responders: RESPONDERS,
      }),
    }),
  );
  return page;
}

const WORDS = {
  en: {
    menu: 'Help & support',
    newRequest: 'New request',
    problem: 'Problem',
    subject: 'Subject',
    message: 'Message',
    send: 'Send request',
    card: 'This looks like a card number. Remove it: requests cannot contain card numbers, and the ZUV team never needs them.',
    tooShort: 'Use at least 3 characters.',
    sent: 'Request D-1042 sent. Replies appear here.',
    reply: 'Reply',
    sendReply: 'Send',
    messageSent: 'Message sent.',
    back: 'My requests',
    resolve: 'Mark as resolved',
    resolved: 'Marked as resolved.',
    reopenNote: 'This request is resolved. Writing again reopens it.',
    sendReopen: 'Send and reopen',
    newReply: 'New reply',
    transaction: 'Transaction id: pay_9XQ2',
    team: 'ZUV team',
  },
  tr: {
    menu: 'Yardım ve destek',
    newRequest: 'Yeni kayıt',
    problem: 'Sorun',
    subject: 'Konu',
    message: 'Mesaj',
    send: 'Kaydı gönder',
    card: 'Bu bir kart numarasına benziyor. Kaldır: kayıtlar kart numarası içeremez, ZUV ekibinin de buna hiç ihtiyacı olmaz.',
    tooShort: 'En az 3 karakter yaz.',
    sent: 'D-1042 numaralı kayıt gönderildi. Yanıtlar burada görünür.',
    reply: 'Yanıt',
    sendReply: 'Gönder',
    messageSent: 'Mesaj gönderildi.',
    back: 'Kayıtlarım',
    resolve: 'Çözüldü olarak işaretle',
    resolved: 'Çözüldü olarak işaretlendi.',
    reopenNote: 'Bu kayıt çözüldü. Yeniden yazarsan tekrar açılır.',
    sendReopen: 'Gönder ve yeniden aç',
    newReply: 'Yeni yanıt',
    transaction: 'İşlem kimliği: pay_9XQ2',
    team: 'ZUV ekibi',
  },
} as const;

const rowSubjects = (page: Page) => page.locator('.hd-section').first().locator('.hd-row-subject').allTextContents();

describe('Help & support', () => {
  it.each([
    ['light', 'en'],
    ['dark', 'tr'],
  ] as const)('files a request, follows the answers, resolves it and reopens it (%s, %s)', async (theme, language) => {
    const words = WORDS[language];
    const page = await openFrame(theme, language);
    await page.locator('.dk-account-trigger').click();
    await page.getByRole('menuitem', { name: words.menu }).click();
    await page.locator('.hd-row').first().waitFor();

    // The desk: the request with its unread mark, the report below.
    expect(await rowSubjects(page)).toEqual(['Refund for the Pro plan']);
    expect(await page.locator('.hd-row[data-unread]').textContent()).toContain(words.newReply);
    expect(await page.locator('.hd-row[data-kind="report"]').count()).toBe(1);
    await shoot(page, `help-desk-desk-${theme}-${language}`);

    // A new request: a card number shows at once and nothing is sent.
    await page.getByRole('button', { name: words.newRequest }).click();
    await expect.poll(() => page.evaluate(() => document.activeElement?.id)).toBe('hd-new-title');
    await page.locator('.hd-kind', { hasText: words.problem }).click();
    await page.getByLabel(words.subject, { exact: true }).fill('ab');
    expect(await page.locator('.hd-problem').count()).toBe(0);
    await page.getByLabel(words.message, { exact: true }).fill(`My card ${VISA} was charged but the install did not start.`);
    expect(await page.locator('#hd-problem-body').textContent()).toBe(words.card);
    await page.getByRole('button', { name: words.send }).click();
    expect(await page.locator('#hd-problem-subject').textContent()).toBe(words.tooShort);
    await expect.poll(() => page.evaluate(() => document.activeElement?.id)).toBe('hd-subject');
    await shoot(page, `help-desk-form-card-${theme}-${language}`);
    expect(await calls(page, 'site_ticket_create')).toEqual([]);

    await page.getByLabel(words.subject, { exact: true }).fill('  Install stops\u200b ');
    await page.getByLabel(words.message, { exact: true }).fill('The install stops at 40 percent.\nEvery time.');
    await page.getByRole('button', { name: words.send }).click();
    await page.locator('.hd-thread-title').waitFor();
    expect(await calls(page, 'site_ticket_create')).toEqual([
      { ticket: { kind: 'sorun', subject: 'Install stops', body: 'The install stops at 40 percent.\nEvery time.', transactionId: null, shareable: false } },
    ]);
    expect(await page.locator('.hd-notice').textContent()).toBe(words.sent);
    expect(await page.locator('.hd-message-body').first().textContent()).toBe('The install stops at 40 percent.\nEvery time.');

    // A reply, then the team answers; the request opened in this visit shows no unread mark.
    await page.getByLabel(words.reply, { exact: true }).fill('It is the tidy agent.');
    await page.getByRole('button', { name: words.sendReply, exact: true }).click();
    await expect.poll(() => page.locator('.hd-message-body').allTextContents()).toEqual(['The install stops at 40 percent.\nEvery time.', 'It is the tidy agent.']);
    expect(await calls(page, 'site_ticket_reply')).toEqual([{ id: NEW_ID, body: 'It is the tidy agent.' }]);
    expect(await page.locator('.hd-notice').textContent()).toBe(words.messageSent);
    await staffReply(page, NEW_ID, 'Thanks!\nWe fixed it in 1.4.2.');
    await page.getByRole('button', { name: words.back }).click();
    await expect.poll(() => rowSubjects(page)).toEqual(['Install stops', 'Refund for the Pro plan']);
    await expect.poll(() => page.evaluate(() => document.activeElement?.id)).toBe('hd-requests-title');
    expect(await page.locator('.hd-row[data-unread]').count()).toBe(1);
    expect(await page.locator('.hd-row[data-unread] .hd-row-subject').textContent()).toBe('Refund for the Pro plan');
    await page.locator('.hd-row-subject', { hasText: 'Install stops' }).click();
    await expect.poll(() => page.locator('.hd-message[data-from="team"] .hd-message-body').allTextContents()).toEqual(['Thanks!\nWe fixed it in 1.4.2.']);

    // Resolved, then reopened by writing again.
    await page.getByRole('button', { name: words.resolve }).click();
    await page.getByRole('button', { name: words.sendReopen }).waitFor();
    expect(await calls(page, 'site_ticket_close')).toEqual([{ id: NEW_ID }]);
    expect(await page.locator('.hd-notice').textContent()).toBe(words.resolved);
    expect(await page.locator('.hd-reply').textContent()).toContain(words.reopenNote);
    expect(await page.locator('.hd-event').count()).toBe(1);
    await page.getByLabel(words.reply, { exact: true }).fill('It came back.');
    await page.getByRole('button', { name: words.sendReopen }).click();
    await page.getByRole('button', { name: words.resolve }).waitFor();
    expect(await page.locator('.hd-event').count()).toBe(2);
    expect(await page.locator('.hd-message-body').last().textContent()).toBe('It came back.');

    // The older request: staff marks, a status event, the transaction line and plain text.
    await page.getByRole('button', { name: words.back }).click();
    await page.locator('.hd-row-subject', { hasText: 'Refund for the Pro plan' }).click();
    await page.locator('.hd-message').nth(2).waitFor();
    expect(await page.locator('.hd-message-body').allTextContents()).toEqual(['I was charged twice.\nSee the receipt.', words.transaction, 'We are looking into it <b>now</b>.']);
    expect(await page.locator('.hd-message-body b').count()).toBe(0);
    expect(await page.locator('.hd-message[data-from="team"] .hd-message-who').textContent()).toBe(words.team);
    expect(await page.locator('.hd-event').count()).toBe(1);
    await shoot(page, `help-desk-thread-${theme}-${language}`);
  });

  it('a notification that names a ticket opens its thread', async () => {
    const page = await openFrame('light', 'en', [
      { id: 7, kind: 'destek', text: 'ZUV ekibi #D-1041 kaydını yanıtladı.', link: `${SITE}/c/zuv?kayit=${OLD_ID.toUpperCase()}`, route: null, at: new Date(NOW).toISOString(), read: false },
    ]);
    await page.locator('.nt-bell').click();
    await page.locator('.nt-row', { hasText: 'D-1041' }).click();
    await page.locator('.hd-thread-title').waitFor();
    expect(await page.locator('.hd-thread-title').textContent()).toBe('Refund for the Pro plan');
    expect(await calls(page, 'site_ticket')).toEqual([{ id: OLD_ID }]);
    expect(await page.locator('.dk-view').getAttribute('data-view')).toBe('support');
  });
});
