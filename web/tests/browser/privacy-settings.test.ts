// The privacy section of Settings in Chromium against the fake desktop: read-only while the
// account is unverified, one patch per change with the answered settings shown, a refused change
// returning its control with the error under it, the account gate when signed out, the blocked
// and muted people paged and lifted, and the keyboard path through the controls, in both themes.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { closePagesAfterEach, openPage, setUpBrowser } from './harness';
import { calls, shoot } from './page-records';
import { desktopShellScript, type Plans } from './fake-desktop';
import { emptyOverview } from './empty-overview';

setUpBrowser();
const track = closePagesAfterEach();

type Theme = 'light' | 'dark';

const ADA = { id: 'u-ada-0001', name: 'Ada', email: 'ada@example.test', joined: 1767225600, emailVerified: true, locale: 'en' };
const SETTINGS = {
  profile_public: 1, discoverable: 1, allow_connect: 2, allow_message: 1, show_activity: 15, notify_app: 127, notify_mail: 0b0000111, mail_news: 0,
  verified: true, publisher: false,
};
const blocked = (n: number, kind = 'engel') => ({ id: `u-blocked-${String(n).padStart(3, '0')}`, name: `Person ${n}`, handle: n % 2 === 0 ? `person${n}` : null, kind, at: null });

interface Options {
  theme?: Theme;
  /** The browser preview without the desktop program: nobody is signed in. */
  preview?: boolean;
  settings?: typeof SETTINGS;
  plans?: Plans;
  held?: string[];
}

async function openPrivacy({ theme = 'light', preview = false, settings = SETTINGS, plans = {}, held = [] }: Options = {}): Promise<Page> {
  const { page } = track(
    await openPage({
      viewport: { width: 1500, height: 980 },
      colorScheme: theme,
      reducedMotion: 'reduce',
      storage: { 'zuv.desktop.language': 'en', 'zuv-theme': theme, 'zuv-preview-preferences': JSON.stringify({ theme }) },
      initScript: preview ? undefined : desktopShellScript({
        defaults: {
          site_session: { signedIn: true, user: ADA, protected: true },
          site_me: { user: ADA },
          overview: emptyOverview(theme),
          site_notifications: { unread: 0, dm: 0, communities: 0, items: [] },
          site_people_settings: settings,
        },
        responders: {
          // Each change answers the settings with the patch applied.
          site_people_settings_update: `(() => { let held = ${JSON.stringify(settings)}; return (args) => (held = { ...held, ...args.patch }); })()`,
          site_people_blocks: `(args) => {
            const blocked = ${blocked.toString()};
            if (args.before === null) return { items: [1, 2, 3].map((n) => blocked(n, n === 2 ? 'sessiz' : 'engel')), next: '41' };
            return { items: [blocked(3), blocked(4)], next: null };
          }`,
          site_people_block: `(args) => ({ kind: args.kind })`,
        },
        plans,
        held,
      }),
    }),
  );
  if (preview) await page.getByRole('button', { name: 'Open the local preview' }).click();
  await page.locator('.dk-view:not([hidden])').waitFor();
  await page.getByRole('button', { name: /Account menu/ }).click();
  await page.getByRole('menuitem', { name: 'Settings' }).click();
  await page.locator('#privacy-title').waitFor();
  return page;
}

const privacy = (page: Page) => page.locator('#settings-privacy');
const box = (page: Page, name: string) => privacy(page).getByRole('checkbox', { name, exact: true });
const switchOf = (page: Page, label: string) => privacy(page).locator('.st-row').filter({ hasText: label }).getByRole('switch');

async function showPanel(page: Page, name: string) {
  await privacy(page).scrollIntoViewIfNeeded();
  await page.evaluate(() => document.getElementById('settings-privacy')?.scrollIntoView({ block: 'start' }));
  await shoot(page, name);
}

