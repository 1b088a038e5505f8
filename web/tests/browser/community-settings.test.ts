// The Settings, Insights and Log sections of the Manage tab in Chromium against the fake
// desktop: edit and save, a site field error under its field, a cover prepared and uploaded
// through the file input, the avatar removed, insights for 7/30/90 days with masked counts, and
// the log with older entries; both themes and Turkish.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { closePagesAfterEach, setUpBrowser } from './harness';
import { calls, shoot } from './page-records';
import { openSignedInCommunities } from './signed-in-communities';

setUpBrowser();

const track = closePagesAfterEach();

const SETTINGS_USER = { id: 'u-ada-0001', name: 'Ada', email: 'ada@example.test', joined: 1767225600, emailVerified: true, locale: 'en' };

/** One community the user owns, with its edits, pictures, insights and log kept in the page. */
const SETTINGS_SITE_SCRIPT = `(() => {
  const owner = { id: 'u-ada-0001', name: 'Ada', handle: 'ada', mate: null, avatar: null, staff: false };
  const community = { id: 'c-takim', slug: 'takim-grup', name: 'Team group', about: 'We build agents.', rules: null, avatar: 'media/c-takim/avatar.webp', cover: null,
    category: 'kod', agents: ['claude', 'omp'], members: 4, createdAt: Date.UTC(2026, 2, 4), mark: null, slow: 0, visibility: 'onayli', publisher: false,
    tabs: ['konular', 'uyeler', 'hakkinda', 'yonetim'], owner, me: { state: 'uye', role: 'sahip', muted: false },
    can: { post: true, chat: true, manage: true, join: false, request: false, owner: true, perms: 127 } };
  const day = (n, views) => ({ day: '2026-12-' + String(n).padStart(2, '0'), views, visitors: views < 0 ? -1 : Math.floor(views / 2), joins: n % 3 === 0 ? 1 : 0, leaves: 0, requests: 0, topics: 0, replies: 1, votes: 0, messages: 2 });
  const insights = (days) => {
    const list = Array.from({ length: days === 90 ? 12 : days === 30 ? 10 : 7 }, (_, i) => day(i + 1, i % 4 === 1 ? -3 : 6 + i * 2));
    return { days: list, totals: { views: days === 7 ? -2 : 120, visitors: 60, joins: 3, leaves: 5, requests: 1, topics: 2, replies: 9, votes: 4, messages: 20 },
      previous: { views: 96, visitors: 60, joins: 1, leaves: 1, requests: 0, topics: 1, replies: 4, votes: 1, messages: 10, days: [] },
      tabs: { konular: 30, sohbet: 12, xyz: 5 }, sources: { dizin: -1, arama: 3, kesfet: 0 }, clicks: {},
      heat: [[0,0,0,0,0,0,0,0,0,4], [], [], [], [0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,7]],
      topTopics: [{ id: 't1', title: '<b>Prompt</b> tips', replies: 9, votes: 4, solved: true, at: null }],
      topMembers: [{ id: 'u-cem', name: 'Cem', handle: 'cem', mate: null, avatar: null, staff: false, topics: 1, replies: 5, messages: 12 }],
      members: 4, since: 290 };
  };
  const at = (daysAgo, hour) => { const d = new Date(); d.setDate(d.getDate() - daysAgo); d.setHours(hour, 5, 0, 0); return d.getTime(); };
  const cem = { id: 'u-cem', name: 'Cem', handle: 'cem', staff: false };
  const audit = [
    { id: 30, actor: owner, action: 'duzen', target: null, targetUser: null, detail: null, at: at(0, 9) },
    { id: 29, actor: owner, action: 'rol', target: null, targetUser: cem, detail: 'yonetici', at: at(1, 18) },
    { id: 28, actor: null, action: 'mesaj-sil', target: null, targetUser: null, detail: null, at: at(1, 8) },
  ];
  const older = [
    { id: 28, actor: null, action: 'mesaj-sil', target: null, targetUser: null, detail: null, at: at(1, 8) },
    { id: 27, actor: owner, action: 'yasakla', target: null, targetUser: { id: 'u-x', name: '<i>Eve</i>', handle: null, staff: false }, detail: null, at: at(5, 12) },
  ];
  window.__settingsSite = { community, insights, audit, older, failName: false };
})();`;

