// The notifications bell in Chromium against the fake desktop: the count and label, the panel's
// day groups, counter rows, "new" dots and keyboard, mark all read, opening a row, the failure
// and empty states, in both languages and themes. The site's texts stay text.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { closePagesAfterEach, openPage, setUpBrowser } from './harness';
import { calls, shoot } from './page-records';
import { desktopShellScript, type Plans } from './fake-desktop';
import { emptyOverview } from './empty-overview';

setUpBrowser();

const track = closePagesAfterEach();

const USER = { id: 'u1', name: 'Ada', email: 'ada@example.test', joined: 1767225600, emailVerified: true, locale: 'en' };

const minutesAgo = (minutes: number) => new Date(Date.now() - minutes * 60_000).toISOString();
const daysAgo = (days: number) => {
  const date = new Date();
  date.setDate(date.getDate() - days);
  date.setHours(10, 15, 0, 0);
  return date.toISOString();
};

const SITE = 'https://zuvskills.example';
const ITEMS = [
  { id: 6, kind: 'takip', text: '<b>Ayşe</b> seni takip etmeye başladı.', link: `${SITE}/u/ayse`, route: null, at: minutesAgo(5), read: false },
  { id: 5, kind: 'rozet', text: 'Biri sana 1 jeton gönderdi.', link: `${SITE}/k/hizli-arama`, route: null, at: minutesAgo(90), read: false },
  { id: 4, kind: 'yanit', text: 'Ali “Kurulum” konuna yanıt yazdı.', link: 'https://other.example/x', route: null, at: daysAgo(1), read: true },
  { id: 3, kind: 'destek', text: 'ZUV ekibi #D-12 kaydını yanıtladı.', link: `${SITE}/c/zuv#destek`, route: null, at: daysAgo(3), read: true },
  { id: 2, kind: 'yeni-tur', text: 'Yeni bir özellik geldi.', link: `${SITE}/k/x`, route: null, at: 'sometime', read: false },
];
const ANSWER = { unread: 3, dm: 2, communities: 1, items: ITEMS };

interface Options {
  theme?: 'light' | 'dark';
  language?: 'en' | 'tr';
  answer?: unknown;
  plans?: Plans;
}

async function openFrame({ theme = 'light', language = 'en', answer = ANSWER, plans = {} }: Options = {}): Promise<Page> {
  const { page } = track(await openPage({
    viewport: { width: 1500, height: 980 },
    colorScheme: theme,
    reducedMotion: 'reduce',
    storage: { 'zuv.desktop.language': language, 'zuv-theme': theme, 'zuv-preview-preferences': JSON.stringify({ theme }) },
    initScript: desktopShellScript({
      defaults: {
        site_session: { signedIn: true, user: USER, protected: true },
        site_me: { user: USER, credits: { total: 40 }, plan: null },
        overview: emptyOverview(theme),
        site_notifications: answer,
        site_notifications_read: null,
        get_item: null,
      },
      plans,
    }),
  }));
  await page.locator('.nt-bell').waitFor();
  return page;
}

const focusedText = (page: Page) => page.evaluate(() => document.activeElement?.textContent ?? '');

