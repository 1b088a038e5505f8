// The update views in Chromium: the "App updates" section in each phase, the overlay and its
// focus, the island's offer and the title-bar button from the review gallery; then the page's
// own update controller under a scripted shell (found, downloaded, offered, installed, refused)
// and in the plain preview, and the views' places in the interface frame.
import { mkdirSync } from 'node:fs';
import { afterEach, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { openGallery, openPage, setUpBrowser, type OpenedPage } from './harness';
import { desktopShellScript, type FakeCall, type Plans } from './fake-desktop';

setUpBrowser();

const opened: OpenedPage[] = [];
const pageErrors: string[][] = [];
afterEach(async () => {
  await Promise.all(opened.splice(0).map((each) => each.close()));
  expect(pageErrors.splice(0).flat()).toEqual([]);
});

type Language = 'en' | 'tr';
type Theme = 'light' | 'dark';
const pick = (language: Language, en: string, tr: string) => (language === 'tr' ? tr : en);
const VIEWPORT = { width: 1500, height: 980 };

function keep(openedPage: OpenedPage): Page {
  opened.push(openedPage);
  pageErrors.push(openedPage.errors);
  return openedPage.page;
}

async function shoot(page: Page, name: string): Promise<void> {
  const folder = process.env.ZUV_SCREENSHOT_DIR;
  if (!folder) return;
  mkdirSync(folder, { recursive: true });
  await page.screenshot({ path: `${folder}/${name}.png` });
}

const entry = (id: string) => `[data-update-state="${id}"]`;

async function rowTexts(page: Page, id: string) {
  const card = page.locator(`${entry(id)} .au-card`);
  return {
    label: await card.locator('.au-row-label').first().textContent(),
    status: await card.locator('.au-status[role="status"]').textContent(),
    lastChecked: (await card.locator('.au-last-checked').count()) ? await card.locator('.au-last-checked').textContent() : null,
    buttons: await card.locator('.au-row').first().locator('button').allTextContents(),
    details: (await card.locator('details').count()) ? await card.locator('details pre').textContent() : null,
    switchChecked: await card.getByRole('switch').getAttribute('aria-checked'),
    switchDisabled: await card.getByRole('switch').isDisabled(),
    autoHelp: await card.locator('.au-row').nth(1).locator('.au-row-help').textContent(),
  };
}

describe.each<[Theme, Language]>([
  ['light', 'en'],
  ['dark', 'tr'],
  ['dark', 'en'],
  ['light', 'tr'],
])('the update views, %s, %s', (theme, language) => {
  const t = (en: string, tr: string) => pick(language, en, tr);

  it('the settings section says each phase with its one control', async () => {
    const page = keep(await openGallery('app-updates', { theme, language, viewport: VIEWPORT }));
    const twelveMinutes = `${t('Last checked', 'Son denetim')} ${t('12 min ago', '12 dk önce')}`;
    const onHelp = t(
      'Updates download in the background and install when ZUV starts, or when you restart it.',
      'Güncellemeler arka planda iner; ZUV açılırken ya da yeniden başlattığında kurulur.',
    );
    const offHelp = t('ZUV only tells you when an update is available.', 'ZUV yalnızca yeni bir güncelleme olduğunu söyler.');

    expect(await page.locator(`${entry('idle')} .au-card-title`).textContent()).toBe(t('App updates', 'Uygulama güncellemeleri'));
    expect(await rowTexts(page, 'idle')).toEqual({
      label: 'ZUV skills 0.8.3',
      status: t('Checks automatically.', 'Kendiliğinden denetlenir.'),
      lastChecked: `${t('Last checked', 'Son denetim')} ${t('not yet', 'henüz değil')}`,
      buttons: [t('Check now', 'Şimdi denetle')],
      details: null,
      switchChecked: 'true',
      switchDisabled: false,
      autoHelp: onHelp,
    });
    expect(await page.locator(`${entry('checking')} .au-row button`).first().getAttribute('aria-busy')).toBe('true');
    expect(await page.locator(`${entry('checking')} .au-status .ui-spinner`).count()).toBe(1);
    expect(await page.locator(`${entry('current')} .au-status svg`).count()).toBe(1);
    expect(await rowTexts(page, 'available')).toMatchObject({
      status: t('Version 0.9.0 is available.', '0.9.0 sürümü hazır.'),
      lastChecked: twelveMinutes,
      buttons: [t('Update now', 'Şimdi güncelle')],
      switchChecked: 'false',
      autoHelp: offHelp,
    });
    const downloading = page.locator(`${entry('downloading')} .au-card`);
    expect(await rowTexts(page, 'downloading')).toMatchObject({ status: t('Downloading 0.9.0 · 42%', '0.9.0 indiriliyor · %42'), buttons: [] });
    expect(await downloading.getByRole('progressbar', { name: t('Downloading 0.9.0', '0.9.0 indiriliyor') }).getAttribute('aria-valuenow')).toBe('42');
    expect(await rowTexts(page, 'ready')).toMatchObject({
      status: t('Version 0.9.0 is ready. Restart to update.', '0.9.0 sürümü hazır. Güncellemek için yeniden başlat.'),
      lastChecked: twelveMinutes,
      buttons: [t('Restart to update', 'Güncellemek için yeniden başlat')],
      details: null,
    });
    expect(await page.locator(`${entry('ready')} .au-row button`).first().isDisabled()).toBe(false);
    expect(await rowTexts(page, 'ready-installing')).toMatchObject({
      lastChecked: twelveMinutes + t(' · Restart once the current install finishes.', ' · Süren kurulum bitince yeniden başlat.'),
    });
    expect(await page.locator(`${entry('ready-installing')} .au-row button`).first().isDisabled()).toBe(true);
    expect(await rowTexts(page, 'ready-install-failed')).toMatchObject({
      status: t('Version 0.9.0 could not install. Try again.', '0.9.0 sürümü kurulamadı. Yeniden dene.'),
      details: 'The setup could not replace the program file: Permission denied',
    });
    expect(await page.locator(`${entry('ready-install-failed')} summary`).textContent()).toBe(t('Technical details', 'Teknik ayrıntı'));
    expect(await rowTexts(page, 'installing')).toMatchObject({ status: t('Updating to 0.9.0…', '0.9.0 sürümüne güncelleniyor…'), buttons: [] });
    expect(await page.getByRole('status', { name: t('Installing', 'Kuruluyor') }).count()).toBe(0);
    expect(await page.locator(`${entry('installing')} .au-installing`).textContent()).toBe(t('Installing', 'Kuruluyor'));
    expect(await rowTexts(page, 'failed-check')).toMatchObject({
      status: t('Could not reach zuvskills.example. ZUV tries again later.', 'zuvskills.example’a ulaşılamadı. ZUV daha sonra yeniden dener.'),
      buttons: [t('Check now', 'Şimdi denetle')],
      details: 'Could not fetch a valid release JSON from the remote',
    });
    expect(await rowTexts(page, 'failed-download')).toMatchObject({
      status: t('The update could not download. ZUV tries again later.', 'Güncelleme indirilemedi. ZUV daha sonra yeniden dener.'),
      details: 'The signature verification failed',
    });
    expect(await rowTexts(page, 'off-preview')).toEqual({
      label: 'ZUV skills',
      status: t('Updates run in the installed desktop app.', 'Güncellemeler kurulu masaüstü uygulamasında çalışır.'),
      lastChecked: null,
      buttons: [],
      details: null,
      switchChecked: 'true',
      switchDisabled: true,
      autoHelp: onHelp,
    });
    expect((await rowTexts(page, 'off-not-installed')).status).toBe(t('Off: this copy was not installed with the ZUV setup.', 'Kapalı: bu kopya ZUV kurulumuyla yüklenmedi.'));
    expect((await rowTexts(page, 'off-not-writable')).status).toBe(
      t(
        'Off: ZUV skills cannot replace its own program file in this folder. Reinstall it in a folder you own.',
        'Kapalı: ZUV skills bu klasördeki kendi dosyasını değiştiremiyor. Sana ait bir klasöre yeniden kur.',
      ),
    );
    expect((await rowTexts(page, 'off-disabled')).status).toBe(t('Turned off on this computer.', 'Bu bilgisayarda kapatıldı.'));
    expect(await page.locator(`${entry('available')} .au-status`).getAttribute('aria-live')).toBe('polite');

    for (const id of ['available', 'downloading', 'ready']) {
      await page.locator(entry(id)).evaluate((element) => element.scrollIntoView({ block: 'center' }));
      await shoot(page, `app-updates-${id}-${theme}-${language}`);
    }
  });

  it('the overlay is a busy modal alert with "Later" focused, and "Later" sends it away', async () => {
    const page = keep(await openGallery('app-update-overlay', { theme, language, viewport: VIEWPORT }));
    const dialog = page.getByRole('alertdialog', { name: t('Updating to 0.9.0…', '0.9.0 sürümüne güncelleniyor…') });
    await dialog.waitFor();
    expect(await dialog.evaluate((element) => element.matches(':modal'))).toBe(true);
    expect(await dialog.getAttribute('aria-busy')).toBe('true');
    expect(await dialog.getByRole('progressbar', { name: t('Downloading the update', 'Güncelleme indiriliyor') }).getAttribute('aria-valuenow')).toBe('42');
    expect(await dialog.locator('.au-overlay-line').textContent()).toBe(t('Downloading · 42%', 'İndiriliyor · %42'));
    const later = dialog.getByRole('button', { name: t('Later', 'Sonra') });
    expect(await later.evaluate((element) => element === document.activeElement)).toBe(true);
    await shoot(page, `app-update-overlay-${theme}-${language}`);
    await later.click();
    await dialog.waitFor({ state: 'hidden' });
  });

  it('the overlay of an install has no way out', async () => {
    const page = keep(await openGallery('app-update-overlay-installing', { theme, language, viewport: VIEWPORT }));
    const dialog = page.getByRole('alertdialog');
    await dialog.waitFor();
    expect(await dialog.locator('.au-overlay-line').textContent()).toBe(t('Installing. ZUV skills reopens by itself in a moment.', 'Kuruluyor. ZUV skills birazdan kendiliğinden yeniden açılır.'));
    const bar = dialog.getByRole('progressbar', { name: t('Installing the update', 'Güncelleme kuruluyor') });
    expect(await bar.getAttribute('aria-valuenow')).toBeNull();
    expect(await dialog.locator('button').count()).toBe(0);
    await page.keyboard.press('Escape');
    expect(await dialog.isVisible()).toBe(true);
    await shoot(page, `app-update-overlay-installing-${theme}-${language}`);
  });

  it('the island offers and the title-bar buttons carry their names', async () => {
    const page = keep(await openGallery('app-update-offers', { theme, language, viewport: VIEWPORT }));
    const ready = page.locator(`${entry('ready')} .au-island`);
    expect(await ready.locator('.au-island-title').textContent()).toBe(t('Update ready', 'Güncelleme hazır'));
    expect(await ready.locator('.au-island-version').textContent()).toBe('ZUV 0.9.0');
    expect(await ready.getByRole('button', { name: t('Restart to update to 0.9.0', '0.9.0 sürümüne güncellemek için yeniden başlat') }).textContent()).toBe(
      t('Restart to update', 'Yeniden başlat'),
    );
    expect(await ready.getByRole('status').textContent()).toBe(t('ZUV 0.9.0 is ready. Restart to update.', 'ZUV 0.9.0 hazır. Güncellemek için yeniden başlat.'));
    expect(await ready.getByRole('button', { name: t('Later', 'Sonra') }).count()).toBe(1);
    const available = page.locator(`${entry('available')} .au-island`);
    expect(await available.locator('.au-island-title').textContent()).toBe(t('Update available', 'Güncelleme var'));
    expect(await available.getByRole('button', { name: t('Update to 0.9.0', '0.9.0 sürümüne güncelle') }).textContent()).toBe(t('Update', 'Güncelle'));
    expect(await available.getByRole('status').textContent()).toBe(t('ZUV 0.9.0 is available.', 'ZUV 0.9.0 sürümü var.'));

    const button = (id: string) => page.locator(`${entry(id)} .au-title-button`);
    const described = async (id: string) => ({
      name: await button(id).getAttribute('aria-label'),
      title: await button(id).getAttribute('title'),
      text: await button(id).textContent(),
      disabled: await button(id).isDisabled(),
      busy: await button(id).getAttribute('aria-busy'),
    });
    expect(await described('available')).toEqual({ name: t('Update to 0.9.0', '0.9.0 sürümüne güncelle'), title: t('Update to 0.9.0', '0.9.0 sürümüne güncelle'), text: t('Update', 'Güncelle'), disabled: false, busy: null });
    expect(await described('downloading')).toEqual({ name: t('Downloading 0.9.0', '0.9.0 indiriliyor'), title: t('Downloading 0.9.0', '0.9.0 indiriliyor'), text: t('42%', '%42'), disabled: true, busy: 'true' });
    expect(await described('downloading-unknown')).toMatchObject({ text: t('Update', 'Güncelle'), disabled: true, busy: 'true' });
    expect(await described('ready')).toMatchObject({ name: t('Restart to update to 0.9.0', '0.9.0 için yeniden başlat'), disabled: false });
    expect(await described('ready-installing')).toMatchObject({ disabled: true });
    expect(await described('failed-download')).toMatchObject({ name: t('Update to 0.9.0', '0.9.0 sürümüne güncelle'), disabled: false });
    await shoot(page, `app-update-offers-${theme}-${language}`);
  });
});

// The page's own controller under a scripted shell.

const V090 = { version: '0.9.0', notes: '## Fixes\n- Faster start', date: '2026-12-15' };
const statusOf = (fields: Record<string, unknown> = {}) => ({
  supported: true, reason: null, current: '0.8.3', auto: true, lastChecked: null, attempts: [], justUpdated: null, ready: null, ...fields,
});
const HOLD = 600_000;

async function openLive(defaults: Record<string, unknown>, plans: Plans = {}, desktop = true): Promise<Page> {
  const page = keep(
    await openGallery('app-updates-live', {
      viewport: VIEWPORT,
      initScript: desktop ? desktopShellScript({ defaults, plans }) : undefined,
    }),
  );
  return page;
}

async function calls(page: Page, command: string): Promise<unknown[]> {
  const all = await page.evaluate(() => (window as unknown as { __fakeDesktop: { calls: FakeCall[] } }).__fakeDesktop.calls);
  return all.filter((call) => call.command === command).map((call) => call.args);
}

async function emitProgress(page: Page, downloaded: number, total: number | null): Promise<void> {
  await page.evaluate(
    ([done, size]) => (window as unknown as { __fakeDesktop: { emit: (event: string, payload: unknown) => void } }).__fakeDesktop.emit('app-update-progress', { version: '0.9.0', downloaded: done, total: size }),
    [downloaded, total] as const,
  );
}

const statusText = (page: Page) => page.locator('.au-card .au-status').textContent();

describe('the update controller on the page', () => {
  it('in the plain preview says updates run in the installed app', async () => {
    const page = await openLive({}, {}, false);
    await page.locator('.au-card').waitFor();
    expect(await statusText(page)).toBe('Updates run in the installed desktop app.');
    expect(await page.locator('.au-card .au-row').first().locator('button').count()).toBe(0);
    expect(await page.getByRole('switch').isDisabled()).toBe(true);
  });

  it('a copy not installed with the setup says why updates are off and never checks', async () => {
    const page = await openLive({ app_update_info: statusOf({ supported: false, reason: 'not-installed' }) });
    await page.getByText('Off: this copy was not installed with the ZUV setup.').waitFor();
    expect(await page.locator('.au-card .au-row-label').first().textContent()).toBe('ZUV skills 0.8.3');
    expect(await calls(page, 'app_update_check')).toEqual([]);
  });

  it('a release found at start downloads in the overlay; Later leaves the download running in the title bar', async () => {
    const page = await openLive(
      { app_update_info: statusOf() },
      { app_update_check: [{ value: V090 }], app_update_download: [{ value: V090, delayMs: HOLD }] },
    );
    const dialog = page.getByRole('alertdialog', { name: 'Updating to 0.9.0…' });
    await dialog.waitFor();
    expect(await dialog.locator('.au-overlay-line').textContent()).toBe('Downloading · 0%');
    await emitProgress(page, 420, 1000);
    await expect.poll(() => dialog.locator('.au-overlay-line').textContent()).toBe('Downloading · 42%');
    const later = dialog.getByRole('button', { name: 'Later' });
    expect(await later.evaluate((element) => element === document.activeElement)).toBe(true);
    await later.click();
    await dialog.waitFor({ state: 'hidden' });
    const button = page.locator('.au-title-button');
    expect(await button.textContent()).toBe('42%');
    expect(await button.getAttribute('aria-label')).toBe('Downloading 0.9.0');
    expect(await button.isDisabled()).toBe(true);
    expect(await statusText(page)).toBe('Downloading 0.9.0 · 42%');
    await emitProgress(page, 500, null);
    await expect.poll(() => button.textContent()).toBe('Update');
    expect(await calls(page, 'app_update_install')).toEqual([]);
  });

  it('with automatic installs off offers the release; Update installs it and a refused install is offered again', async () => {
    const page = await openLive(
      { app_update_info: statusOf({ auto: false }) },
      {
        app_update_check: [{ value: V090 }],
        app_update_download: [{ value: { ...V090, notes: 'Fixes' } }],
        app_update_install: [{ error: 'The setup could not start' }],
        app_update_info: [{ value: statusOf({ auto: false }) }, { value: statusOf({ auto: false, ready: V090, attempts: [{ version: '0.9.0', from: '0.8.3', at: 1, notes: null }] }) }],
      },
    );
    const island = page.locator('.au-island');
    await island.waitFor();
    expect(await island.locator('.au-island-title').textContent()).toBe('Update available');
    expect(await statusText(page)).toBe('Version 0.9.0 is available.');
    await island.getByRole('button', { name: 'Update to 0.9.0' }).click();
    await page.getByText('Version 0.9.0 could not install. Try again.').waitFor();
    expect(await calls(page, 'app_update_download')).toHaveLength(1);
    expect(await calls(page, 'app_update_install')).toHaveLength(1);
    expect(await page.locator('.au-card details pre').textContent()).toBe('The setup could not start');
    expect(await page.getByRole('alertdialog').count()).toBe(0);
    expect(await island.locator('.au-island-title').textContent()).toBe('Update ready');
    await island.getByRole('button', { name: 'Later' }).click();
    await island.waitFor({ state: 'detached' });
    expect(await page.locator('.au-title-button').getAttribute('aria-label')).toBe('Restart to update to 0.9.0');
  });

  it('the switch asks the program and shows its answer', async () => {
    const page = await openLive(
      { app_update_info: statusOf({ auto: false }), app_update_check: null },
      { app_update_set_auto: [{ value: true, delayMs: 300 }] },
    );
    const toggle = page.getByRole('switch', { name: 'Install updates automatically' });
    await page.getByText('ZUV is up to date.').waitFor();
    expect(await toggle.getAttribute('aria-checked')).toBe('false');
    await toggle.click();
    await expect.poll(() => toggle.getAttribute('aria-checked')).toBe('true');
    expect(await calls(page, 'app_update_set_auto')).toEqual([{ enabled: true }]);
    expect(await toggle.getAttribute('aria-busy')).toBeNull();
    await page.getByRole('button', { name: 'Check now' }).click();
    await expect.poll(() => calls(page, 'app_update_check')).toHaveLength(2);
  });

  it('the first start on a new version says so with the notes', async () => {
    const page = await openLive({ app_update_info: statusOf({ current: '0.9.0', justUpdated: { version: '0.9.0', notes: '## Fixes\n- Faster start', date: null } }), app_update_check: null });
    await page.getByText('Updated to 0.9.0').waitFor();
    await page.getByText('Fixes Faster start').waitFor();
  });
});

describe('the update views in the frame', () => {
  const ADA = { id: 'u1', name: 'Ada', email: 'ada@example.test', joined: 1767225600, emailVerified: true, locale: 'en' };
  const OVERVIEW = {
    total: 0, skills: 0, mcp: 0, installable: 0, generatedAt: '', source: 'test', agents: [], installed: [], history: [],
    favorites: [], preferences: { theme: 'light', layout: 'grid', target: '' }, featured: [], authors: [], categories: [],
  };

  it.each<Theme>(['light', 'dark'])('the island and the title-bar button take their places in the header (%s)', async (theme) => {
    const page = keep(
      await openPage({
        colorScheme: theme,
        storage: { 'zuv.desktop.language': 'en', 'zuv-theme': theme, 'zuv-preview-preferences': JSON.stringify({ theme }) },
        initScript: desktopShellScript({
          defaults: {
            site_session: { signedIn: true, user: ADA, protected: true },
            site_me: { user: ADA },
            overview: { ...OVERVIEW, preferences: { ...OVERVIEW.preferences, theme } },
            app_update_info: statusOf({ auto: false, ready: V090 }),
            app_update_check: V090,
          },
        }),
      }),
    );
    await page.setViewportSize(VIEWPORT);
    const island = page.locator('.dk-island .au-island');
    // The start's check takes the offer away while it runs; the header is judged once it has
    // answered and the offer is back.
    await expect.poll(() => calls(page, 'app_update_check')).toHaveLength(1);
    await island.waitFor();
    await expect.poll(() => page.locator('.dk-chrome').getAttribute('data-condensed')).toBe('island');
    const cluster = await page.locator('.dk-cluster-row > *').evaluateAll((elements) => elements.map((element) => element.className));
    expect(cluster.at(-1)).toBe('au-title-button');
    expect(cluster.at(-2)).toContain('dk-account');
    await shoot(page, `app-update-frame-${theme}`);
    await island.getByRole('button', { name: 'Later' }).click();
    await island.waitFor({ state: 'detached' });
    expect(await page.locator('.dk-chrome').getAttribute('data-condensed')).not.toBe('island');
  });
});
