// The developer portal in Chromium against the fake desktop: the home signed in (rows of every
// status from drafts, submissions and products, then the Updates section) and signed out (the
// drafts and the sign-in line in the local preview, no Updates section), the view dialog of a
// product that needs changes with the team's note, importing a SKILL.md file, duplicating and
// deleting a draft, importing a skill folder and exporting it, in both languages and themes.
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, describe, expect, it } from 'vitest';
import type { Download, Page } from 'playwright-core';
import { closePagesAfterEach, openPage, setUpBrowser } from './harness';
import { shoot } from './page-records';
import { openSignedInDesktop } from './signed-in-desktop';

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

/** The portal's page in the fake desktop signed in, or signed out in the local preview (the desktop shows a signed-out user only the entry screen). */
async function openPortal(theme: 'light' | 'dark', language: 'en' | 'tr', signedIn: boolean): Promise<Page> {
  const drafts = { 'zuv-dev-drafts-v1': JSON.stringify(DRAFTS) };
  const { page } = track(
    signedIn
      ? await openSignedInDesktop({
          user: USER,
          theme,
          language,
          storage: drafts,
          defaults: { site_my_products: MY_PRODUCTS, site_my_updates: [], get_item: null },
        })
      : await openPage({
          colorScheme: theme,
          reducedMotion: 'reduce',
          viewport: { width: 1500, height: 980 },
          storage: { 'zuv.desktop.language': language, 'zuv-theme': theme, 'zuv-preview-preferences': JSON.stringify({ theme }), ...drafts },
        }),
  );
  if (!signedIn) {
    await page.getByRole('button', { name: language === 'en' ? 'Open the local preview' : 'Yerel önizlemeyi aç' }).click();
    await page.locator('.dk-view:not([hidden])').waitFor();
  }
  return page;
}

const WORDS = {
  en: {
    signInLine: 'Shared skills before? Sign in to see them here.', signIn: 'Sign in', signInDialog: 'Sign in to ZUV skills', updates: 'Updates', importFolder: 'Choose a skill folder…',
    importedFolder: 'Imported. 2 files were left out (hidden, not text, or a second SKILL.md).', exportItem: 'Export SKILL.md', exporting: 'SKILL.md and 1 file are downloading.',
    exportFailed: 'tidy-notes-SKILL.md could not be saved in your Downloads folder.',
    portal: 'Developer portal', changes: 'Needs changes', note: 'Note from the team', close: 'Close', fix: 'Fix', continue: 'Continue', more: 'More actions', duplicate: 'Duplicate', remove: 'Delete draft…', confirm: 'Delete draft', back: 'Your skills', copy: 'Copy made. You’re editing the copy now.', deleted: 'Draft deleted.', importMenu: 'Import a SKILL.md or folder', importFile: 'Choose a SKILL.md file…', imported: 'Imported. Check the details, then continue.' },
  tr: {
    signInLine: 'Daha önce skill paylaştın mı? Burada görmek için giriş yap.', signIn: 'Giriş yap', signInDialog: 'ZUV skills’e giriş yap', updates: 'Güncellemeler', importFolder: 'Skill klasörü seç…',
    importedFolder: 'İçe aktarıldı. 2 dosya dışarıda bırakıldı (gizli, metin değil ya da ikinci bir SKILL.md).', exportItem: 'SKILL.md dışa aktar', exporting: 'SKILL.md ve 1 dosya iniyor.',
    exportFailed: 'tidy-notes-SKILL.md İndirilenler klasörüne kaydedilemedi.',
    portal: 'Geliştirici portalı', changes: 'Düzeltme gerekli', note: 'Ekibin notu', close: 'Kapat', fix: 'Düzelt', continue: 'Devam et', more: 'Diğer işlemler', duplicate: 'Kopyala', remove: 'Taslağı sil…', confirm: 'Taslağı sil', back: 'Skill’lerin', copy: 'Kopya oluşturuldu. Şimdi kopyayı düzenliyorsun.', deleted: 'Taslak silindi.', importMenu: 'SKILL.md ya da klasör içe aktar', importFile: 'SKILL.md dosyası seç…', imported: 'İçe aktarıldı. Ayrıntıları kontrol et, sonra devam et.' },
};

async function goToPortal(page: Page, words: (typeof WORDS)['en']): Promise<void> {
  await page.locator('.dk-account-trigger').click();
  await page.getByRole('menuitem', { name: words.portal }).click();
  await page.locator('.dv-page[data-screen="home"]').waitFor();
}