describe('the notifications bell', () => {
  it.each(['light', 'dark'] as const)('shows the count and the panel, marks everything read and moves by keyboard (%s)', async (theme) => {
    const page = await openFrame({ theme });
    const bell = page.locator('.nt-bell');
    await expect.poll(() => bell.getAttribute('aria-label')).toBe('Notifications, 6 unread');
    expect(await bell.locator('.nt-count').textContent()).toBe('6');

    await bell.click();
    const panel = page.locator('.nt-panel');
    await panel.waitFor();
    expect(await panel.locator('.nt-day-label').allTextContents()).toEqual(['Today', 'Yesterday', expect.any(String), 'Earlier']);
    expect(await panel.locator('.nt-counter').allTextContents()).toEqual([
      '2 conversations with unread messages',
      '1 community with unread chat',
    ]);
    expect(await panel.locator('.nt-text').allTextContents()).toEqual([
      '<b>Ayşe</b> started following you.',
      'Someone sent you 1 token.',
      'Ali replied to your topic “Kurulum”.',
      'The ZUV team replied to #D-12.',
      'Yeni bir özellik geldi.',
    ]);
    expect(await panel.locator('.nt-text b').count()).toBe(0);
    expect(await panel.locator('.nt-meta').first().textContent()).toBe('Follower · 5 minutes ago');
    expect(await panel.locator('.nt-meta').last().textContent()).toBe('Notification');
    expect(await panel.locator('.nt-dot[aria-label="Unread"]').count()).toBe(3);
    // Another host and an unknown kind are shown but open nothing.
    expect(await panel.locator('.nt-row[aria-disabled="true"]').count()).toBe(2);
    await expect.poll(() => calls(page, 'site_notifications_read')).toHaveLength(1);
    await expect.poll(() => bell.getAttribute('aria-label')).toBe('Notifications, 3 unread');
    await shoot(page, `notifications-panel-${theme}`);

    expect(await focusedText(page)).toBe('2 conversations with unread messages');
    await page.keyboard.press('ArrowUp');
    expect(await focusedText(page)).toContain('Yeni bir özellik geldi.');
    await page.keyboard.press('ArrowDown');
    expect(await focusedText(page)).toBe('2 conversations with unread messages');
    await page.keyboard.press('End');
    expect(await focusedText(page)).toContain('Yeni bir özellik geldi.');
    await page.keyboard.press('Home');
    await page.keyboard.press('ArrowDown');
    expect(await focusedText(page)).toBe('1 community with unread chat');
    await page.keyboard.press('Shift+Tab');
    await page.keyboard.press('Shift+Tab');
    expect(await focusedText(page)).toBe('Mark all as read');
    await page.keyboard.press('Tab');
    expect(await focusedText(page)).toBe('2 conversations with unread messages');

    await panel.getByRole('button', { name: 'Mark all as read' }).click();
    expect(await panel.locator('.nt-dot').count()).toBe(0);
    expect(await focusedText(page)).toBe('2 conversations with unread messages');
    expect(await panel.getByRole('button', { name: 'Mark all as read' }).count()).toBe(0);
    await expect.poll(() => calls(page, 'site_notifications_read')).toHaveLength(2);
    await page.keyboard.press('Escape');
    await expect.poll(() => panel.count()).toBe(0);
  });

  it('speaks Turkish and shows the site texts unchanged', async () => {
    const page = await openFrame({ language: 'tr' });
    const bell = page.locator('.nt-bell');
    await expect.poll(() => bell.getAttribute('aria-label')).toBe('Bildirimler, 6 okunmamış');
    await bell.click();
    const panel = page.locator('.nt-panel');
    await panel.waitFor();
    expect(await panel.locator('.ui-popover-title').textContent()).toBe('Bildirimler');
    expect(await panel.locator('.nt-day-label').allTextContents()).toEqual(['Bugün', 'Dün', expect.any(String), 'Daha önce']);
    expect(await panel.locator('.nt-counter').allTextContents()).toEqual(['Okunmamış mesajı olan 2 konuşma', 'Okunmamış sohbeti olan 1 topluluk']);
    expect(await panel.locator('.nt-text').allTextContents()).toEqual(ITEMS.map((item) => item.text));
    expect(await panel.locator('.nt-dot[aria-label="Okunmamış"]').count()).toBe(3);
    expect(await panel.getByRole('button', { name: 'Hepsini okundu say' }).count()).toBe(1);
    await shoot(page, 'notifications-panel-tr');
  });

  it('opens a row in the app and asks the site again later; a dead row stays', async () => {
    const page = await openFrame();
    await page.locator('.nt-bell').click();
    const panel = page.locator('.nt-panel');
    // Chromium delivers the click; the row, marked aria-disabled, does nothing with it.
    await panel.locator('.nt-row[aria-disabled="true"]').first().dispatchEvent('click');
    expect(await panel.count()).toBe(1);
    await panel.locator('.nt-row', { hasText: 'Someone sent you 1 token.' }).click();
    await expect.poll(() => panel.count()).toBe(0);
    await expect.poll(() => calls(page, 'get_item')).toContainEqual({ id: 'zuv-live:hizli-arama' });
  });

  it('shows "99+" above 99', async () => {
    const page = await openFrame({ answer: { unread: 100, dm: 0, communities: 0, items: [] } });
    await expect.poll(() => page.locator('.nt-bell .nt-count').textContent()).toBe('99+');
    expect(await page.locator('.nt-bell').getAttribute('aria-label')).toBe('Notifications, 100 unread');
  });

  it('says when nothing could load and tries again', async () => {
    const page = await openFrame({ plans: { site_notifications: [{ error: { kind: 'offline' } }] } });
    await expect.poll(() => calls(page, 'site_notifications')).toHaveLength(1);
    const bell = page.locator('.nt-bell');
    expect(await bell.getAttribute('aria-label')).toBe('Notifications');
    await bell.click();
    const state = page.locator('.nt-state[data-state="error"]');
    await state.waitFor();
    expect(await state.locator('.nt-state-title').textContent()).toBe('Notifications could not load.');
    expect(await state.locator('.nt-state-text').textContent()).not.toBe('');
    await shoot(page, 'notifications-error-light');
    await state.getByRole('button', { name: 'Try again' }).click();
    await expect.poll(() => page.locator('.nt-panel .nt-text').count()).toBe(ITEMS.length);
  });

  it('keeps the last list with a line when a refresh fails', async () => {
    const page = await openFrame({
      plans: { site_notifications: [{ value: ANSWER }, { error: { kind: 'timeout' } }] },
    });
    await page.locator('.nt-bell').click();
    const panel = page.locator('.nt-panel');
    await panel.locator('.nt-row', { hasText: 'Someone sent you 1 token.' }).click();
    // The refresh after opening a row fails; the list stays with a line and Try again.
    await expect.poll(() => calls(page, 'site_notifications'), { timeout: 15_000 }).toHaveLength(2);
    await page.locator('.nt-bell').click();
    await expect
      .poll(() => page.locator('.nt-stale').textContent())
      .toBe('Could not refresh. These are the latest notifications we had.Try again');
    expect(await page.locator('.nt-panel .nt-text').count()).toBe(ITEMS.length);
  });

  it('says when there is nothing yet', async () => {
    const page = await openFrame({ theme: 'dark', answer: { unread: 0, dm: 0, communities: 0, items: [] } });
    await expect.poll(() => calls(page, 'site_notifications')).toHaveLength(1);
    await page.locator('.nt-bell').click();
    const state = page.locator('.nt-state[data-state="empty"]');
    await state.waitFor();
    expect(await state.textContent()).toBe('No notifications yetReplies, badges, community invitations and support answers show up here.');
    expect(await calls(page, 'site_notifications_read')).toEqual([]);
    await shoot(page, 'notifications-empty-dark');
  });
});
