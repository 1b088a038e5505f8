// The community tab in Chromium against the fake desktop: the directory with the pinned official
// community, its search and paging; My communities on Invitations with an accepted one; the
// create dialog with a taken address; and the desktop-only notice in the plain preview.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { closePagesAfterEach, openPage, setUpBrowser } from './harness';
import { calls, shoot } from './page-records';
import { desktopShellScript } from './fake-desktop';
import { emptyOverview } from './empty-overview';
import { showCommunitySection } from './community-tray';

setUpBrowser();

const track = closePagesAfterEach();

const USER = { id: 'u-ada-0001', name: 'Ada', email: 'ada@example.test', joined: 1767225600, emailVerified: true, locale: 'en' };
const OFFICIAL = { id: 'c-zuv', slug: 'zuv', name: 'ZUV skills', about: 'News and help from the team.', avatar: null, cover: null, members: 1200 };

const card = (n: number, extra: Record<string, unknown> = {}) => ({
  id: `c-${n}`, slug: `group-${n}`, name: `Group ${n}`, about: n % 2 === 0 ? 'Agents that review code.' : null, avatar: null, cover: null,
  members: n * 3, visibility: n % 3 === 0 ? 'onayli' : 'acik', category: n % 2 === 0 ? 'kod' : null, mark: null, me: null, unread: false, ...extra,
});

const DIRECTORY = `(args) => {
  const card = ${card.toString()};
  if (args.q) return { items: args.q === 'zz' ? [] : [card(7)], next: null };
  if (args.before === null) return { items: [{ ...card(0), id: 'c-zuv', slug: 'zuv', name: 'ZUV skills', mark: 'resmi' }, ...[1, 2, 3, 4, 5].map((n) => card(n))], next: 'p2' };
  return { items: [5, 6].map((n) => card(n)), next: null };
}`;

const MINE = `(args) => {
  const card = ${card.toString()};
  if (args.list === 'davet') return { items: [card(11, { me: { state: 'davet', role: null, muted: false } }), card(12, { me: { state: 'davet', role: null, muted: false } })], next: null };
  if (args.list === 'uye') return { items: [card(13, { me: { state: 'uye', role: 'sahip', muted: false }, unread: true })], next: null };
  return { items: [], next: null };
}`;

async function openCommunity(theme: 'light' | 'dark', desktop = true): Promise<Page> {
  const { page } = track(
    await openPage({
      colorScheme: theme,
      reducedMotion: 'reduce',
      storage: { 'zuv.desktop.language': 'en', 'zuv-theme': theme, 'zuv-preview-preferences': JSON.stringify({ theme }) },
      ...(desktop
        ? {
            initScript: desktopShellScript({
              defaults: {
                site_session: { signedIn: true, user: USER, protected: true },
                site_me: { user: USER, credits: { total: 40 }, plan: null, official: OFFICIAL },
                overview: emptyOverview(theme),
                site_notifications: { unread: 0, dm: 0, communities: 0, items: [] },
                site_people_blocks: { items: [], next: null },
                site_community_membership: { state: 'uye', role: null, muted: false },
                get_item: null,
              },
              responders: {
                site_communities: DIRECTORY,
                site_communities_mine: MINE,
                site_community_media: `() => { throw { kind: 'notFound' }; }`,
                site_community_create: `(args) => { if (args.community.slug === 'taken') throw { kind: 'conflict', code: 'alinmis', field: 'slug' }; return { id: 'c-new', slug: args.community.slug }; }`,
              },
            }),
          }
        : {}),
    }),
  );
  await page.setViewportSize({ width: 1500, height: 980 });
  return page;
}


const listed = (page: Page) => page.locator('.cm-cards .cm-card-name').allTextContents();