// A skill folder on disk: the SKILL.md, a guide beside it in a folder with a second SKILL.md, a
// hidden folder and a picture. Only the guide comes in with the SKILL.md.
const SKILL_TEXT = '---\nname: tidy-notes\ndescription: Keeps meeting notes tidy.\n---\n\n# Tidy notes\n\nSort the notes by date.\n';
const GUIDE_TEXT = '# Guide\n\nKeep every heading short.\n';
const fixtureRoot = mkdtempSync(join(tmpdir(), 'zuv-portal-'));
const skillFolder = join(fixtureRoot, 'tidy-notes');
mkdirSync(join(skillFolder, 'reference'), { recursive: true });
mkdirSync(join(skillFolder, '.history'), { recursive: true });
writeFileSync(join(skillFolder, 'SKILL.md'), SKILL_TEXT);
writeFileSync(join(skillFolder, 'reference', 'guide.md'), GUIDE_TEXT);
writeFileSync(join(skillFolder, 'reference', 'SKILL.md'), '# An older copy\n');
writeFileSync(join(skillFolder, '.history', 'old.md'), '# Before the rewrite\n');
writeFileSync(join(skillFolder, 'logo.png'), Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 0x0d]));
afterAll(() => rmSync(fixtureRoot, { recursive: true, force: true }));

// The desktop shell's news of one of the page's downloads, by its address.
const tellDownload = (page: Page, url: string, states: string[]) =>
  page.evaluate(
    ([address, told]) => {
      const fake = (window as unknown as { __fakeDesktop: { emit: (event: string, payload: unknown) => void } }).__fakeDesktop;
      for (const state of told) fake.emit('download-state', { url: address, state });
    },
    [url, states] as const,
  );

const headings = (page: Page) => page.locator('.dv-home h2').allTextContents();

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
    expect(await headings(page)).toEqual([words.back, words.updates]);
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

  it('signed out shows the drafts and the sign-in line, without the Updates section', async () => {
    const page = await openPortal(theme, language, false);
    await goToPortal(page, words);
    await page.getByText(words.signInLine).waitFor();
    expect(await rowTitles(page)).toEqual(['Shared from GitHub', 'Written draft']);
    expect(await statuses(page)).toEqual(['review', 'draft']);
    expect(await headings(page)).toEqual([words.back]);
    await shoot(page, `developer-portal-home-signed-out-${theme}-${language}`);
    // The line's button asks the app for its sign-in.
    await page.locator('.dv-line').getByRole('button', { name: words.signIn }).click();
    await page.getByRole('dialog', { name: words.signInDialog }).waitFor();
  });

  it('imports a skill folder without its hidden, binary and second SKILL.md files, then exports it', async () => {
    const page = await openPortal(theme, language, true);
    await goToPortal(page, words);
    await page.getByRole('button', { name: new RegExp(words.importMenu) }).click();
    const chooser = page.waitForEvent('filechooser');
    await page.getByRole('menuitem', { name: words.importFolder }).click();
    await (await chooser).setFiles(skillFolder);
    await page.getByText(words.importedFolder).waitFor();
    expect(await page.locator('.dv-flow-title').textContent()).toBe('Tidy notes');
    await expect
      .poll(() => page.evaluate(() => (JSON.parse(localStorage.getItem('zuv-dev-drafts-v1') ?? '[]') as { title: string; files: { path: string; content: string }[] }[])[0]))
      .toMatchObject({ title: 'Tidy notes', files: [{ path: 'reference/guide.md', content: GUIDE_TEXT }] });

    // The SKILL.md under the short name, then the guide under its own name, each once the shell
    // has taken the one before. The second export's SKILL.md is not saved: the page says so, and
    // its guide still comes.
    const started: Download[] = [];
    const outcomes = ['saved', 'saved', 'failed', 'saved'];
    const waiters: { count: number; resolve: () => void }[] = [];
    page.on('download', (download) => {
      started.push(download);
      void tellDownload(page, download.url(), ['started', outcomes[started.length - 1] ?? 'saved']);
      for (const waiter of waiters) if (started.length >= waiter.count) waiter.resolve();
    });
    const downloadsReach = (count: number) => new Promise<void>((resolve) => waiters.push({ count, resolve }));
    const exportFromMenu = async () => {
      await page.getByRole('button', { name: words.more }).click();
      await page.getByRole('menuitem', { name: words.exportItem }).click();
    };
    await exportFromMenu();
    await page.getByText(words.exporting).waitFor();
    await downloadsReach(2);
    const downloads = await Promise.all(started.map(async (download) => ({ name: download.suggestedFilename(), text: readFileSync(await download.path(), 'utf8') })));
    expect(downloads.map((file) => file.name)).toEqual(['tidy-notes-SKILL.md', 'guide.md']);
    expect(downloads[0]?.text).toMatch(/^---\nname: tidy-notes\n[\s\S]*Sort the notes by date\.\n$/);
    expect(downloads[1]?.text).toBe(GUIDE_TEXT);
    await exportFromMenu();
    await downloadsReach(4);
    await page.getByText(words.exportFailed).waitFor();
    await shoot(page, `developer-portal-export-failed-${theme}-${language}`);
    expect(started.slice(2).map((download) => download.suggestedFilename())).toEqual(['tidy-notes-SKILL.md', 'guide.md']);
  });
});
