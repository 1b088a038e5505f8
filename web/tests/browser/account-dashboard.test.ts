// The dashboard in Chromium against the fake desktop: the account card with the site's figures,
// "Verify email" opening the dialog's verify step, favourites, installs, history and the way
// to the community; in the local preview a sign-in card. Site texts stay text.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { closePagesAfterEach, openPage, setUpBrowser } from './harness';
import { calls, shoot } from './page-records';
import { desktopShellScript } from './fake-desktop';

setUpBrowser();

const track = closePagesAfterEach();

const USER = { id: 'u1', name: '<b>Ada</b>', email: 'ada@example.test', joined: 1767225600, emailVerified: false, locale: 'en' };
const VERIFIED = { ...USER, emailVerified: true };
const overviewFor = (theme: string) => ({
  total: 0, skills: 0, mcp: 0, installable: 0, generatedAt: '', source: 'test', agents: [],
  installed: [
    { id: 'i1', itemId: 'skill-one', agentId: 'claude', name: 'Skill One', type: 'skill', at: '2026-01-01T00:00:00Z', path: '/x' },
    { id: 'i2', itemId: 'skill-two', agentId: 'codex', name: 'Skill Two', type: 'skill', at: '2026-01-02T00:00:00Z', path: '/y' },
  ],
  history: [{ id: 'h1', name: 'Skill Two', agentId: 'codex', action: 'install', at: '2026-01-02T00:00:00Z' }],
  favorites: ['fav-a', 'fav-b'], preferences: { theme, layout: 'grid', target: '' }, featured: [], authors: [], categories: [], tags: [],
});

async function openDashboard(theme: 'light' | 'dark', desktop = true): Promise<Page> {
  const { page } = track(await openPage({
    colorScheme: theme,
    reducedMotion: 'reduce',
    storage: { 'zuv.desktop.language': 'en', 'zuv-theme': theme, 'zuv-preview-preferences': JSON.stringify({ theme }) },
    initScript: desktop
      ? desktopShellScript({
          defaults: {
            site_session: { signedIn: true, user: USER, protected: true },
            site_me: { user: USER, credits: { total: 40 }, plan: { name: 'Maker' } },
            overview: overviewFor(theme),
            toggle_favorite: ['fav-b'],
          },
          plans: { site_verify_email: [{ value: { user: VERIFIED } }] },
        })
      : undefined,
  }));
  await page.setViewportSize({ width: 1500, height: 980 });
  if (!desktop) {
    await page.getByRole('button', { name: 'Open the local preview' }).click();
  }
  await page.locator('.dk-account-trigger').click();
  await page.getByRole('menuitem', { name: 'Dashboard' }).click();
  await page.locator('.ac-dashboard').waitFor();
  return page;
}

describe('the dashboard', () => {
  it.each(['light', 'dark'] as const)('shows the account and the overview, and unfavourites (%s)', async (theme) => {
    const page = await openDashboard(theme);
    const card = page.locator('.ac-account-card');
    await expect.poll(() => card.locator('dd').allTextContents()).toEqual(['40', 'Maker']);
    expect(await card.locator('.ac-account-name').textContent()).toBe('<b>Ada</b>');
    expect(await card.locator('b').count()).toBe(0);
    expect(await card.locator('.ac-account-state').textContent()).toBe('Email not verified');
    expect(await page.locator('[aria-label="Latest installs"] .ac-list-open').allTextContents()).toEqual(['Skill Two', 'Skill One']);
    expect(await page.locator('[aria-label="History"] .ac-list-meta').allTextContents()).toEqual(['install · codex']);
    await shoot(page, `dashboard-${theme}`);
    await page.getByRole('button', { name: 'Remove fav-a from favourites' }).click();
    await expect.poll(() => page.locator('[aria-label="Favourites"] .ac-list-open').allTextContents()).toEqual(['fav-b']);
    expect(await calls(page, 'toggle_favorite')).toEqual([{ id: 'fav-a' }]);
    await page.getByRole('button', { name: 'Start a discussion' }).click();
    await expect.poll(() => page.locator('.ac-dashboard').isVisible()).toBe(false);
  });

  it.each(['light', 'dark'] as const)('opens the dialog on its verify step and confirms the e-mail (%s)', async (theme) => {
    const page = await openDashboard(theme);
    await page.getByRole('button', { name: 'Verify email' }).click();
    const dialog = page.locator('dialog[open]');
    await dialog.locator('.ac-form[data-step=verify]').waitFor();
    expect(await dialog.textContent()).toContain('Confirm your email to use every part of your account.');
    await shoot(page, `dialog-${theme}`);
    await dialog.getByLabel('Link from the email').fill('ab'.repeat(32));
    await dialog.getByLabel('Link from the email').press('Enter');
    await expect.poll(() => page.locator('dialog[open]').count()).toBe(0);
    await expect.poll(() => page.locator('.ac-account-state').textContent()).toBe('Email verified');
  });

  it('offers signing in in the local preview, and the dialog says it needs the program', async () => {
    const page = await openDashboard('light', false);
    await page.locator('.ac-signin-card').getByRole('button', { name: 'Sign in' }).click();
    const dialog = page.locator('dialog[open]');
    await dialog.getByRole('button', { name: 'Continue with GitHub' }).click();
    await expect.poll(() => dialog.locator('.ac-banner').textContent()).toBe('Available in the desktop app.');
  });
});
