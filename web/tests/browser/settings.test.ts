// The Settings page in Chromium: saving each control with its status, one save at a time, the
// destination select, the Data group's folder buttons, arriving at a section, the preview's note
// and a motion preference that cannot be stored.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { closePagesAfterEach, openPage, setUpBrowser } from './harness';
import { desktopShellScript, type FakeCall, type Plans } from './fake-desktop';
import { answerHeld, holdCalls, shoot } from './page-records';

setUpBrowser();
const track = closePagesAfterEach();

type Language = 'en' | 'tr';
const pick = (language: Language, en: string, tr: string) => (language === 'tr' ? tr : en);

const ADA = { id: 'u1', name: 'Ada', email: 'ada@example.test', joined: 1767225600, emailVerified: true, locale: 'en' };
const agent = (id: string, name: string, detected: boolean) => ({ id, name, command: id, detected, evidence: '', skillCount: 0, root: '', skills: '', config: '', binary: null });
const OVERVIEW = {
  total: 0, skills: 0, mcp: 0, installable: 0, generatedAt: '', source: 'test', installed: [], history: [], favorites: [],
  agents: [agent('codex', 'Codex', false), agent('claude', 'Claude Code', true), agent('cursor', 'Cursor', false)],
  preferences: { theme: 'light', layout: 'grid', target: 'cursor' }, featured: [], authors: [], categories: [], tags: [],
  stateDir: '/home/ada/.local/share/com.zuvskills.desktop', backups: 0,
};

interface SettingsOptions {
  language?: Language;
  theme?: 'light' | 'dark';
  desktop?: boolean;
  plans?: Plans;
  initScript?: string;
}

async function openSettings(options: SettingsOptions = {}): Promise<Page> {
  const { language = 'en', theme = 'light', desktop = true, plans = {} } = options;
  const overview = { ...OVERVIEW, preferences: { ...OVERVIEW.preferences, theme } };
  const { page } = track(
    await openPage({
      viewport: { width: 1500, height: 980 },
      colorScheme: theme,
      storage: { 'zuv.desktop.language': language, 'zuv-theme': theme, 'zuv-preview-preferences': JSON.stringify({ theme }) },
      initScript: [
        desktop ? desktopShellScript({ defaults: { site_session: { signedIn: true, user: ADA, protected: true }, site_me: { user: ADA }, overview }, plans }) : '',
        options.initScript ?? '',
      ].join('\n'),
    }),
  );
  if (!desktop) await page.getByRole('button', { name: pick(language, 'Open the local preview', 'Yerel önizlemeyi aç') }).click();
  await page.locator('.dk-view:not([hidden])').waitFor();
  await page.getByRole('button', { name: /Account menu|Hesap menüsü/ }).click();
  await page.getByRole('menuitem', { name: pick(language, 'Settings', 'Ayarlar') }).click();
  await page.locator('#settings-title').waitFor();
  return page;
}

const calls = async (page: Page, command: string) =>
  (await page.evaluate(() => (window as unknown as { __fakeDesktop: { calls: FakeCall[] } }).__fakeDesktop.calls)).filter((call) => call.command === command);
const row = (page: Page, label: string) => page.locator('.st-row').filter({ has: page.locator('.st-row-label', { hasText: label }) });