const SETTINGS_RESPONDERS = {
  site_communities: `() => { const c = window.__settingsSite.community; return { items: [{ id: c.id, slug: c.slug, name: c.name, about: null, avatar: null, cover: null, members: c.members, visibility: c.visibility, category: null, mark: null, me: c.me, unread: false }], next: null }; }`,
  site_community: `() => JSON.parse(JSON.stringify(window.__settingsSite.community))`,
  site_community_media: `() => { throw { kind: 'notFound' }; }`,
  site_manage_page: `() => ({ transfer: null })`,
  site_manage_edit: `(args) => {
    const site = window.__settingsSite;
    if (args.edit.name === 'Admin') throw { kind: 'validation', code: 'ayrilmis', field: 'name' };
    Object.assign(site.community, args.edit);
    return null;
  }`,
  site_manage_media_upload: `(args) => { window.__settingsSite.community[args.kind] = 'media/c-takim/' + args.kind + '-2.webp'; return window.__settingsSite.community[args.kind]; }`,
  site_manage_media_remove: `(args) => { window.__settingsSite.community[args.kind] = null; return null; }`,
  site_manage_insights: `(args) => window.__settingsSite.insights(args.days)`,
  site_manage_audit: `(args) => args.before === null ? { items: window.__settingsSite.audit, next: 'p2' } : { items: window.__settingsSite.older, next: null }`,
};

async function openSettingsHub(theme: 'light' | 'dark', language: 'en' | 'tr' = 'en'): Promise<Page> {
  const page = await openSignedInCommunities(track, { theme, language, user: SETTINGS_USER, siteScript: SETTINGS_SITE_SCRIPT, responders: SETTINGS_RESPONDERS });
  await page.locator('.cm-cards .cm-card', { hasText: 'Team group' }).click();
  await page.locator('.cm-page-title', { hasText: 'Team group' }).waitFor();
  await page.getByRole('tab', { name: language === 'en' ? 'Manage' : 'Yönet' }).click();
  await page.locator('.mg-frame').waitFor();
  return page;
}

/** A PNG of the given size drawn in the page, as the bytes a file input would hand over. */
async function pngOf(page: Page, width: number, height: number): Promise<Buffer> {
  const base64 = await page.evaluate(
    ([w, h]) => {
      const canvas = document.createElement('canvas');
      canvas.width = w;
      canvas.height = h;
      const context = canvas.getContext('2d');
      if (context) {
        const gradient = context.createLinearGradient(0, 0, w, h);
        gradient.addColorStop(0, '#3a6ea5');
        gradient.addColorStop(1, '#f2b134');
        context.fillStyle = gradient;
        context.fillRect(0, 0, w, h);
      }
      return canvas.toDataURL('image/png').split(',')[1] ?? '';
    },
    [width, height] as const,
  );
  return Buffer.from(base64, 'base64');
}