describe('the privacy section', () => {
  it.each<Theme>(['light', 'dark'])('stays read-only with a line saying why while the account is unverified (%s)', async (theme) => {
    const page = await openPrivacy({ theme, settings: { ...SETTINGS, verified: false } });
    await privacy(page).getByRole('note').waitFor();
    expect(await privacy(page).getByRole('note').textContent()).toBe('Verify your email to change these settings. Until then they stay as they are.');
    const controls = privacy(page).locator('.st-group').filter({ hasNotText: 'Blocked and muted' }).locator('input, button');
    expect(await controls.count()).toBe(3 + 2 + 3 + 4 + 14);
    for (const control of await controls.all()) expect(await control.isDisabled()).toBe(true);
    await box(page, 'New message, By email').click({ force: true });
    expect(await calls(page, 'site_people_settings_update')).toEqual([]);
    await showPanel(page, `privacy-read-only-${theme}`);
  });

  it.each<Theme>(['light', 'dark'])('sends one patch holding only the changed key and shows the answered settings (%s)', async (theme) => {
    const page = await openPrivacy({ theme });
    await box(page, 'New message, By email').waitFor();
    expect(await box(page, 'New message, By email').isChecked()).toBe(true);
    expect(await box(page, 'Replies, By email').isChecked()).toBe(false);
    expect(await box(page, 'Replies, In the app').isChecked()).toBe(true);
    // Connection requests offer everyone and no one, never connections only.
    const connect = privacy(page).getByRole('group', { name: 'Who can send you connection requests' });
    expect(await connect.getByRole('button').allTextContents()).toEqual(['Everyone', 'No one']);
    const message = privacy(page).getByRole('group', { name: 'Who can message you' });
    expect(await message.getByRole('button').allTextContents()).toEqual(['Everyone', 'Connections', 'No one']);
    expect(await message.getByRole('button', { name: 'Connections' }).getAttribute('aria-pressed')).toBe('true');

    await box(page, 'New message, By email').click();
    await expect.poll(() => calls(page, 'site_people_settings_update')).toEqual([{ patch: { notify_mail: 0b0000011 } }]);
    await expect.poll(() => box(page, 'New message, By email').isChecked()).toBe(false);
    expect(await box(page, 'New message, In the app').isChecked()).toBe(true);

    await connect.getByRole('button', { name: 'No one' }).click();
    await expect.poll(() => connect.getByRole('button', { name: 'No one' }).getAttribute('aria-pressed')).toBe('true');
    await switchOf(page, 'News and suggestions by email').click();
    await expect.poll(() => switchOf(page, 'News and suggestions by email').getAttribute('aria-checked')).toBe('true');
    await expect.poll(() => calls(page, 'site_people_settings_update')).toEqual([
      { patch: { notify_mail: 0b0000011 } },
      { patch: { allow_connect: 0 } },
      { patch: { mail_news: 1 } },
    ]);
    await showPanel(page, `privacy-editable-${theme}`);
  });

  it('returns a refused change to its value with the error under it, and clears the error on the next change', async () => {
    const page = await openPrivacy({ plans: { site_people_settings_update: [{ error: { kind: 'rateLimited' } }] } });
    await switchOf(page, 'Public profile').click();
    const row = privacy(page).locator('.st-row').filter({ hasText: 'Public profile' });
    await expect.poll(() => row.getByRole('alert').textContent()).toBe('Too many changes in a short time. Wait a little and try again.');
    expect(await switchOf(page, 'Public profile').getAttribute('aria-checked')).toBe('true');

    await box(page, 'Showcase').click();
    const activity = privacy(page).locator('.st-group').filter({ hasText: 'What your profile shows' });
    await expect.poll(() => box(page, 'Showcase').isChecked()).toBe(false);
    expect(await activity.getByRole('alert').count()).toBe(0);
    expect(await row.getByRole('alert').count()).toBe(1);
    await switchOf(page, 'Public profile').click();
    await expect.poll(() => switchOf(page, 'Public profile').getAttribute('aria-checked')).toBe('false');
    expect(await row.getByRole('alert').count()).toBe(0);
    await expect.poll(() => calls(page, 'site_people_settings_update')).toEqual([{ patch: { profile_public: 0 } }, { patch: { show_activity: 13 } }, { patch: { profile_public: 0 } }]);
  });

  it('shows a failed read with a retry', async () => {
    const page = await openPrivacy({ plans: { site_people_settings: [{ error: { kind: 'offline' } }] } });
    await expect.poll(() => privacy(page).locator('.sk-retry').textContent()).toContain('No connection to');
    await privacy(page).getByRole('button', { name: 'Try again' }).click();
    await box(page, 'Showcase').waitFor();
    expect(await calls(page, 'site_people_settings')).toHaveLength(2);
  });

  it('asks for the sign-in in the compact gate when nobody is signed in', async () => {
    const page = await openPrivacy({ preview: true });
    await privacy(page).locator('.sk-gate-compact').waitFor();
    expect(await privacy(page).locator('.sk-gate-text').textContent()).toBe('Sign in to change your privacy settings.');
    expect(await privacy(page).locator('.st-group').count()).toBe(0);
  });

  it('pages the blocked and muted people and lifts one', async () => {
    const page = await openPrivacy();
    const list = privacy(page).locator('.pv-blocked');
    await expect.poll(() => list.locator('.pv-blocked-name').allTextContents()).toEqual(['Person 1', 'Person 2', 'Person 3']);
    expect(await list.getByRole('button').allTextContents()).toEqual(['Unblock', 'Unmute', 'Unblock']);
    await privacy(page).getByRole('button', { name: 'Show more' }).click();
    await expect.poll(() => list.locator('.pv-blocked-name').allTextContents()).toEqual(['Person 1', 'Person 2', 'Person 3', 'Person 4']);
    expect(await privacy(page).getByRole('button', { name: 'Show more' }).count()).toBe(0);

    await list.getByRole('button', { name: 'Unmute Person 2' }).click();
    await expect.poll(() => list.locator('.pv-blocked-name').allTextContents()).toEqual(['Person 1', 'Person 3', 'Person 4']);
    expect(await calls(page, 'site_people_block')).toEqual([{ user: 'u-blocked-002', kind: null }]);
  });

  it('keeps a row whose lift failed, with the error on that row', async () => {
    const page = await openPrivacy({ plans: { site_people_block: [{ error: { kind: 'offline' } }] } });
    const list = privacy(page).locator('.pv-blocked');
    await list.getByRole('button', { name: 'Unblock Person 1' }).click();
    const row = list.locator('.pv-blocked-row').filter({ hasText: 'Person 1' });
    await expect.poll(() => row.getByRole('alert').textContent()).toContain('No connection to');
    expect(await list.locator('.pv-blocked-row').count()).toBe(3);
  });

  it('moves through the switches, the choices and the check boxes by keyboard', async () => {
    const page = await openPrivacy();
    await switchOf(page, 'Public profile').focus();
    await page.keyboard.press('Tab');
    await page.keyboard.press('Space');
    await expect.poll(() => calls(page, 'site_people_settings_update')).toEqual([{ patch: { discoverable: 0 } }]);
    await page.keyboard.press('Tab');
    await page.keyboard.press('Tab');
    expect(await page.evaluate(() => document.activeElement?.textContent)).toBe('Everyone');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('Enter');
    await expect.poll(() => calls(page, 'site_people_settings_update')).toHaveLength(2);
    expect((await calls(page, 'site_people_settings_update'))[1]).toEqual({ patch: { allow_connect: 0 } });
    await box(page, 'Comments and topics').focus();
    await page.keyboard.press('Space');
    await expect.poll(() => calls(page, 'site_people_settings_update')).toHaveLength(3);
    expect((await calls(page, 'site_people_settings_update'))[2]).toEqual({ patch: { show_activity: 14 } });
  });
});
