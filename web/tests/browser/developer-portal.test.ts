// The developer portal in Chromium against the fake desktop: the home signed in (rows of every
// status from drafts, submissions and products), the
// view dialog of a product that needs changes with the team's note, importing a SKILL.md file,
// duplicating and deleting a draft, in both languages and themes.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { closePagesAfterEach, openPage, setUpBrowser } from './harness';
import { shoot } from './page-records';
import { desktopShellScript } from './fake-desktop';
import { emptyOverview } from './empty-overview';

setUpBrowser();

const track = closePagesAfterEach();

const USER = { id: 'u-ada-0001', name: 'Ada', email: 'ada@example.test', joined: 1767225600, emailVerified: true, locale: 'en' };
const NOW = Date.now();
const DAY = 86_400_000;

function storedDraft(id: string, change: Record<string, unknown>) {
  return {
    id, title: 'Written draft', slug: 'written-draft', slugEdited: false, summary: 'A draft written here.', category: 'diger', tags: [], agents: ['claude'],
    skill: '---\nname: written-draft\ndescription: A draft written here.\n---\n\n# Written draft\n\nDo the work.\n', files: [], pricing: 'free', price: 30,
    repo: '', note: '', createdAt: NOW - 5 * DAY, updatedAt: NOW - 5 * DAY, submittedAt: null, source: 'write', productId: null, ...change,
  };
}

const DRAFTS = [
  storedDraft('d-draft', {}),
  storedDraft('d-live', { title: 'Shared from GitHub', source: 'github', repo: 'ada/live-skill', submittedAt: NOW - 4 * DAY, updatedAt: NOW - 4 * DAY }),
];

function product(id: string, title: string, status: string, change: Record<string, unknown> = {}) {
  return {
    id, title, summary: '', agents: ['claude', 'codex'], price: 40, kind: 'skill', category: null, status, featured: false, note: null, updatedAt: NOW - 2 * DAY,
    sales: 3, sales30: 1, earned: 120, saves: 0, views: 0, attempts: 0, downloads: 0, coverUrl: null, ...change,
  };
}

const MY_PRODUCTS = {
  submissions: [
    { repo: 'ada/live-skill', note: '', agents: [], status: 'live', at: NOW - 4 * DAY },
    { repo: 'ada/waiting-skill', note: '', agents: [], status: 'review', at: NOW - 1 * DAY },
  ],
  products: [
    product('p-live', 'Paid and live', 'live'),
    product('p-red', 'Paid needing work', 'rejected', { note: 'Please add <b>examples</b>.', updatedAt: NOW - 9 * DAY }),
  ],
  productsNeedVerification: false,
};

async function openPortal(theme: 'light' | 'dark', language: 'en' | 'tr', signedIn: boolean): Promise<Page> {
  const { page } = track(
    await openPage({
      colorScheme: theme,
      reducedMotion: 'reduce',
      storage: {
        'zuv.desktop.language': language,
        'zuv-theme': theme,
        'zuv-preview-preferences': JSON.stringify({ theme }),
        'zuv-dev-drafts-v1': JSON.stringify(DRAFTS),
      },
      initScript: desktopShellScript({
        defaults: {
          site_session: signedIn ? { signedIn: true, user: USER, protected: true } : { signedIn: false, user: null, protected: true },
          site_me: signedIn ? { user: USER, credits: { total: 40 }, plan: null } : { user: null },
          overview: emptyOverview(theme),
          site_notifications: { unread: 0, dm: 0, communities: 0, items: [] },
          site_people_blocks: { items: [], next: null },
          site_my_products: MY_PRODUCTS,
          get_item: null,
        },
      }),
    }),
  );
  await page.setViewportSize({ width: 1500, height: 980 });
  return page;
}

const WORDS = {
  en: { portal: 'Developer portal', changes: 'Needs changes', note: 'Note from the team', close: 'Close', fix: 'Fix', continue: 'Continue', more: 'More actions', duplicate: 'Duplicate', remove: 'Delete draft…', confirm: 'Delete draft', back: 'Your skills', copy: 'Copy made. You’re editing the copy now.', deleted: 'Draft deleted.', importMenu: 'Import a SKILL.md or folder', importFile: 'Choose a SKILL.md file…', imported: 'Imported. Check the details, then continue.' },
  tr: { portal: 'Geliştirici portalı', changes: 'Düzeltme gerekli', note: 'Ekibin notu', close: 'Kapat', fix: 'Düzelt', continue: 'Devam et', more: 'Diğer işlemler', duplicate: 'Kopyala', remove: 'Taslağı sil…', confirm: 'Taslağı sil', back: 'Skill’lerin', copy: 'Kopya oluşturuldu. Şimdi kopyayı düzenliyorsun.', deleted: 'Taslak silindi.', importMenu: 'SKILL.md ya da klasör içe aktar', importFile: 'SKILL.md dosyası seç…', imported: 'İçe aktarıldı. Ayrıntıları kontrol et, sonra devam et.' },
};

