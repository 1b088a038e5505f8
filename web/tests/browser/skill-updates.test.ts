// Skill updates in Chromium against the fake desktop: the tool dialog's "Latest update" fact
// with "New", the tool page's Updates card with the earlier updates, the installed table's
// marker (one fetch for the three), the community Updates tab with its chips and marks, and the
// developer portal's Updates section announcing a version the form and then the site refuse,
// then one it takes. Both languages and both themes, with screenshots at 1500 × 980.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { closePagesAfterEach, openGallery, openPage, setUpBrowser } from './harness';
import { calls, shoot } from './page-records';
import { desktopShellScript } from './fake-desktop';
import { emptyOverview } from './empty-overview';

setUpBrowser();
const track = closePagesAfterEach();

type Language = 'en' | 'tr';
type Theme = 'light' | 'dark';
const pick = (language: Language, en: string, tr: string) => (language === 'tr' ? tr : en);
const COMBINATIONS: readonly [Language, Theme][] = [
  ['en', 'light'],
  ['tr', 'dark'],
];

const ADA = { id: 'u1', name: 'Ada', email: 'ada@example.test', joined: 1767225600, emailVerified: true, locale: 'en' };
const AGENT = { id: 'claude', name: 'Claude Code', command: 'claude', detected: true, evidence: '', skillCount: 0, root: '/home/ada/.claude', skills: '/home/ada/.claude/skills', config: '/home/ada/.claude.json', binary: null };
const WEATHER = { id: 'zuv-live:weather', name: 'Weather', description: 'Forecasts for any city.', type: 'skill', author: 'alice', repo: 'alice/weather', source: 'https://github.com/alice/weather', tags: [], install: null, featured: false, license: null, category: '', stars: 120 };
const MAPS = { ...WEATHER, id: 'zuv-live:maps', name: 'Maps', type: 'mcp', repo: 'alice/maps' };
const SECONDS = (iso: string) => Date.parse(iso) / 1000;

const update = (fields: Record<string, unknown>) => ({
  skill: 'k:weather', title: 'Weather', version: '1.0', at: null, note: null, auto: false, measure: null, measuredAt: null, before: null, after: null, post: null, ...fields,
});
// Newest first, as the site answers; the latest's post is the automatic text, the earlier one says more.
const WEATHER_UPDATES = [
  update({ version: '2.1.0', at: SECONDS('2026-12-10T09:00:00Z'), note: 'Reads hourly forecasts.', measure: 'measured', before: 71, after: 74.36,
    post: { id: 'p2', body: 'Weather 2.1.0 güncellendi. Reads hourly forecasts.' } }),
  update({ version: '2.0.0', at: SECONDS('2026-11-20T09:00:00Z'), note: 'New city search.', measure: 'stale', before: 70, after: 71, auto: true,
    post: { id: 'p1', body: 'We rewrote the city search from scratch.' } }),
];
// Installed before the latest update: a time without a zone is UTC.
const INSTALLS = [
  { id: 'r1', itemId: 'zuv-live:weather', agentId: 'claude', name: 'Weather', type: 'skill', at: '2026-12-01T10:00:00', path: '/home/ada/.claude/skills/weather', createdMap: false, disabled: false },
  { id: 'r2', itemId: 'zuv-live:maps', agentId: 'claude', name: 'Maps', type: 'mcp', at: '2026-11-01T10:00:00Z', path: '/home/ada/.claude.json', createdMap: false, disabled: false },
];
const page1 = (items: unknown[]) => ({ items, total: items.length, page: 0, pageSize: 6, origin: 'live', hasMore: false, totalCapped: false });

async function openDesktop(language: Language, theme: Theme, defaults: Record<string, unknown>, responders: Record<string, string>): Promise<Page> {
  const { page } = track(
    await openPage({
      viewport: { width: 1500, height: 980 },
      colorScheme: theme,
      reducedMotion: 'reduce',
      storage: { 'zuv.desktop.language': language, 'zuv-theme': theme, 'zuv-preview-preferences': JSON.stringify({ theme }) },
      initScript: desktopShellScript({
        defaults: {
          site_session: { signedIn: true, user: ADA, protected: true },
          site_me: { user: ADA, credits: { total: 40 }, plan: null, official: null },
          site_notifications: { unread: 0, dm: 0, communities: 0, items: [] },
          site_people_blocks: { items: [], next: null },
          site_communities_mine: { items: [], next: null },
          site_community_official: null,
          get_item: null,
          ...defaults,
        },
        responders,
      }),
    }),
  );
  await page.locator('.dk-view:not([hidden])').waitFor();
  return page;
}

