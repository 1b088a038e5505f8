// The dashboard in Chromium against the fake desktop: the account card with the site's figures,
// "Verify email" opening the dialog's verify step, favourites by their names, installs and
// history with the agents' names and the changes' words, in both languages, and the way to the
// community; in the local preview a sign-in card. Site texts stay text.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { closePagesAfterEach, openPage, setUpBrowser } from './harness';
import { calls, shoot } from './page-records';
import { desktopShellScript } from './fake-desktop';

setUpBrowser();

const track = closePagesAfterEach();

const USER = { id: 'u1', name: '<b>Ada</b>', email: 'ada@example.test', joined: 1767225600, emailVerified: false, locale: 'en' };
const VERIFIED = { ...USER, emailVerified: true };
const NOTES_ID = 'skill:acme/tools:notes/SKILL.md';
const NOTES = { id: NOTES_ID, name: 'Release notes', description: 'Notes.', type: 'skill', author: 'acme', repo: 'acme/tools', source: '', tags: [], install: null, featured: false, license: null, category: '' };
// The catalogue knows the release notes; the other unknown id it does not.
const ANSWER_ITEM = `(args) => (args.id === ${JSON.stringify(NOTES_ID)} ? ${JSON.stringify(NOTES)} : null)`;
const overviewFor = (theme: string) => ({
  total: 0, skills: 0, mcp: 0, installable: 0, generatedAt: '', source: 'test',
  agents: [{ id: 'claude', name: 'Claude Code', command: 'claude', detected: true, evidence: '', skillCount: 0, root: '', skills: '', config: '', binary: null }],
  installed: [
    { id: 'i1', itemId: 'skill-one', agentId: 'claude', name: 'Skill One', type: 'skill', at: '2026-01-01T00:00:00Z', path: '/x' },
    { id: 'i2', itemId: 'skill-two', agentId: 'codex', name: 'Skill Two', type: 'skill', at: '2026-01-02T00:00:00Z', path: '/y' },
  ],
  history: [
    { id: 'h2', name: 'Skill One', agentId: 'claude', action: 'disable', at: '2026-01-03T00:00:00Z' },
    { id: 'h1', name: 'Skill Two', agentId: 'codex', action: 'install', at: '2026-01-02T00:00:00Z' },
  ],
  favorites: ['zuv-pick:gsap', NOTES_ID, 'skill:gone/tools:x/SKILL.md'], preferences: { theme, layout: 'grid', target: '' }, featured: [], authors: [], categories: [], tags: [],
});

async function openDashboard(theme: 'light' | 'dark', desktop = true, language: 'en' | 'tr' = 'en'): Promise<Page> {
  const { page } = track(await openPage({
    viewport: { width: 1500, height: 980 },
    colorScheme: theme,
    reducedMotion: 'reduce',
    storage: { 'zuv.desktop.language': language, 'zuv-theme': theme, 'zuv-preview-preferences': JSON.stringify({ theme }) },
    initScript: desktop
      ? desktopShellScript({
          defaults: {
            site_session: { signedIn: true, user: USER, protected: true },
            site_me: { user: USER, credits: { total: 40 }, plan: { name: 'Maker' } },
            overview: overviewFor(theme),
            toggle_favorite: [NOTES_ID, 'skill:gone/tools:x/SKILL.md'],
            site_my_topics: [],
            site_my_comments: [],
          },
          responders: { get_item: ANSWER_ITEM },
          plans: { site_verify_email: [{ value: { user: VERIFIED } }] },
        })
      : undefined,
  }));
  if (!desktop) {
    await page.getByRole('button', { name: 'Open the local preview' }).click();
  }
  await page.locator('.dk-account-trigger').click();
  await page.getByRole('menuitem', { name: language === 'tr' ? 'Panel' : 'Dashboard' }).click();
  await page.locator('.ac-dashboard').waitFor();
  return page;
}

describe('the dashboard', () => {
  it.each(['light', 'dark'] as const)('shows the account and the overview, and unfavourites (%s)', async (theme) => {
    const page = await openDashboard(theme);
    const favorites = page.locator('#account-section-panel-favorites .ac-list-open');
    await expect.poll(() => favorites.allTextContents()).toEqual(['gsap', 'Release notes', 'skill:gone/tools:x/SKILL.md']);
    // The pick's name is the page's own; the other two were asked of the catalogue once each.
    const asked = (await calls(page, 'get_item')).map((args) => (args as { id: string }).id);
    expect([NOTES_ID, 'skill:gone/tools:x/SKILL.md', 'zuv-pick:gsap'].map((id) => asked.filter((each) => each === id).length)).toEqual([1, 1, 0]);
    expect(await page.getByRole('tablist', { name: 'Account sections' }).getByRole('tab', { selected: true }).textContent()).toBe('Favourite skills');
    const card = page.locator('.ac-account-card');
    await expect.poll(() => card.locator('dd').allTextContents()).toEqual(['40', 'Maker']);
    expect(await card.locator('.ac-account-name').textContent()).toBe('<b>Ada</b>');
    expect(await card.locator('b').count()).toBe(0);
    expect(await card.locator('.ac-account-state').textContent()).toBe('Email not verified');
    expect(await page.locator('[aria-label="Latest installs"] .ac-list-open').allTextContents()).toEqual(['Skill Two', 'Skill One']);
    expect(await page.locator('[aria-label="Latest installs"] .ac-list-meta').allTextContents()).toEqual(['Codex', 'Claude Code']);
    expect(await page.locator('[aria-label="History"] .ac-list-meta').allTextContents()).toEqual(['Turned off · Claude Code', 'Installed · Codex']);
    await shoot(page, `dashboard-${theme}`);
    await page.getByRole('button', { name: 'Remove gsap from favorites' }).click();
    await expect.poll(() => favorites.allTextContents()).toEqual(['Release notes', 'skill:gone/tools:x/SKILL.md']);
    expect(await calls(page, 'toggle_favorite')).toEqual([{ id: 'zuv-pick:gsap' }]);
    await page.getByRole('button', { name: 'Start a discussion' }).click();
    await expect.poll(() => page.locator('.ac-dashboard').isVisible()).toBe(false);
  });

  it.each(['dark', 'light'] as const)('speaks Turkish: the changes, the agents and the favourites (%s)', async (theme) => {
    const page = await openDashboard(theme, true, 'tr');
    await expect.poll(() => page.locator('#account-section-panel-favorites .ac-list-open').allTextContents()).toEqual(['gsap', 'Release notes', 'skill:gone/tools:x/SKILL.md']);
    expect(await page.locator('[aria-label="Geçmiş"] .ac-list-meta').allTextContents()).toEqual(['Kapatıldı · Claude Code', 'Kuruldu · Codex']);
    expect(await page.getByRole('button', { name: 'gsap favorilerden çıkar' }).count()).toBe(1);
    await shoot(page, `dashboard-tr-${theme}`);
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
