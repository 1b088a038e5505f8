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

async function openCommunity(theme: 'light' | 'dark', desktop = true, language: 'en' | 'tr' = 'en'): Promise<Page> {
  const { page } = track(
    await openPage({
      viewport: { width: 1500, height: 980 },
      colorScheme: theme,
      reducedMotion: 'reduce',
      storage: { 'zuv.desktop.language': language, 'zuv-theme': theme, 'zuv-preview-preferences': JSON.stringify({ theme }) },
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
    await page.locator('.cm-back', { hasText: 'All communities' }).waitFor();
  });
});

const FIELDS_BY_LABEL = {
  en: [
    'All fields', '3D and visual design', 'Agents and automation', 'Business and legal', 'Coding', 'Data and research', 'DevOps and cloud',
    'E-commerce', 'Education', 'Email and communication', 'Everyday life', 'Finance and crypto', 'Health and science', 'Marketing and SEO',
    'Other', 'Productivity', 'Security', 'Social media', 'Video and audio', 'Web and UI', 'Writing and documents',
  ],
  tr: [
    'Tüm alanlar', '3D ve görsel', 'Ajan ve otomasyon', 'DevOps ve bulut', 'Diğer', 'E-posta ve iletişim', 'E-ticaret', 'Eğitim',
    'Finans ve kripto', 'Günlük yaşam', 'İş ve hukuk', 'Kodlama', 'Pazarlama ve SEO', 'Sağlık ve bilim', 'Siber güvenlik', 'Site ve arayüz',
    'Sosyal medya', 'Veri ve araştırma', 'Verimlilik', 'Video ve ses', 'Yazı ve belgeler',
  ],
};