describe('skill updates of an installed skill', () => {
  it.each(COMBINATIONS)('show in the tool dialog, on the tool page and in the installed table (%s, %s)', async (language, theme) => {
    const overview = { ...emptyOverview(theme), agents: [AGENT], installed: INSTALLS, preferences: { theme, layout: 'grid', target: 'claude' } };
    const page = await openDesktop(
      language,
      theme,
      { overview, query_catalog: page1([WEATHER, MAPS]) },
      {
        site_skill_updates: `(args) => (args.skill === 'k:weather' ? ${JSON.stringify(WEATHER_UPDATES)} : [${JSON.stringify(update({ skill: 'k:maps', version: '9', at: SECONDS('2026-12-15T00:00:00Z') }))}])`,
        resolve_catalog_item: `() => { throw { kind: 'offline' }; }`,
      },
    );
    await page.locator('.dk-search').click();
    await page.locator('.cp-dialog .cp-row', { hasText: 'Weather' }).click();
    const dialog = page.locator('dialog.dt-dialog[open]');
    const fact = dialog.locator('[data-fact="latest-update"]');
    await fact.waitFor();
    expect(await fact.locator('dt').textContent()).toBe(pick(language, 'Latest update', 'Son güncelleme'));
    expect(await fact.locator('dd').textContent()).toBe(pick(language, 'New2.1.0 · Dec 10, 2026', 'Yeni2.1.0 · 10 Ara 2026'));
    expect(await fact.locator('dd').getAttribute('title')).toBe('Reads hourly forecasts.');

    await dialog.locator('.dt-full').click();
    const card = page.locator('.sv-aside [data-card="updates"]');
    await card.waitFor();
    // The card comes right after the About card.
    expect(await page.locator('.sv-aside > .sv-card').evaluateAll((cards) => cards.map((each) => each.getAttribute('data-card')))).toEqual([
      'about',
      'updates',
      'before-installing',
    ]);
    expect(await card.locator('.up-fresh').textContent()).toBe(
      pick(language, 'New since your installYou installed it on Dec 1, 2026.', 'Kurulumundan sonra1 Ara 2026 tarihinde kurdun.'),
    );
    const latest = card.getByRole('list', { name: pick(language, 'Latest update', 'Son güncelleme') });
    expect(await latest.locator('.up-version').textContent()).toBe('2.1.0');
    expect(await latest.locator('.up-score').getAttribute('aria-label')).toBe(pick(language, 'Score 71 to 74.36', 'Puan 71 → 74.36'));
    expect(await latest.locator('.up-score').textContent()).toBe('71 → 74.36 (+3.4)');
    // The post repeats the automatic text: no announcement.
    expect(await latest.locator('.up-post').count()).toBe(0);
    const earlier = card.locator('details.up-earlier');
    const earlierSummary = earlier.locator(':scope > summary');
    expect(await earlierSummary.textContent()).toBe(pick(language, 'Earlier updates (1)', 'Önceki güncellemeler (1)'));
    await earlierSummary.click();
    const older = earlier.locator('.up-entry');
    expect(await older.locator('[data-measure]').textContent()).toBe(pick(language, 'Not measured yet', 'Henüz ölçülemedi'));
    expect(await older.locator('.up-score').count()).toBe(0);
    expect(await older.locator('.up-auto').textContent()).toBe(pick(language, 'Shared automatically', 'Otomatik paylaşıldı'));
    await older.locator('.up-post summary').click();
    expect(await older.locator('.up-post-text').textContent()).toBe('We rewrote the city search from scratch.');
    await card.evaluate((element) => element.scrollIntoView({ block: 'center' }));
    await shoot(page, `updates-tool-card-${theme}-${language}`);

    await page.locator('.dk-crumb-back').click();
    await page.getByRole('button', { name: /Account menu|Hesap menüsü/ }).click();
    await page.getByRole('menuitem', { name: pick(language, 'Settings', 'Ayarlar') }).click();
    const marker = page.locator('#settings-installed tr[data-record="r1"] [data-update-note]');
    await marker.waitFor();
    const sentence = pick(
      language,
      'Version 2.1.0 was published on Dec 10, 2026, after this install. Open the tool to see what changed.',
      '2.1.0 sürümü 10 Ara 2026 tarihinde, bu kurulumdan sonra yayımlandı. Neyin değiştiğini görmek için aracı aç.',
    );
    expect(await marker.getAttribute('title')).toBe(sentence);
    const nameButton = page.locator('#settings-installed tr[data-record="r1"] button.it-name');
    expect(await nameButton.evaluate((button) => document.getElementById(button.getAttribute('aria-describedby') ?? '')?.textContent)).toBe(sentence);
    // MCP servers get no marker and are not asked for.
    expect(await page.locator('#settings-installed tr[data-record="r2"] [data-update-note]').count()).toBe(0);
    // The dialog, the page and the table shared one fetch.
    expect(await calls(page, 'site_skill_updates')).toEqual([{ skill: 'k:weather' }]);
    const stored = await page.evaluate(() => JSON.parse(localStorage.getItem('zuv.updates.v1') ?? 'null'));
    expect(stored.entries['k:weather'].l).toEqual({ version: '2.1.0', at: Date.parse('2026-12-10T09:00:00Z') });
    await page.locator('#settings-installed').evaluate((element) => element.scrollIntoView({ block: 'start' }));
    await shoot(page, `updates-installed-marker-${theme}-${language}`);
  });
});