describe('the Settings section', () => {
  it.each(['light', 'dark'] as const)('edits, shows a site field error, uploads a cover and removes the avatar (%s)', async (theme) => {
    const page = await openSettingsHub(theme);
    const settings = page.getByRole('region', { name: 'Settings' });
    const save = settings.getByRole('button', { name: 'Save changes' });
    await save.waitFor();
    expect(await save.isDisabled()).toBe(true);
    // The record holds "omp", which the agents table does not know: it shows as itself and does not block a save.
    expect(await settings.locator('.mg-edit-chip').allTextContents()).toEqual(['Claude Code', 'omp']);
    await settings.getByLabel('About').fill('  We build agents, together. ');
    await save.click();
    await settings.getByText('Changes saved.').waitFor();
    expect(await calls(page, 'site_manage_edit')).toEqual([{ id: 'c-takim', edit: { about: 'We build agents, together.' } }]);
    await shoot(page, `manage-settings-${theme}`);

    // A name the site refuses shows its text under the name field.
    await settings.getByLabel('Name').fill('Admin');
    await save.click();
    const nameField = settings.locator('.ui-form-field', { has: page.getByLabel('Name') });
    await nameField.getByRole('alert').waitFor();
    expect((await calls(page, 'site_manage_edit')).at(-1)).toEqual({ id: 'c-takim', edit: { name: 'Admin' } });
    await settings.getByRole('button', { name: 'Undo changes' }).click();
    expect(await settings.getByLabel('Name').inputValue()).toBe('Team group');

    // A cover made ready from a wide PNG and uploaded; the avatar removed.
    const cover = settings.locator('.mg-picture[data-kind="cover"]');
    await cover.locator('input[type=file]').setInputFiles({ name: 'wide.png', mimeType: 'image/png', buffer: await pngOf(page, 4000, 1000) });
    await cover.getByText('Saved.').waitFor();
    const [upload] = (await calls(page, 'site_manage_media_upload')) as { id: string; kind: string; dataUrl: string }[];
    expect(upload?.kind).toBe('cover');
    expect(upload?.dataUrl).toMatch(/^data:image\/(webp|jpeg);base64,/);
    const size = await page.evaluate(async (url) => {
      const bitmap = await createImageBitmap(await (await fetch(url)).blob());
      return [bitmap.width, bitmap.height];
    }, upload?.dataUrl ?? '');
    expect(size).toEqual([1500, 500]);
    await cover.getByRole('button', { name: 'Replace cover' }).waitFor();
    const avatar = settings.locator('.mg-picture[data-kind="avatar"]');
    await avatar.getByRole('button', { name: 'Remove' }).click();
    await avatar.getByText('Picture removed.').waitFor();
    expect(await calls(page, 'site_manage_media_remove')).toEqual([{ id: 'c-takim', kind: 'avatar' }]);
    await avatar.getByRole('button', { name: 'Choose picture' }).waitFor();

    // A GIF is refused before anything is read.
    await avatar.locator('input[type=file]').setInputFiles({ name: 'moving.gif', mimeType: 'image/gif', buffer: Buffer.from('GIF89a') });
    await avatar.getByText('Choose a WebP, JPEG or PNG file.').waitFor();
    expect(await calls(page, 'site_manage_media_upload')).toHaveLength(1);

    // Deleting asks for the typed name.
    await settings.getByRole('button', { name: 'Delete community…' }).click();
    const dialog = page.getByRole('dialog', { name: 'Delete Team group?' });
    await dialog.getByText('4 memberships, every invitation and request end.').waitFor();
    expect(await dialog.getByRole('button', { name: 'Delete for good' }).isDisabled()).toBe(true);
    await dialog.getByRole('button', { name: 'Cancel' }).click();
  });

  it('edits from the header’s Manage menu in a dialog that closes after the save', async () => {
    const page = await openSettingsHub('light');
    await page.locator('.cm-page').getByRole('button', { name: 'Manage' }).first().click();
    expect(await page.getByRole('menu').getByRole('menuitem').allTextContents()).toEqual(['Edit community', 'Invite someone', 'Open management']);
    await page.getByRole('menuitem', { name: 'Edit community' }).click();
    const dialog = page.getByRole('dialog', { name: 'Edit Team group' });
    await dialog.getByLabel('Rules (optional)').fill('Be kind.');
    await dialog.getByRole('button', { name: 'Save changes' }).click();
    await expect.poll(() => dialog.count()).toBe(0);
    expect(await calls(page, 'site_manage_edit')).toEqual([{ id: 'c-takim', edit: { rules: 'Be kind.' } }]);
  });

  it('speaks Turkish', async () => {
    const page = await openSettingsHub('light', 'tr');
    const settings = page.getByRole('region', { name: 'Ayarlar' });
    await settings.getByRole('button', { name: 'Değişiklikleri kaydet' }).waitFor();
    await settings.getByText('Ajanlar, en fazla 6').waitFor();
    await settings.getByRole('button', { name: 'Topluluğu sil…' }).waitFor();
  });
});