describe('the directory\'s field and order', () => {
  it.each([
    ['en', 'Communities', 'Field', 'Coding'],
    ['tr', 'Topluluklar', 'Alan', 'Kodlama'],
  ] as const)('lists the fields by their labels (%s), and a chosen field lists the official community like any other', async (language, section, fieldName, coding) => {
    const page = await openCommunity('light', true, language);
    await showCommunitySection(page, section);
    await page.locator('.cm-pinned .cm-card').waitFor();
    await page.getByRole('combobox', { name: fieldName }).click();
    const options = page.getByRole('option');
    await options.first().waitFor();
    expect(await options.allTextContents()).toEqual(FIELDS_BY_LABEL[language]);
    await page.getByRole('option', { name: coding }).click();
    await expect.poll(async () => (await calls(page, 'site_communities')).at(-1)).toEqual({ q: null, category: 'kod', newest: false, before: null });
    await expect.poll(() => listed(page)).toEqual(['ZUV skills', 'Group 1', 'Group 2', 'Group 3', 'Group 4', 'Group 5']);
    expect(await page.locator('.cm-pinned').count()).toBe(0);
  });

  it('words and orders the fields in the language chosen while the hub is shown, in the directory and the create dialog', async () => {
    const page = await openCommunity('light');
    await showCommunitySection(page, 'Communities');
    await page.locator('.cm-pinned .cm-card').waitFor();
    await page.locator('.dk-chrome [data-utility="language"]').click();
    await expect.poll(() => page.locator('.cm-eyebrow').textContent()).toBe('Topluluklar');
    await page.getByRole('combobox', { name: 'Alan' }).click();
    await page.getByRole('option').first().waitFor();
    expect(await page.getByRole('option').allTextContents()).toEqual(FIELDS_BY_LABEL.tr);
    await page.keyboard.press('Escape');
    await page.getByRole('button', { name: 'Topluluk kur' }).click();
    const dialog = page.locator('dialog.cm-create[open]');
    await dialog.getByRole('combobox').click();
    await dialog.getByRole('option').first().waitFor();
    expect(await dialog.getByRole('option').allTextContents()).toEqual(['Alan yok', ...FIELDS_BY_LABEL.tr.slice(1)]);
  });

  it('keeps "Newest" while a search holds the order, with its note', async () => {
    const page = await openCommunity('light');
    await showCommunitySection(page, 'Communities');
    await page.locator('.cm-pinned .cm-card').waitFor();
    const order = page.getByRole('group', { name: 'Order' });
    await order.getByRole('button', { name: 'Newest' }).click();
    await expect.poll(async () => (await calls(page, 'site_communities')).at(-1)).toEqual({ q: null, category: null, newest: true, before: null });
    expect(await order.getByRole('button', { name: 'Newest' }).getAttribute('aria-pressed')).toBe('true');
    const note = page.locator('.cm-toolbar .cm-note');
    expect(await note.count()).toBe(0);
    const search = page.getByRole('searchbox', { name: 'Search communities by name' });
    await search.fill('grp');
    await expect.poll(() => listed(page)).toEqual(['Group 7']);
    expect((await calls(page, 'site_communities')).at(-1)).toEqual({ q: 'grp', category: null, newest: true, before: null });
    expect(await note.textContent()).toBe('Search results are in name order.');
    expect(await order.getByRole('button', { name: 'Most members' }).isDisabled()).toBe(true);
    expect(await order.getByRole('button', { name: 'Newest' }).isDisabled()).toBe(true);
    await search.press('Escape');
    await expect.poll(() => note.count()).toBe(0);
    expect(await order.getByRole('button', { name: 'Most members' }).isEnabled()).toBe(true);
    await expect.poll(async () => (await calls(page, 'site_communities')).at(-1)).toEqual({ q: null, category: null, newest: true, before: null });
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

describe('the create dialog by keyboard', () => {
  const focused = (page: Page) =>
    page.evaluate(() => {
      const element = document.activeElement as HTMLInputElement | null;
      return element?.type === 'radio' ? `radio ${element.value}` : (element?.getAttribute('role') ?? element?.tagName.toLowerCase() ?? '');
    });

  it('refuses an empty form, then founds a community chosen field by field from the keys alone', async () => {
    const page = await openCommunity('light');
    await showCommunitySection(page, 'Communities');
    await page.getByRole('button', { name: 'Create community' }).first().focus();
    await page.keyboard.press('Enter');
    const dialog = page.locator('dialog.cm-create[open]');
    await dialog.waitFor();
    await expect.poll(() => focused(page)).toBe('input');
    await page.keyboard.press('Enter');
    await expect.poll(() => dialog.locator('.cm-create-form').textContent()).toContain('This field is required.');
    expect(await calls(page, 'site_community_create')).toEqual([]);
    await page.keyboard.type('Ajan Atölyesi');
    await page.keyboard.press('Tab');
    expect(await page.evaluate(() => (document.activeElement as HTMLInputElement).value)).toBe('ajan-atolyesi');
    await page.keyboard.press('Tab');
    await expect.poll(() => focused(page)).toBe('textarea');
    await page.keyboard.type('Notes on agents.');
    await page.keyboard.press('Tab');
    await expect.poll(() => focused(page)).toBe('combobox');
    await page.keyboard.press('Enter');
    // The open list takes the focus on "No field"; the fourth field below it is "Coding".
    await expect.poll(() => page.evaluate(() => document.activeElement?.textContent)).toBe('No field');
    for (const next of ['3D and visual design', 'Agents and automation', 'Business and legal', 'Coding']) {
      await page.keyboard.press('ArrowDown');
      await expect.poll(() => page.evaluate(() => document.activeElement?.textContent)).toBe(next);
    }
    await page.keyboard.press('Enter');
    await expect.poll(() => dialog.getByRole('combobox').textContent()).toBe('Coding');
    await expect.poll(() => focused(page)).toBe('combobox');
    await page.keyboard.press('Tab');
    await expect.poll(() => focused(page)).toBe('radio acik');
    await page.keyboard.press('ArrowDown');
    await expect.poll(() => focused(page)).toBe('radio onayli');
    await page.keyboard.press('Enter');
    await expect.poll(() => calls(page, 'site_community_create')).toEqual([
      { community: { name: 'Ajan Atölyesi', slug: 'ajan-atolyesi', about: 'Notes on agents.', category: 'kod', visibility: 'onayli' } },
    ]);
    await expect.poll(() => page.locator('.cm-flash').textContent()).toBe('Ajan Atölyesi is ready. You are its founder.');
    expect(await dialog.count()).toBe(0);
  });

  it('closes on Escape and gives the focus back to its button', async () => {
    const page = await openCommunity('dark');
    await showCommunitySection(page, 'My communities');
    const button = page.getByRole('button', { name: 'Create community' }).first();
    await button.focus();
    await page.keyboard.press('Space');
    const dialog = page.locator('dialog.cm-create[open]');
    await dialog.waitFor();
    await page.keyboard.type('Half');
    await page.keyboard.press('Escape');
    await dialog.waitFor({ state: 'detached' });
    await expect.poll(() => button.evaluate((element) => element === document.activeElement)).toBe(true);
    expect(await calls(page, 'site_community_create')).toEqual([]);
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