const COMMUNITY = {
  id: 'c-lab', slug: 'lab', name: 'Agent Lab', about: null, rules: null, avatar: null, cover: null, category: 'kod', agents: [], members: 12,
  createdAt: Date.UTC(2026, 2, 4), mark: null, slow: 30, publisher: false, visibility: 'acik', owner: { id: 'u-bora', name: 'Bora', handle: 'bora', mate: null, avatar: null, staff: false },
  me: { state: 'uye', role: null, muted: false }, can: { post: true, chat: true, manage: false, join: false, request: false, owner: false, perms: 0 },
  tabs: ['guncellemeler', 'konular'],
};
const CARD = { id: 'c-lab', slug: 'lab', name: 'Agent Lab', about: null, avatar: null, cover: null, members: 12, visibility: 'acik', category: null, mark: null, me: COMMUNITY.me, unread: false };
const COMMUNITY_UPDATES = [
  update({ skill: 'k:notes', title: 'Notes', version: 'V1.2', at: SECONDS('2026-12-12T09:00:00Z'), note: 'Faster search.', measure: 'measured', before: 74, after: 74.04 }),
  update({ skill: 'u:42', title: 'PDF Pro', version: '3.0', at: SECONDS('2026-12-11T09:00:00Z'), measure: 'queued' }),
  update({ skill: 'k:notes', title: 'Notes', version: '1.1', at: SECONDS('2026-12-01T09:00:00Z'), note: 'Tags.' }),
];

async function openCommunityUpdates(language: Language, theme: Theme, updates: string): Promise<Page> {
  const page = await openDesktop(
    language,
    theme,
    { overview: emptyOverview(theme), site_community_badges: { community: [], members: {} }, site_community_my_badges: { mine: [], progress: {} }, site_community_visit: null,
      site_community_topics: { items: [], more: false } },
    {
      site_communities: `() => ({ items: [${JSON.stringify(CARD)}], next: null })`,
      site_community: `() => (${JSON.stringify(COMMUNITY)})`,
      site_community_updates: updates,
      site_community_media: `() => { throw { kind: 'notFound' }; }`,
    },
  );
  await page.locator('.dk-tab[data-tab="community"]').click();
  await page.locator('.dk-tray[data-tray="community"]').waitFor();
  const label = pick(language, 'Communities', 'Topluluklar');
  const direct = page.locator('.dk-tray-row > .dk-tray-item', { hasText: label });
  if ((await direct.count()) > 0) await direct.first().click();
  else {
    await page.locator('.dk-tray-more').click();
    await page.getByRole('menuitemcheckbox', { name: label }).click();
  }
  await page.locator('.cm-cards .cm-card', { hasText: 'Agent Lab' }).click();
  await page.locator('.cm-page-title', { hasText: 'Agent Lab' }).waitFor();
  return page;
}