describe('the Insights section', () => {
  it.each(['light', 'dark'] as const)('reads 30, 7 and 90 days with masked counts (%s)', async (theme) => {
    const page = await openSettingsHub(theme);
    await page.getByRole('group', { name: 'Management sections' }).getByRole('button', { name: 'Insights' }).click();
    const insights = page.getByRole('region', { name: 'Insights' });
    const views = insights.locator('.mg-tile[data-tile="views"]');
    await expect.poll(() => views.textContent()).toBe('Views120+25% vs the previous 30 days');
    expect(await insights.locator('.mg-tile[data-tile="net"] .mg-tile-value').textContent()).toBe('-2');
    expect(await insights.locator('.mg-chart-column').count()).toBe(10);
    expect(await insights.locator('.mg-chart-column[data-masked]').first().getAttribute('aria-label')).toBe('Dec 2: Fewer than 5');
    expect(await insights.locator('[data-list="sources"] .mg-ranked-row').allTextContents()).toEqual(['Search3', 'Community directory<5']);
    expect(await insights.locator('.mg-hours li').allTextContents()).toEqual(['Friday 18:00', 'Monday 09:00']);
    await insights.getByText('<b>Prompt</b> tips').waitFor();
    await shoot(page, `manage-insights-${theme}`);

    await insights.getByRole('button', { name: '7 days' }).click();
    await expect.poll(() => views.textContent()).toBe('ViewsFewer than 5');
    await insights.getByRole('button', { name: '90 days' }).click();
    await expect.poll(() => insights.locator('.mg-chart-column').count()).toBe(12);
    await insights.getByRole('button', { name: 'Show as table' }).click();
    expect(await insights.locator('.mg-table tbody tr').first().textContent()).toBe('Dec 163002');
    expect((await calls(page, 'site_manage_insights')).map((args) => (args as { days: number }).days)).toEqual([30, 7, 90]);
  });
});

describe('the Log section', () => {
  it.each(['light', 'dark'] as const)('groups by day, filters by kind and shows older entries once (%s)', async (theme) => {
    const page = await openSettingsHub(theme);
    await page.getByRole('group', { name: 'Management sections' }).getByRole('button', { name: 'Log' }).click();
    const log = page.getByRole('region', { name: 'Log' });
    await log.locator('.mg-log-text').first().waitFor();
    expect(await log.locator('.mg-log-day-head').allTextContents()).toEqual(['Today', 'Yesterday']);
    expect(await log.locator('.mg-log-text').allTextContents()).toEqual(['Ada edited the community details', 'Ada made a moderator: Cem', 'Deleted account deleted a chat message']);
    await log.getByRole('button', { name: 'Show older entries' }).click();
    await expect.poll(() => log.locator('.mg-log-text').count()).toBe(4);
    expect(await log.locator('.mg-log-text').last().textContent()).toBe('Ada banned: <i>Eve</i>');
    expect(await log.locator('.mg-log-row[data-action="yasakla"] .mg-log-kind').getAttribute('data-tone')).toBe('danger');
    expect(await log.getByRole('button', { name: 'Show older entries' }).count()).toBe(0);
    expect(await calls(page, 'site_manage_audit')).toEqual([
      { id: 'c-takim', before: null },
      { id: 'c-takim', before: 'p2' },
    ]);
    await shoot(page, `manage-log-${theme}`);
    const kinds = log.getByRole('group', { name: 'Kind of action' });
    await kinds.getByRole('button', { name: 'Chat' }).click();
    expect(await log.locator('.mg-log-text').allTextContents()).toEqual(['Deleted account deleted a chat message']);
    await kinds.getByRole('button', { name: 'Topics' }).click();
    await log.getByText('No entries of this kind').waitFor();
  });
});