async function goToPortal(page: Page, words: (typeof WORDS)['en']): Promise<void> {
  await page.locator('.dk-account-trigger').click();
  await page.getByRole('menuitem', { name: words.portal }).click();
  await page.locator('.dv-page[data-screen="home"]').waitFor();
}

const rowTitles = (page: Page) => page.locator('.dv-row-title').allTextContents();
const statuses = (page: Page) => page.locator('.dv-row .dv-status').evaluateAll((all) => all.map((badge) => badge.getAttribute('data-status')));
const storedTitles = (page: Page) =>
  page.evaluate(() => (JSON.parse(localStorage.getItem('zuv-dev-drafts-v1') ?? '[]') as { title: string }[]).map((draft) => draft.title));

describe.each([
  ['light', 'en'],
  ['dark', 'tr'],
] as const)('developer portal (%s, %s)', (theme, language) => {
  const words = WORDS[language];

  it('signed in merges drafts with the site and shows a product that needs changes with its note', async () => {
    const page = await openPortal(theme, language, true);
    await goToPortal(page, words);
    await page.locator('.dv-row[data-key="p:p-red"]').waitFor();
    expect(await rowTitles(page)).toEqual(['Paid needing work', 'waiting-skill', 'Paid and live', 'Shared from GitHub', 'Written draft']);
    expect(await statuses(page)).toEqual(['changes', 'review', 'live', 'live', 'draft']);
    await shoot(page, `developer-portal-home-rows-${theme}-${language}`);

    await page.getByRole('button', { name: `${words.fix}: Paid needing work` }).click();
    const dialog = page.getByRole('dialog');
    await dialog.getByText(words.note).waitFor();
    expect(await dialog.locator('.dv-status').textContent()).toBe(words.changes);
    // The team's note is text: its markup shows as written.
    expect(await dialog.locator('.dv-view-note p').textContent()).toBe('Please add <b>examples</b>.');
    expect(await dialog.locator('.dv-view-note b').count()).toBe(0);
    await shoot(page, `developer-portal-view-dialog-${theme}-${language}`);
    await dialog.locator('footer').getByRole('button', { name: words.close }).click();
    await dialog.waitFor({ state: 'hidden' });
  });

  it('imports a SKILL.md file, duplicates it and deletes the copy', async () => {
    const page = await openPortal(theme, language, true);
    await goToPortal(page, words);
    await page.getByRole('button', { name: new RegExp(words.importMenu) }).click();
    const chooser = page.waitForEvent('filechooser');
    await page.getByRole('menuitem', { name: words.importFile }).click();
    await (await chooser).setFiles({ name: 'SKILL.md', mimeType: 'text/markdown', buffer: Buffer.from('---\nname: tidy-notes\ndescription: Keeps notes tidy.\n---\n\n# Tidy notes\n\nSort them.\n') });
    await page.locator('.dv-page[data-screen="flow"]').waitFor();
    await page.getByText(words.imported).waitFor();
    expect(await page.locator('.dv-flow-title').textContent()).toBe('Tidy notes');

    await page.getByRole('button', { name: words.more }).click();
    await page.getByRole('menuitem', { name: words.duplicate }).click();
    await page.getByText(words.copy).waitFor();
    const copyTitle = (await page.locator('.dv-flow-title').textContent()) ?? '';
    expect(copyTitle).not.toBe('Tidy notes');
    await expect.poll(() => storedTitles(page)).toEqual([copyTitle, 'Tidy notes', 'Written draft', 'Shared from GitHub']);

    await page.getByRole('button', { name: words.more }).click();
    await page.getByRole('menuitem', { name: words.remove }).click();
    await page.getByRole('dialog').getByRole('button', { name: words.confirm }).click();
    await page.getByText(words.deleted).waitFor();
    await page.locator('.dv-page[data-screen="home"]').waitFor();
    await expect.poll(() => storedTitles(page)).toEqual(['Tidy notes', 'Written draft', 'Shared from GitHub']);
    expect(await rowTitles(page)).toContain('Tidy notes');
  });
});