describe('the community Updates tab', () => {
  it.each([
    ['en', 'dark'],
    ['tr', 'light'],
  ] as const)('lists the updates with chips by skill and "Latest" on each skill’s first row (%s, %s)', async (language, theme) => {
    const page = await openCommunityUpdates(language, theme, `() => ${JSON.stringify(COMMUNITY_UPDATES)}`);
    const list = page.getByRole('list', { name: pick(language, 'Updates', 'Güncellemeler'), exact: true });
    await list.waitFor();
    expect(await calls(page, 'site_community_updates')).toEqual([{ id: 'c-lab' }]);
    const chips = page.getByRole('group', { name: 'Skill' }).getByRole('button');
    expect(await chips.allTextContents()).toEqual([pick(language, 'All', 'Hepsi'), 'Notes', 'PDF Pro']);
    const rows = list.locator('.up-row');
    expect(await rows.evaluateAll((items) => items.map((item) => item.getAttribute('data-skill')))).toEqual(['k:notes', 'u:42', 'k:notes']);
    expect(await rows.evaluateAll((items) => items.map((item) => item.querySelector('.up-row-head .ui-badge')?.textContent ?? ''))).toEqual([
      pick(language, 'Latest', 'En yeni'),
      pick(language, 'Latest', 'En yeni'),
      '',
    ]);
    expect(await rows.first().locator('.up-version').textContent()).toBe('v1.2');
    expect(await rows.first().locator('.up-score').textContent()).toBe('74 → 74.04 (±0)');
    const product = rows.nth(1);
    expect(await product.locator('.up-measure .ui-badge').allTextContents()).toEqual([
      pick(language, 'Checks passed', 'Kontroller geçti'),
      pick(language, 'Queued for measuring', 'Ölçüm sırasında'),
    ]);
    expect(await product.locator('.up-note').textContent()).toBe(pick(language, 'A new version is out.', 'Yeni sürüm yayında.'));
    // The frame opens catalogue tools; the skill's button is enabled.
    expect(await rows.first().getByRole('button', { name: new RegExp(pick(language, 'Open skill', 'Skill’i aç')) }).isEnabled()).toBe(true);
    await shoot(page, `updates-community-tab-${theme}-${language}`);

    await chips.filter({ hasText: 'PDF Pro' }).click();
    await expect.poll(() => rows.evaluateAll((items) => items.map((item) => item.getAttribute('data-skill')))).toEqual(['u:42']);
    expect(await chips.filter({ hasText: 'PDF Pro' }).getAttribute('aria-pressed')).toBe('true');
  });

  it('says a list the site has not opened is not available, and offers a retry for another failure', async () => {
    const page = await openCommunityUpdates(
      'en',
      'light',
      `() => { window.__updatesAsked = (window.__updatesAsked ?? 0) + 1; if (window.__updatesAsked === 1) throw { kind: 'server', status: 500 }; throw { kind: 'notFound' }; }`,
    );
    const panel = page.getByRole('tabpanel');
    await panel.getByRole('alert').filter({ hasText: 'Updates could not load.' }).waitFor();
    await panel.getByRole('button', { name: 'Try again' }).click();
    await panel.getByText('Updates are not available').waitFor();
    expect(await panel.getByText('The site has not opened this list for this community.').count()).toBe(1);
  });
});

const OWN_UPDATES = [
  { ...update({ skill: 'k:notes-kit', title: 'Notes Kit', version: '1.3.0', at: SECONDS('2026-12-02T09:00:00Z'), note: 'Faster search.' }), status: 'published' },
  { ...update({ skill: 'k:old-tool', title: 'Old Tool', version: '0.9', at: null, note: null }), status: 'rejected' },
];
const CATALOG_ITEMS = {
  'notes-kit': [{ ...WEATHER, id: 'zuv-live:notes-kit', name: 'Notes Kit', repo: 'Ada/Notes-Kit' }, { ...WEATHER, id: 'zuv-live:notes-kit-fork', name: 'Fork', repo: 'bob/notes-kit' }],
  'tidy-docs': [{ ...WEATHER, id: 'zuv-live:tidy-docs', name: 'Tidy Docs', repo: 'ada/tidy-docs' }],
};