describe('the community directory', () => {
  it.each(['light', 'dark'] as const)('pins the official community, pages without repeats and searches (%s)', async (theme) => {
    const page = await openCommunity(theme);
    await showCommunitySection(page, 'Communities');
    await page.locator('.cm-pinned .cm-card').waitFor();
    expect(await page.locator('.cm-pinned').textContent()).toContain('ZUV skills');
    await expect.poll(() => listed(page)).toEqual(['Group 1', 'Group 2', 'Group 3', 'Group 4', 'Group 5']);
    await shoot(page, `community-directory-pinned-${theme}`);
    await page.getByRole('button', { name: 'Show more' }).click();
    await expect.poll(() => listed(page)).toEqual(['Group 1', 'Group 2', 'Group 3', 'Group 4', 'Group 5', 'Group 6']);
    await page.getByRole('searchbox', { name: 'Search communities by name' }).fill('grp');
    await expect.poll(() => listed(page)).toEqual(['Group 7']);
    expect(await page.locator('.cm-pinned').count()).toBe(0);
    expect((await calls(page, 'site_communities')).at(-1)).toEqual({ q: 'grp', category: null, newest: false, before: null });
    await page.getByRole('searchbox', { name: 'Search communities by name' }).press('Escape');
    await page.locator('.cm-pinned .cm-card').waitFor();
    await page.locator('.cm-cards .cm-card').first().click();
    await page.getByRole('button', { name: 'All communities' }).waitFor();
  });
});

describe('My communities', () => {
  it.each(['light', 'dark'] as const)('counts invitations and accepts one (%s)', async (theme) => {
    const page = await openCommunity(theme);
    await showCommunitySection(page, 'My communities');
    await expect.poll(() => page.getByRole('tab', { name: /Invitations/ }).textContent()).toContain('2');
    await page.getByRole('tab', { name: /Invitations/ }).click();
    await page.locator('.cm-row').nth(1).waitFor();
    await shoot(page, `community-mine-invitations-${theme}`);
    await page.locator('.cm-row').first().getByRole('button', { name: 'Accept' }).click();
    await expect.poll(() => page.locator('.cm-row-name').allTextContents()).toEqual(['Group 12']);
    expect(await calls(page, 'site_community_membership')).toEqual([{ id: 'group-11', action: { action: 'join' } }]);
    await expect.poll(() => page.locator('.cm-flash').textContent()).toBe('You joined Group 11.');
  });
});

describe('the create dialog', () => {
  it.each(['light', 'dark'] as const)('proposes the address and shows a taken one under its field (%s)', async (theme) => {
    const page = await openCommunity(theme);
    await showCommunitySection(page, 'Communities');
    await page.getByRole('button', { name: 'Create community' }).first().click();
    const dialog = page.locator('.cm-create');
    await dialog.waitFor();
    await page.keyboard.type('Çok Güzel Ajanlar');
    const address = dialog.locator('input').nth(1);
    expect(await address.inputValue()).toBe('cok-guzel-ajanlar');
    await address.fill('taken');
    await page.keyboard.press('Enter');
    await expect.poll(() => dialog.textContent()).toContain('This address is taken. Try another one.');
    await shoot(page, `community-create-field-error-${theme}`);
    await address.fill('cok-guzel');
    await dialog.getByRole('button', { name: 'Create community' }).click();
    await expect.poll(() => page.locator('.cm-flash').textContent()).toBe('Çok Güzel Ajanlar is ready. You are its founder.');
    expect(await page.locator('.cm-page').getAttribute('data-community')).toBe('cok-guzel');
  });
});

describe('the plain preview', () => {
  it('shows only the desktop notice, naming no systems, and no create button', async () => {
    const page = await openCommunity('light', false);
    const entry = page.getByRole('button', { name: /preview/i });
    if ((await entry.count()) > 0) await entry.first().click();
    await showCommunitySection(page, 'Communities');
    const notice = page.locator('.cm-desktop-only');
    await notice.waitFor();
    expect(await notice.textContent()).toContain('load inside the ZUV skills desktop app, where you can also post, reply, chat and vote.');
    expect(await notice.textContent()).not.toMatch(/Windows|Mac/);
    expect(await page.getByRole('button', { name: 'Create community' }).count()).toBe(0);
  });
});
