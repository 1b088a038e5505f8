// The community report dialog in Chromium on its gallery page against the fake desktop: the whole
// path by keyboard, the refusal of a report without a reason, the gate that an unverified address
// meets for a community but not for a chat message, and a failure that keeps the dialog open.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { closePagesAfterEach, openGallery, setUpBrowser } from './harness';
import { calls, shoot } from './page-records';
import { desktopShellScript, type Plans } from './fake-desktop';

setUpBrowser();

const track = closePagesAfterEach();

const USER = { id: 'u-ada-0001', name: 'Ada', email: 'ada@example.test', joined: 1767225600, emailVerified: true, locale: 'en' };

async function openReports(theme: 'light' | 'dark', verified = true, plans: Plans = {}): Promise<Page> {
  const user = { ...USER, emailVerified: verified };
  const { page } = track(
    await openGallery('community-report', {
      theme,
      colorScheme: theme,
      reducedMotion: 'reduce',
      viewport: { width: 1500, height: 980 },
      initScript: desktopShellScript({
        defaults: {
          site_session: { signedIn: true, user, protected: true },
          site_me: { user, credits: { total: 0 }, plan: null, official: null },
          site_community_report: null,
          site_community_chat_report: null,
        },
        plans,
      }),
    }),
  );
  return page;
}

const dialogOf = (page: Page) => page.locator('dialog.cm-report[open]');
const focusedText = (page: Page) => page.evaluate(() => document.activeElement?.closest('label, button')?.textContent ?? document.activeElement?.tagName ?? '');

describe('the community report dialog', () => {
  it.each(['light', 'dark'] as const)('goes from the opener to the thank-you line by keyboard, refusing a report without a reason (%s)', async (theme) => {
    const page = await openReports(theme);
    await page.locator('[data-report-target="topic"]').focus();
    await page.keyboard.press('Enter');
    const dialog = dialogOf(page);
    await dialog.waitFor();
    expect(await dialog.textContent()).toContain('What is wrong with the topic “Kurulum”? Reports are private; the author is not told who sent one.');
    // The first reason holds the focus, chosen by nobody yet: Enter asks to send without a reason.
    await expect.poll(() => focusedText(page)).toBe('Spam');
    await page.keyboard.press('Enter');
    await expect.poll(() => dialog.locator('fieldset').getAttribute('aria-invalid')).toBe('true');
    expect(await dialog.locator('fieldset [role="alert"]').textContent()).toBe('Pick a reason.');
    const colourOf = (selector: string) => dialog.locator(selector).evaluate((element) => getComputedStyle(element).color);
    const alertColour = await colourOf('fieldset [role="alert"]');
    await expect.poll(() => colourOf('legend')).toBe(alertColour);
    expect(await calls(page, 'site_community_report')).toEqual([]);
    await shoot(page, `community-report-no-reason-${theme}`);
    await page.keyboard.press('ArrowDown');
    await expect.poll(() => dialog.locator('input:checked').getAttribute('value')).toBe('taciz');
    expect(await dialog.locator('fieldset').getAttribute('aria-invalid')).toBeNull();
    await page.keyboard.press('Tab');
    await page.keyboard.type('  Keeps insulting people.  ');
    expect(await dialog.locator('.sk-report-count').textContent()).toBe('23 / 500');
    await page.keyboard.press('Tab');
    await expect.poll(() => focusedText(page)).toBe('Cancel');
    await page.keyboard.press('Tab');
    await expect.poll(() => focusedText(page)).toBe('Send report');
    await page.keyboard.press('Enter');
    await expect.poll(() => page.locator('.gl-report-flash').textContent()).toBe('Thanks. Your report reached the ZUV team.');
    expect(await calls(page, 'site_community_report')).toEqual([{ kind: 'konu', id: 't-41', reason: 'taciz', note: 'Keeps insulting people.' }]);
    expect(await dialog.count()).toBe(0);
    await expect.poll(() => page.evaluate(() => document.activeElement?.getAttribute('data-report-target'))).toBe('topic');
  });

  it('stands the verify gate before a community but lets an unverified address report a chat message', async () => {
    const page = await openReports('light', false);
    await page.locator('[data-report-target="community"]').click();
    const dialog = dialogOf(page);
    await dialog.waitFor();
    await expect.poll(() => dialog.textContent()).toContain('Verify your email to report.');
    await dialog.getByRole('radio', { name: 'Spam' }).check();
    expect(await dialog.getByRole('button', { name: 'Send report' }).isDisabled()).toBe(true);
    await dialog.getByRole('radio', { name: 'Spam' }).press('Enter');
    await page.keyboard.press('Escape');
    await dialog.waitFor({ state: 'detached' });
    expect(await calls(page, 'site_community_report')).toEqual([]);

    await page.locator('[data-report-target="message"]').click();
    await dialog.waitFor();
    expect(await dialog.textContent()).not.toContain('Verify your email');
    expect(await dialog.locator('input:checked').count()).toBe(0);
    await dialog.getByRole('radio', { name: 'Pretending to be someone else' }).check();
    await dialog.getByRole('button', { name: 'Send report' }).click();
    await expect.poll(() => page.locator('.gl-report-flash').textContent()).toBe('Thanks. The community’s moderators will look at it.');
    expect(await calls(page, 'site_community_chat_report')).toEqual([{ id: 'c-ajanlar', message: 42, reason: 'kimlik', note: null }]);
  });

  it('keeps the dialog open with what was chosen after a failure', async () => {
    const page = await openReports('light', true, { site_community_report: [{ error: { kind: 'rateLimited', retryAfter: 61 } }] });
    await page.locator('[data-report-target="community"]').click();
    const dialog = dialogOf(page);
    await dialog.waitFor();
    await dialog.getByRole('radio', { name: 'Something else' }).check();
    await dialog.getByRole('textbox').fill('Closed group selling spam.');
    await dialog.getByRole('button', { name: 'Send report' }).click();
    await expect.poll(() => dialog.locator('.cm-report-form > .sk-report > [role="alert"]').textContent()).toBe('Too many tries for now. Try again in 2 min.');
    expect(await dialog.getByRole('radio', { name: 'Something else' }).isChecked()).toBe(true);
    expect(await dialog.getByRole('textbox').inputValue()).toBe('Closed group selling spam.');
    expect(await page.locator('.gl-report-flash').textContent()).toBe('');
  });
});