describe('the developer portal’s Updates section', () => {
  it.each(COMBINATIONS)('announces a version after the form and the site refused one (%s, %s)', async (language, theme) => {
    const opened = await openGallery('developer-updates', {
      theme,
      language,
      viewport: { width: 1500, height: 980 },
      colorScheme: theme,
      reducedMotion: 'reduce',
      initScript: desktopShellScript({
        plans: {
          site_announce_update: [{ error: { kind: 'conflict', code: 'var', field: 'version' } }, { value: { status: 'review', version: '1.4.0', verified: false } }],
        },
        responders: {
          site_my_updates: `() => ${JSON.stringify(OWN_UPDATES)}`,
          query_catalog: `(args) => ({ items: (${JSON.stringify(CATALOG_ITEMS)})[args.query.search] ?? [], total: 0, page: 0, pageSize: 24, origin: 'live', hasMore: false, totalCapped: false })`,
        },
      }),
    });
    const page = track(opened).page;
    const section = page.locator('section.up-dev');
    const list = section.getByRole('list', { name: pick(language, 'Your updates', 'Güncellemelerin') });
    await list.waitFor();
    expect(await list.locator('[data-status]').allTextContents()).toEqual([pick(language, 'Published', 'Yayında'), pick(language, 'Not accepted', 'Kabul edilmedi')]);
    expect(await list.locator('.up-dev-entry-line').allTextContents()).toEqual([pick(language, 'Dec 2, 2026 · Faster search.', '2 Ara 2026 · Faster search.')]);
    // The gallery may draw the section twice as it sets the language; each draw asks for the same two.
    const searches = (await calls(page, 'query_catalog')).map((args) => (args as { query: { search: string } }).query.search);
    expect([...new Set(searches)]).toEqual(['notes-kit', 'tidy-docs']);
    const listReads = (await calls(page, 'site_my_updates')).length;

    await section.getByRole('button', { name: pick(language, 'Announce an update', 'Güncelleme bildir') }).click();
    const skill = section.getByRole('combobox');
    await expect.poll(() => page.evaluate(() => document.activeElement?.getAttribute('role'))).toBe('combobox');
    await skill.click();
    expect(await page.getByRole('option').allTextContents()).toEqual(['Notes Kit', 'Old Tool', 'Tidy Docs']);
    await page.getByRole('option', { name: 'Tidy Docs' }).click();
    const version = section.getByRole('textbox', { name: pick(language, 'Version', 'Sürüm') });
    const note = section.getByRole('textbox', { name: pick(language, 'What changed', 'Neler değişti') });
    await version.fill('1.4 beta');
    await note.fill('Cleans tables.');
    const send = section.getByRole('button', { name: pick(language, 'Send for review', 'İncelemeye gönder') });
    await send.click();
    await section.getByText(pick(language, 'Use letters, digits and . _ + - only, up to 40 characters (for example 1.4.0).', 'Yalnızca harf, rakam ve . _ + - kullan, en fazla 40 karakter (örneğin 1.4.0).')).waitFor();
    expect(await version.getAttribute('aria-invalid')).toBe('true');
    expect(await calls(page, 'site_announce_update')).toEqual([]);

    await version.fill('1.3.0');
    await send.click();
    await section.getByText(pick(language, 'This version was already announced. Use a new version name.', 'Bu sürüm zaten bildirildi. Yeni bir sürüm adı kullan.')).waitFor();
    await shoot(page, `updates-portal-refused-${theme}-${language}`);

    await version.fill(' 1.4.0 ');
    await send.click();
    await section
      .getByRole('status')
      .filter({
        hasText: pick(
          language,
          'Version 1.4.0 was sent for review. It appears on the skill’s page once it is approved.',
          '1.4.0 sürümü incelemeye gönderildi. Onaylanınca skill’in sayfasında görünür.',
        ),
      })
      .waitFor();
    expect(await calls(page, 'site_announce_update')).toEqual([
      { skill: 'k:tidy-docs', version: '1.3.0', note: 'Cleans tables.' },
      { skill: 'k:tidy-docs', version: '1.4.0', note: 'Cleans tables.' },
    ]);
    // The form closed, gave the focus back to its button and the list was read again.
    await expect.poll(() => page.evaluate(() => document.activeElement?.textContent)).toBe(pick(language, 'Announce an update', 'Güncelleme bildir'));
    await expect.poll(async () => (await calls(page, 'site_my_updates')).length).toBe(listReads + 1);
  });
});