describe('the settings page', () => {
  it.each<[Language, 'light' | 'dark']>([
    ['en', 'light'],
    ['tr', 'dark'],
  ])('shows General with every group and each later section under its heading (%s, %s)', async (language, theme) => {
    const page = await openSettings({ language, theme });
    // Arriving from the account menu focuses the page's heading.
    await expect.poll(() => page.evaluate(() => document.activeElement?.id)).toBe('settings-title');
    for (const title of [pick(language, 'Appearance', 'Görünüm'), pick(language, 'Catalog and installs', 'Katalog ve kurulum'), pick(language, 'Data', 'Veriler')]) {
      expect(await page.getByRole('group', { name: title, exact: true }).count()).toBe(1);
    }
    for (const heading of ['privacy-title', 'agents-title', 'reports-title', 'installed-title', 'activity-title']) {
      expect(await page.locator(`#${heading}`).count()).toBe(1);
    }
    expect(await row(page, pick(language, 'Theme', 'Tema')).locator('.st-row-help').textContent()).toBe(
      pick(language, 'System follows your desktop’s light or dark setting.', 'Sistem, masaüstünün açık veya koyu ayarını izler.'),
    );
    // The target is no longer detected: the select asks every time.
    expect(await row(page, pick(language, 'Default install destination', 'Varsayılan kurulum yeri')).getByRole('combobox').textContent()).toContain(
      pick(language, 'Ask every time', 'Her seferinde sor'),
    );
    expect(await page.getByRole('button', { name: pick(language, 'Open backups', 'Yedekleri aç') }).isDisabled()).toBe(true);
    expect(await page.locator('.st-preview-note').count()).toBe(0);
    await shoot(page, `settings-general-${theme}`);
  });

  it('saves one setting at a time and shows "Saved" on its own row', async () => {
    const saved = { ...OVERVIEW.preferences, theme: 'dark' };
    const page = await openSettings();
    await holdCalls(page, 'save_preferences');
    const theme = row(page, 'Theme');
    await theme.getByRole('button', { name: 'Dark', exact: true }).click();
    await theme.getByText('Saving…').waitFor();
    // The save takes a while: the second press lands while it runs, and is ignored.
    await theme.getByRole('button', { name: 'Light', exact: true }).click();
    expect(await theme.getByText('Saving…').count()).toBe(1);
    await answerHeld(page, 'save_preferences', { value: saved }, { release: true });
    await theme.getByText('Saved').waitFor();
    expect((await calls(page, 'save_preferences')).map((call) => (call.args as { preferences: { theme: string } }).preferences.theme)).toEqual(['dark']);
    await expect.poll(() => page.evaluate(() => document.documentElement.getAttribute('data-theme'))).toBe('dark');
    expect(await row(page, 'Catalog layout').locator('.st-save').count()).toBe(0);
  });

  it('shows the command’s text under "Data folder" when the folder cannot be opened', async () => {
    const page = await openSettings({ plans: { open_folder: [{ error: 'Bu klasör henüz yok.' }] } });
    await page.getByRole('button', { name: 'Open folder' }).click();
    await row(page, 'Data folder').getByRole('alert').filter({ hasText: 'Bu klasör henüz yok.' }).waitFor();
    expect((await calls(page, 'open_folder')).map((call) => call.args)).toEqual([{ id: 'app' }]);
  });

  it('keeps the old motion and says so when the choice cannot be stored', async () => {
    const page = await openSettings({
      initScript: `(() => { const set = Storage.prototype.setItem; Storage.prototype.setItem = function (key, value) { if (key === 'zuv-experience-v1' && String(value).includes('reduced')) throw new Error('quota'); return set.call(this, key, value); }; })();`,
    });
    const motion = row(page, 'Motion');
    await motion.getByRole('button', { name: 'Reduced', exact: true }).click();
    await motion.getByRole('alert').filter({ hasText: 'Could not save. Your previous setting was kept.' }).waitFor();
    expect(await motion.getByRole('button', { name: 'Full', exact: true }).getAttribute('aria-pressed')).toBe('true');
  });

  it('arrives at Installed tools scrolled there with its heading focused', async () => {
    const page = await openSettings();
    await page.keyboard.press('Control+k');
    await page.getByRole('combobox', { name: 'Search tools or pages' }).fill('installed');
    await page.locator('.cp-row .cp-row-name', { hasText: 'Installed tools' }).waitFor();
    await page.keyboard.press('Enter');
    await expect.poll(() => page.evaluate(() => document.activeElement?.id)).toBe('installed-title');
    // The section's top goes to the line under the chrome, or as near as the page's end allows.
    await expect
      .poll(() =>
        page.locator('.dk-scroll').evaluate((scroller) => {
          const section = document.getElementById('settings-installed');
          if (!section) return 'missing';
          const wanted = Math.min(scroller.scrollHeight - scroller.clientHeight, scroller.scrollTop + section.getBoundingClientRect().top - 148);
          return Math.abs(scroller.scrollTop - wanted) <= 1 && scroller.scrollTop > 0;
        }),
      )
      .toBe(true);
    await shoot(page, 'settings-installed-light');
  });

  it('in a plain browser leaves out the Data group and shows the preview note', async () => {
    const page = await openSettings({ desktop: false });
    expect(await page.getByRole('group', { name: 'Data' }).count()).toBe(0);
    expect(await page.locator('.st-preview-note').textContent()).toContain('This is the browser preview.');
    expect(await row(page, 'Setup guide').count()).toBe(0);
  });
});
