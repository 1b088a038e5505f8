// The toast channel (on a fake clock) and the error boundary on the kit page.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { setUpBrowser } from './harness';
import { LOOKS, openKit, part, stopClock } from './kit-support';

setUpBrowser();

const TOAST = '.dt-toast-layer .ui-toast';

/** Resolves when every running animation of the shown toast has finished. */
const entranceDone = (page: Page) =>
  page.locator(TOAST).evaluate((toast) => Promise.all(toast.getAnimations().map((animation) => animation.finished.catch(() => undefined))).then(() => undefined));

describe('toast channel', () => {
  it('keeps one toast for the same text twice, which leaves 6.5 s after the second', async () => {
    // In motion: the second notice must not play the entrance again.
    const { page } = await openKit({ reducedMotion: 'no-preference' });
    // The channel reads the page's timers when a notice is set, so the fake clock counts from here.
    await stopClock(page);
    await page.click(part('toast-error'));
    const toast = page.locator(TOAST);
    expect(await toast.count()).toBe(1);
    expect(await toast.getAttribute('data-tone')).toBe('danger');
    expect(await toast.getAttribute('role')).toBe('alert');
    expect(await page.locator('.dt-toast-layer').evaluate((host) => host.matches(':popover-open'))).toBe(true);
    await entranceDone(page);
    await toast.evaluate((element) => Object.assign(element, { firstNotice: true }));

    await page.clock.runFor(4000);
    await page.click(part('toast-error'));
    expect(await toast.count()).toBe(1);
    expect(await toast.evaluate((element) => 'firstNotice' in element)).toBe(true);
    expect(await toast.evaluate((element) => element.getAnimations().length)).toBe(0);

    await page.clock.runFor(6499);
    expect(await toast.count()).toBe(1);
    await page.clock.runFor(1);
    expect(await toast.count()).toBe(0);
    expect(await page.locator('.dt-toast-layer').evaluate((host) => host.matches(':popover-open'))).toBe(false);
  });

  it('replaces an error by a success at once, with a new entrance', async () => {
    const { page } = await openKit();
    await page.click(part('toast-error'));
    await page.click(part('toast-success'));
    const toast = page.locator(TOAST);
    expect(await toast.count()).toBe(1);
    expect(await toast.getAttribute('data-tone')).toBe('success');
    expect(await toast.getAttribute('role')).toBe('status');
    expect(await toast.locator('.ui-toast-title').textContent()).toBe('Saved.');
  });

  it('shows a detail and clears the notice on dismiss', async () => {
    const { page } = await openKit({ language: 'tr' });
    await page.click(part('toast-detail'));
    expect(await page.locator(`${TOAST} .ui-toast-description`).textContent()).toBe('Daha hızlı arama.');
    const dismiss = page.locator(`${TOAST} .ui-icon-button`);
    expect(await dismiss.getAttribute('aria-label')).toBe('Bildirimi kapat');
    await dismiss.click();
    expect(await page.locator(TOAST).count()).toBe(0);
  });

  it('stands above an open modal dialog', async () => {
    const { page } = await openKit();
    await page.click(part('open-dialog'));
    await page.click(part('notice-in-dialog'));
    const toast = page.locator(TOAST);
    await entranceDone(page);
    const onTop = await toast.evaluate((element) => {
      const rect = element.getBoundingClientRect();
      const hit = document.elementFromPoint(rect.left + rect.width / 2, rect.top + rect.height / 2);
      return hit !== null && element.contains(hit);
    });
    expect(onTop).toBe(true);
    await toast.locator('.ui-icon-button').click();
    expect(await toast.count()).toBe(0);
    expect(await page.locator('dialog.ui-dialog[open]').count()).toBe(1);
  });

  it('stays shown in its own place when the dialog it stood above closes', async () => {
    const { page } = await openKit();
    await page.click(part('open-dialog'));
    await page.click(part('notice-in-dialog'));
    await page.keyboard.press('Escape');
    expect(await page.locator('dialog.ui-dialog[open]').count()).toBe(0);
    const host = page.locator('.dt-toast-layer');
    await page.waitForFunction(() => document.querySelector('.dt-toast-layer')?.closest('dialog') === null);
    expect(await host.evaluate((element) => element.matches(':popover-open'))).toBe(true);
    expect(await page.locator(TOAST).count()).toBe(1);
  });
});

describe.each(LOOKS)('error boundary ($theme, $language)', (look) => {
  const texts = {
    en: ['Could not display the workspace.', 'An unexpected error occurred. Reload the app to try again.', 'Reload'],
    tr: [
      'Çalışma alanı görüntülenemedi.',
      'Arayüz beklenmeyen bir hatayla karşılaştı. Sayfayı yeniden yükleyip tekrar deneyebilirsin.',
      'Yeniden yükle',
    ],
  }[look.language];

  it('replaces a throwing child by the failure screen, whose Reload reloads the page', async () => {
    const { page } = await openKit(look);
    await page.click(part('break'));
    const screen = page.locator('main.dk-boundary');
    expect(await screen.getAttribute('role')).toBe('alert');
    expect(await screen.locator('.dk-boundary-mark svg.zuv-wordmark').getAttribute('aria-label')).toBe('ZUV skills');
    expect(await screen.locator('h1.ui-empty-title').textContent()).toBe(texts[0]);
    expect(await screen.locator('.ui-empty-body').textContent()).toBe(texts[1]);
    const reload = screen.locator('.ui-empty-actions button.ui-button');
    expect(await reload.getAttribute('data-variant')).toBe('primary');
    expect(await reload.textContent()).toBe(texts[2]);

    await page.evaluate(() => Object.assign(window, { beforeReload: true }));
    await Promise.all([page.waitForEvent('load'), reload.click()]);
    await page.waitForSelector('[data-gallery-page="kit"]');
    expect(await page.evaluate(() => 'beforeReload' in window)).toBe(false);
    expect(await page.locator('main.dk-boundary').count()).toBe(0);
  });
});
