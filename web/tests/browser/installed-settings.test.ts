// The installed tools and the activity timeline of Settings in Chromium, inside the fake desktop:
// turning an install off and on (the returned record shows before the background reload),
// removal with its locked confirmation and the toasts after a good or a failed reload, a refused
// command, inspecting an item the catalogue does not hold, search and filters, keyboard paths and
// focus, both languages and both themes; in the browser preview the empty states.
import { mkdirSync } from 'node:fs';
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { closePagesAfterEach, openPage, setUpBrowser } from './harness';
import { desktopShellScript, type FakeCall, type Plans } from './fake-desktop';
import { answerHeld } from './page-records';

setUpBrowser();
const track = closePagesAfterEach();

type Language = 'en' | 'tr';
type Theme = 'light' | 'dark';
const pick = (language: Language, en: string, tr: string) => (language === 'tr' ? tr : en);

const ADA = { id: 'u1', name: 'Ada', email: 'ada@example.test', joined: 1767225600, emailVerified: true, locale: 'en' };
const agent = (id: string, name: string) => ({ id, name, command: id, detected: true, evidence: '', skillCount: 0, root: '', skills: '', config: '', binary: null });

/** Noon of the day `back` days before today, in local time, as RFC 3339 text in UTC. */
function dayAt(back: number, hour = 12, minute = 0): string {
  const date = new Date();
  date.setDate(date.getDate() - back);
  date.setHours(hour, minute, 0, 0);
  return date.toISOString();
}

const LONG_PATH = `/home/ada/.cursor/skills/${'very-deep-folder/'.repeat(8)}deep-research`;
const PDF = { id: 'r1', itemId: 'skill-pdf', agentId: 'claude', name: 'PDF Tools', type: 'skill', at: '2026-12-01T10:00:00Z', path: '/home/ada/.claude/skills/pdf-tools', hash: 'a'.repeat(64), createdMap: false, disabled: false };
const GITHUB = { id: 'r2', itemId: 'mcp-github', agentId: 'codex', name: 'GitHub MCP', type: 'mcp', at: '2026-11-20T08:30:00Z', path: '/home/ada/.codex/config.toml', key: 'zuv-0123456789abcdef', createdMap: false, disabled: true };
const DEEP = { id: 'r3', itemId: 'skill-deep', agentId: 'cursor', name: 'Deep Research', type: 'skill', at: '2026-10-02T16:05:00Z', path: LONG_PATH, createdMap: false, disabled: false };
const LEGACY = { id: 'r4', itemId: 'legacy-notes', agentId: 'zed', name: '', type: 'prompt', at: 'last week', path: '', createdMap: false, disabled: false };
const RECORDS = [PDF, GITHUB, DEEP, LEGACY];

const activity = (id: string, name: string, agentId: string, action: string, at: string) => ({ id, name, agentId, action, at });
const HISTORY = [
  activity('h1', 'PDF Tools', 'claude', 'enable', dayAt(0, 14, 5)),
  activity('h2', 'PDF Tools', 'claude', 'disable', dayAt(0, 9, 40)),
  activity('h3', 'Old Helper', 'claude', 'remove', dayAt(1, 18, 0)),
  activity('h4', 'PDF Tools', 'claude', 'install', dayAt(1, 8, 15)),
  activity('h5', 'GitHub MCP', 'codex', 'install', dayAt(400)),
  activity('h6', 'Hand Written', 'zed', 'upgrade', 'not a date'),
];

function overview(installed: unknown[] = RECORDS, history: unknown[] = HISTORY, theme: Theme = 'light') {
  return {
    total: 0, skills: 0, mcp: 0, installable: 0, generatedAt: '', source: 'test', installed, history, favorites: [],
    agents: [agent('codex', 'Codex'), agent('claude', 'Claude Code'), agent('cursor', 'Cursor')],
    preferences: { theme, layout: 'grid', target: 'claude' }, featured: [], authors: [], categories: [], tags: [],
    stateDir: '/home/ada/.local/share/com.zuvskills.desktop', backups: 0,
  };
}

interface OpenOptions {
  language?: Language;
  theme?: Theme;
  desktop?: boolean;
  installed?: unknown[];
  history?: unknown[];
  plans?: Plans;
  responders?: Record<string, string>;
  /** Commands whose calls wait until the test answers them (answerHeld). */
  held?: string[];
}

async function openSettings({ language = 'en', theme = 'light', desktop = true, installed, history, plans = {}, responders, held }: OpenOptions = {}): Promise<Page> {
  const { page } = track(
    await openPage({
      viewport: { width: 1500, height: 980 },
      colorScheme: theme,
      reducedMotion: 'reduce',
      storage: { 'zuv.desktop.language': language, 'zuv-theme': theme, 'zuv-preview-preferences': JSON.stringify({ theme }) },
      initScript: desktop
        ? desktopShellScript({
            defaults: { site_session: { signedIn: true, user: ADA, protected: true }, site_me: { user: ADA }, overview: overview(installed, history, theme) },
            plans,
            responders,
            held,
          })
        : undefined,
    }),
  );
  if (!desktop) await page.getByRole('button', { name: pick(language, 'Open the local preview', 'Yerel önizlemeyi aç') }).click();
  await page.locator('.dk-view:not([hidden])').waitFor();
  await page.getByRole('button', { name: /Account menu|Hesap menüsü/ }).click();
  await page.getByRole('menuitem', { name: pick(language, 'Settings', 'Ayarlar') }).click();
  await page.locator('#installed-title').waitFor();
  return page;
}

const calls = async (page: Page, command: string) =>
  (await page.evaluate(() => (window as unknown as { __fakeDesktop: { calls: FakeCall[] } }).__fakeDesktop.calls))
    .filter((call) => call.command === command)
    .map((call) => call.args);

const installed = (page: Page) => page.locator('#settings-installed');
const timeline = (page: Page) => page.locator('#settings-activity');
const rowOf = (page: Page, id: string) => installed(page).locator(`tr[data-record="${id}"]`);
const rowIds = (page: Page) => installed(page).locator('tbody tr').evaluateAll((rows) => rows.map((row) => row.getAttribute('data-record')));
const statusLine = (page: Page) => installed(page).locator('.st-live').textContent();
const focusedLabel = (page: Page) =>
  page.evaluate(() => {
    const active = document.activeElement;
    return active?.getAttribute('aria-label') || active?.id || active?.textContent || '';
  });

async function shoot(page: Page, name: string, section: 'installed' | 'activity' = 'installed'): Promise<void> {
  const folder = process.env.ZUV_SCREENSHOT_DIR;
  if (!folder) return;
  mkdirSync(folder, { recursive: true });
  await page.locator(`#settings-${section}`).evaluate((element) => element.scrollIntoView({ block: 'start' }));
  await page.screenshot({ path: `${folder}/${name}.png` });
}

describe('the installed tools', () => {
  it.each<Theme>(['light', 'dark'])('lists the records with their path, badges, agent and date (%s)', async (theme) => {
    const page = await openSettings({ theme });
    expect(await page.locator('#installed-title').textContent()).toBe('Installed tools, 4');
    expect(await installed(page).locator('.st-section-description').textContent()).toBe('Skills and MCP servers ZUV installed, across 4 agents.');
    expect(await installed(page).locator('thead th').allTextContents()).toEqual(['Tool', 'Type', 'Agent', 'Installed', 'Actions']);
    expect(await rowIds(page)).toEqual(['r1', 'r2', 'r3', 'r4']);
    expect(await rowOf(page, 'r2').locator('.ui-badge').allTextContents()).toEqual(['Off', 'MCP']);
    expect(await rowOf(page, 'r2').locator('.it-date').textContent()).toBe('Nov 20, 2026');
    // A hand-written record: no name, no path, an unknown type and agent, an unreadable date.
    const legacy = rowOf(page, 'r4');
    expect(await legacy.locator('.it-name').textContent()).toBe('legacy-notes');
    expect(await legacy.locator('.it-path').textContent()).toBe('No path recorded');
    expect(await legacy.locator('.ui-badge').allTextContents()).toEqual(['Skill']);
    expect(await legacy.locator('.st-agent-chip').textContent()).toBe('zed');
    expect(await legacy.locator('.it-date').textContent()).toBe('Unknown date');
    // A long path is cut and shown whole in its tooltip.
    const deepPath = rowOf(page, 'r3').locator('.it-path');
    expect(await deepPath.evaluate((element) => element.scrollWidth > element.clientWidth)).toBe(true);
    await deepPath.hover();
    await expect.poll(() => page.locator('.ui-tooltip').textContent()).toBe(LONG_PATH);
    expect(await statusLine(page)).toBe('4 of 4');
    expect(await installed(page).locator('.it-footnote').textContent()).toBe('Only installs made through ZUV are listed. Tools you added by hand stay untouched.');
    await page.mouse.move(0, 0);
    await shoot(page, `installed-records-${theme}`);
  });

  it('searches every word over name, agent and path and filters by type; Clear filters resets both', async () => {
    const page = await openSettings();
    const search = page.getByRole('searchbox', { name: 'Search installed tools' });
    await search.fill('claude pdf');
    await expect.poll(() => rowIds(page)).toEqual(['r1']);
    expect(await statusLine(page)).toBe('1 of 4');
    await search.fill('config.toml');
    await expect.poll(() => rowIds(page)).toEqual(['r2']);
    await search.fill('');
    await installed(page).getByRole('group', { name: 'Type', exact: true }).getByRole('button', { name: 'MCP' }).click();
    await expect.poll(() => rowIds(page)).toEqual(['r2']);
    await installed(page).getByRole('group', { name: 'Type', exact: true }).getByRole('button', { name: 'Skills' }).click();
    await expect.poll(() => rowIds(page)).toEqual(['r1', 'r3', 'r4']);
    await search.fill('nothing like this');
    await expect.poll(() => installed(page).locator('.ui-empty-title').textContent()).toBe('No matching installs');
    expect(await installed(page).locator('.ui-empty-body').textContent()).toBe('Try another tool, agent or path.');
    await page.getByRole('button', { name: 'Clear filters' }).click();
    await expect.poll(() => rowIds(page)).toEqual(['r1', 'r2', 'r3', 'r4']);
    expect(await search.inputValue()).toBe('');
    expect(await installed(page).getByRole('group', { name: 'Type', exact: true }).getByRole('button', { name: 'All', exact: true }).getAttribute('aria-pressed')).toBe('true');
  });

  it('turns a tool off: the returned record replaces the row before the background reload, then on again', async () => {
    const page = await openSettings({
      plans: {
        set_install_enabled: [{ value: { ...PDF, disabled: true } }, { value: PDF }],
        // The background reloads never answer within the test: what shows comes from the returned records.
        overview: [{ value: overview() }, { value: overview(), delayMs: 600_000 }, { value: overview(), delayMs: 600_000 }],
      },
    });
    await page.getByRole('button', { name: 'Turn PDF Tools off in Claude Code' }).click();
    await expect.poll(() => rowOf(page, 'r1').locator('.ui-badge').allTextContents()).toEqual(['Off', 'Skill']);
    await expect.poll(() => statusLine(page)).toBe('PDF Tools is off in Claude Code. Turn it on to use it again.');
    expect(await calls(page, 'set_install_enabled')).toEqual([{ id: 'r1', enabled: false }]);
    await expect.poll(async () => (await calls(page, 'overview')).length).toBe(2);

    await page.getByRole('button', { name: 'Turn PDF Tools on in Claude Code' }).click();
    await expect.poll(() => statusLine(page)).toBe('PDF Tools is on again in Claude Code.');
    expect(await rowOf(page, 'r1').locator('.ui-badge').allTextContents()).toEqual(['Skill']);
    expect(await calls(page, 'set_install_enabled')).toEqual([{ id: 'r1', enabled: false }, { id: 'r1', enabled: true }]);
    expect(await page.getByRole('button', { name: 'Turn PDF Tools off in Claude Code' }).evaluate((button) => button === document.activeElement)).toBe(true);
  });

  it('shows a refused command in the banner and changes nothing', async () => {
    const page = await openSettings({ plans: { set_install_enabled: [{ error: 'Kurulum kaydı bulunamadı.' }] } });
    await page.getByRole('button', { name: 'Turn GitHub MCP on in Codex' }).click();
    const banner = installed(page).locator('[role="alert"]');
    await expect.poll(() => banner.locator('.st-error-title').textContent()).toBe('The operation could not complete.');
    expect(await banner.locator('.st-error-body').textContent()).toBe('Nothing was changed. Check the details and try again.');
    expect(await banner.locator('code').textContent()).toBe('Kurulum kaydı bulunamadı.');
    expect(await rowOf(page, 'r2').locator('.ui-badge').allTextContents()).toEqual(['Off', 'MCP']);
    expect(await calls(page, 'overview')).toHaveLength(1);
  });

  it.each<Theme>(['light', 'dark'])('removes after a confirmation that is locked while the removal runs (%s)', async (theme) => {
    const page = await openSettings({
      theme,
      plans: { overview: [{ value: overview(RECORDS, HISTORY, theme) }, { value: overview([GITHUB, DEEP, LEGACY], HISTORY, theme) }] },
      held: ['remove_item'],
    });
    await page.getByRole('button', { name: 'Remove PDF Tools from Claude Code' }).click();
    const dialog = page.getByRole('dialog', { name: 'Remove PDF Tools?' });
    await dialog.waitFor();
    expect(await dialog.locator('.ui-dialog-description').textContent()).toBe(
      'Only the install in Claude Code is removed. Other agents keep their copy, and changed agent files are restored from the backup.',
    );
    expect(await dialog.locator('.it-path').textContent()).toBe('/home/ada/.claude/skills/pdf-tools');
    expect(await focusedLabel(page)).toBe('Cancel');
    await shoot(page, `installed-remove-dialog-${theme}`);

    // Held by its element: while busy the button's label is hidden, and with it its name.
    const remove = await dialog.getByRole('button', { name: 'Remove' }).elementHandle();
    if (!remove) throw new Error('no Remove button');
    await remove.click();
    await expect.poll(() => remove.getAttribute('aria-busy')).toBe('true');
    expect(await dialog.getByRole('button', { name: 'Cancel' }).isDisabled()).toBe(true);
    await page.keyboard.press('Escape');
    await dialog.locator('.ui-dialog-close').evaluate((button: HTMLButtonElement) => button.click());
    expect(await dialog.isVisible()).toBe(true);
    expect(await statusLine(page)).toBe('Updating tool…');

    await answerHeld(page, 'remove_item', { value: null });
    await expect.poll(() => dialog.count()).toBe(0);
    expect(await rowIds(page)).toEqual(['r2', 'r3', 'r4']);
    expect(await calls(page, 'remove_item')).toEqual([{ id: 'r1' }]);
    await expect.poll(() => page.locator('.ui-toast').textContent()).toContain('Tool removed. Other installations are intact.');
    expect(await statusLine(page)).toBe('PDF Tools was removed from Claude Code.');
    expect(await focusedLabel(page)).toBe('installed-title');
  }, 60_000);

  it('keeps the removal when the reload after it fails, and asks to refresh', async () => {
    const page = await openSettings({ plans: { remove_item: [{ value: null }], overview: [{ value: overview() }, { error: 'Kurulum kaydı okunamadı: x' }] } });
    await page.getByRole('button', { name: 'Remove Deep Research from Cursor' }).click();
    await page.getByRole('dialog').getByRole('button', { name: 'Remove' }).click();
    await expect.poll(() => page.locator('.ui-toast').textContent()).toContain('Tool removed. Refresh to try loading the latest history again.');
    expect(await rowIds(page)).toEqual(['r1', 'r2', 'r4']);
    // The toast stands inside the confirmation until it closes; the panel's own banner never shows.
    await page.getByRole('dialog').waitFor({ state: 'detached' });
    expect(await installed(page).locator('.st-error').count()).toBe(0);
  });

  it('closes the confirmation on a failed removal and shows the failure', async () => {
    const page = await openSettings({ plans: { remove_item: [{ error: 'Skill klasörü kaldırılamadı: izin yok' }] } });
    const remove = page.getByRole('button', { name: 'Remove PDF Tools from Claude Code' });
    await remove.click();
    await page.getByRole('dialog').getByRole('button', { name: 'Remove' }).click();
    await expect.poll(() => installed(page).locator('[role="alert"] code').textContent()).toBe('Skill klasörü kaldırılamadı: izin yok');
    expect(await page.getByRole('dialog').count()).toBe(0);
    expect(await rowIds(page)).toEqual(['r1', 'r2', 'r3', 'r4']);
    expect(await remove.evaluate((button) => button === document.activeElement)).toBe(true);
  });

  it('says an item the catalogue does not hold could not be found', async () => {
    // Browse's landing asks for its own items in the background: only this id answers nothing.
    const page = await openSettings({ responders: { get_item: "(args) => (args.id === 'legacy-notes' ? null : { id: args.id })" } });
    await page.getByRole('button', { name: 'Inspect legacy-notes' }).click();
    await expect.poll(() => installed(page).locator('[role="alert"] code').textContent()).toBe('This tool could not be found.');
    const asked = (await calls(page, 'get_item')) as { id: string }[];
    expect(asked.filter((args) => args.id === 'legacy-notes')).toEqual([{ id: 'legacy-notes' }]);
  });

  it('refreshes, and shows a failed refresh in the banner', async () => {
    const page = await openSettings({ plans: { overview: [{ value: overview() }, { value: overview() }, { error: 'Kurulum kaydı okunamadı: x' }] } });
    const refresh = installed(page).getByRole('button', { name: 'Refresh' });
    await refresh.click();
    await expect.poll(() => statusLine(page)).toBe('Installed list updated.');
    await refresh.click();
    await expect.poll(() => installed(page).locator('[role="alert"] code').textContent()).toBe('Kurulum kaydı okunamadı: x');
    expect(await calls(page, 'overview')).toHaveLength(3);
  });

  it('is used from the keyboard: through the table into the dialog and back', async () => {
    const page = await openSettings({ plans: { remove_item: [{ value: null }], overview: [{ value: overview() }, { value: overview([PDF, DEEP, LEGACY]) }] } });
    await page.getByRole('searchbox', { name: 'Search installed tools' }).focus();
    const seen: string[] = [];
    for (let step = 0; step < 30 && !seen.includes('Remove GitHub MCP from Codex'); step += 1) {
      await page.keyboard.press('Tab');
      seen.push(await focusedLabel(page));
    }
    expect(seen.slice(0, 8)).toEqual(['All', 'Skills', 'MCP', 'Inspect PDF Tools', 'Turn PDF Tools off in Claude Code', 'Remove PDF Tools from Claude Code', 'Inspect GitHub MCP', 'Turn GitHub MCP on in Codex']);
    expect(seen.at(-1)).toBe('Remove GitHub MCP from Codex');

    await page.keyboard.press('Enter');
    await page.getByRole('dialog', { name: 'Remove GitHub MCP?' }).waitFor();
    expect(await focusedLabel(page)).toBe('Cancel');
    await page.keyboard.press('Escape');
    await expect.poll(() => page.getByRole('dialog').count()).toBe(0);
    expect(await focusedLabel(page)).toBe('Remove GitHub MCP from Codex');

    await page.keyboard.press('Enter');
    await page.getByRole('dialog').waitFor();
    await page.keyboard.press('Tab');
    expect(await focusedLabel(page)).toBe('Remove');
    await page.keyboard.press('Enter');
    await expect.poll(() => rowIds(page)).toEqual(['r1', 'r3', 'r4']);
    await expect.poll(() => focusedLabel(page)).toBe('installed-title');
    expect(await calls(page, 'remove_item')).toEqual([{ id: 'r2' }]);
  });

  it('speaks Turkish', async () => {
    const page = await openSettings({ language: 'tr', plans: { get_item: [{ value: null }] } });
    expect(await page.locator('#installed-title').textContent()).toBe('Kurulu araçlar, 4');
    expect(await installed(page).locator('.st-section-description').textContent()).toBe('ZUV’nin 4 ajana kurduğu skill ve MCP sunucuları.');
    expect(await installed(page).locator('thead th').allTextContents()).toEqual(['Araç', 'Tür', 'Ajan', 'Kuruldu', 'İşlemler']);
    expect(await rowOf(page, 'r2').locator('.ui-badge').allTextContents()).toEqual(['Kapalı', 'MCP']);
    expect(await rowOf(page, 'r4').locator('.it-path').textContent()).toBe('Konum kaydı yok');
    expect(await rowOf(page, 'r4').locator('.it-date').textContent()).toBe('Tarih bilinmiyor');
    expect(await rowOf(page, 'r2').locator('.it-date').textContent()).toBe('20 Kas 2026');
    expect(await statusLine(page)).toBe('4 kurulumdan 4');
    for (const name of ['PDF Tools aracını Claude Code ajanında kapat', 'GitHub MCP aracını Codex ajanında aç', 'Deep Research kurulumunu Cursor ajanından kaldır', 'PDF Tools ayrıntıları']) {
      expect(await page.getByRole('button', { name, exact: true }).count()).toBe(1);
    }
    expect(await page.getByRole('searchbox', { name: 'Kurulu araçlarda ara' }).getAttribute('placeholder')).toBe('Araç, ajan veya konum ara');
    expect(await installed(page).getByRole('group', { name: 'Tür', exact: true }).getByRole('button').allTextContents()).toEqual(['Tümü', 'Skills', 'MCP']);
    await page.getByRole('button', { name: 'PDF Tools kurulumunu Claude Code ajanından kaldır' }).click();
    const dialog = page.getByRole('dialog', { name: 'PDF Tools kaldırılsın mı?' });
    expect(await dialog.locator('.ui-dialog-description').textContent()).toBe(
      'Yalnızca Claude Code içindeki kurulum kaldırılır. Diğer ajanlar kendi kopyalarını korur; değişen ajan dosyaları yedekten geri yüklenir.',
    );
    expect(await dialog.locator('.ui-dialog-footer button').allTextContents()).toEqual(['Vazgeç', 'Kaldır']);
    await dialog.getByRole('button', { name: 'Vazgeç' }).click();
    await page.getByRole('button', { name: 'legacy-notes ayrıntıları' }).click();
    await expect.poll(() => installed(page).locator('[role="alert"] code').textContent()).toBe('Bu araç katalogda bulunamadı.');
    expect(await installed(page).locator('.st-error-title').textContent()).toBe('İşlem tamamlanamadı.');
    await installed(page).getByRole('searchbox').fill('yok böyle');
    await expect.poll(() => installed(page).locator('.ui-empty-title').textContent()).toBe('Eşleşen kurulum yok');
    expect(await installed(page).getByRole('button', { name: 'Filtreleri temizle' }).count()).toBe(1);
  });
});

describe('the activity timeline', () => {
  const dayTitles = (page: Page) => timeline(page).locator('.tl-day-title').allTextContents();
  const entryNames = (page: Page) => timeline(page).locator('.tl-name').allTextContents();

  it.each<Theme>(['light', 'dark'])('groups the entries by day, newest first, unreadable dates last (%s)', async (theme) => {
    const page = await openSettings({ theme });
    const titles = await dayTitles(page);
    expect(titles.slice(0, 2)).toEqual(['Today', 'Yesterday']);
    expect(titles[2]).toMatch(/, \d{4}$/);
    expect(titles[3]).toBe('Unknown date');
    expect(await entryNames(page)).toEqual(['PDF Tools', 'PDF Tools', 'Old Helper', 'PDF Tools', 'GitHub MCP', 'Hand Written']);
    expect(await timeline(page).locator('.tl-action').allTextContents()).toEqual(['Turned on', 'Turned off', 'Removed', 'Installed', 'Installed', 'upgrade']);
    expect(await timeline(page).locator('.tl-time').allTextContents()).toEqual(['2:05 PM', '9:40 AM', '6:00 PM', '8:15 AM', '12:00 PM', '—']);
    expect(await timeline(page).locator('[data-action="remove"] [data-removal]').count()).toBe(1);
    expect(await timeline(page).locator('[data-removal]').count()).toBe(1);
    expect(await timeline(page).locator('.st-live').textContent()).toBe('6 events');
    await shoot(page, `activity-records-${theme}`, 'activity');
  });

  it('filters by event and searches name and agent; Show all activity resets both', async () => {
    const page = await openSettings();
    const types = timeline(page).getByRole('group', { name: 'Event type', exact: true });
    await types.getByRole('button', { name: 'Installs' }).click();
    await expect.poll(() => entryNames(page)).toEqual(['PDF Tools', 'GitHub MCP']);
    expect(await timeline(page).locator('.st-live').textContent()).toBe('2 events');
    await types.getByRole('button', { name: 'Removals' }).click();
    await expect.poll(() => entryNames(page)).toEqual(['Old Helper']);
    expect(await timeline(page).locator('.st-live').textContent()).toBe('1 event');
    await types.getByRole('button', { name: 'All', exact: true }).click();
    await page.getByRole('searchbox', { name: 'Search activity' }).fill('codex');
    await expect.poll(() => entryNames(page)).toEqual(['GitHub MCP']);
    await page.getByRole('searchbox', { name: 'Search activity' }).fill('zzz');
    await expect.poll(() => timeline(page).locator('.ui-empty-title').textContent()).toBe('No matching activity');
    await page.getByRole('button', { name: 'Show all activity' }).click();
    await expect.poll(() => entryNames(page)).toHaveLength(6);
  });

  it('shows a failed refresh in its own banner', async () => {
    const page = await openSettings({ plans: { overview: [{ value: overview() }, { error: 'Kurulum kaydı okunamadı: x' }] } });
    await timeline(page).getByRole('button', { name: 'Refresh' }).click();
    const banner = timeline(page).locator('[role="alert"]');
    await expect.poll(() => banner.locator('.st-error-title').textContent()).toBe('Could not refresh history.');
    expect(await banner.locator('.st-error-body').textContent()).toBe('Select Refresh to try again.');
    expect(await banner.locator('code').textContent()).toBe('Kurulum kaydı okunamadı: x');
    expect(await installed(page).locator('[role="alert"]').count()).toBe(0);
  });

  it('speaks Turkish', async () => {
    const page = await openSettings({ language: 'tr' });
    expect(await page.locator('#activity-title').textContent()).toBe('Geçmiş');
    expect(await timeline(page).locator('.st-section-description').textContent()).toBe('ZUV’nin yaptığı her kurulum ve kaldırma, en yenisi üstte.');
    const titles = await dayTitles(page);
    expect([titles[0], titles[1], titles[3]]).toEqual(['Bugün', 'Dün', 'Tarih bilinmiyor']);
    expect(await timeline(page).locator('.tl-action').allTextContents()).toEqual(['Açıldı', 'Kapatıldı', 'Kaldırıldı', 'Kuruldu', 'Kuruldu', 'upgrade']);
    expect(await timeline(page).locator('.tl-time').first().textContent()).toBe('14:05');
    expect(await timeline(page).locator('.st-live').textContent()).toBe('6 işlem');
    expect(await timeline(page).getByRole('group', { name: 'İşlem türü', exact: true }).getByRole('button').allTextContents()).toEqual(['Tümü', 'Kurulumlar', 'Kaldırmalar']);
    expect(await page.getByRole('searchbox', { name: 'Geçmişte ara' }).getAttribute('placeholder')).toBe('Araç veya ajan ara');
  });
});

describe('empty', () => {
  it.each<[Language, Theme]>([
    ['en', 'light'],
    ['en', 'dark'],
    ['tr', 'light'],
  ])('the desktop with nothing installed yet offers Browse tools (%s, %s)', async (language, theme) => {
    const page = await openSettings({ language, theme, installed: [], history: [] });
    expect(await installed(page).locator('.ui-empty-title').textContent()).toBe(pick(language, 'Nothing installed yet', 'Henüz kurulu araç yok'));
    expect(await installed(page).locator('.st-section-description').textContent()).toBe(
      pick(language, 'Skills and MCP servers ZUV installs show up here.', 'ZUV’nin kurduğu skill ve MCP sunucuları burada görünür.'),
    );
    expect(await timeline(page).locator('.ui-empty-title').textContent()).toBe(pick(language, 'No activity yet', 'Henüz işlem yok'));
    expect(await timeline(page).locator('.ui-empty-body').textContent()).toBe(
      pick(language, 'Installs and removals appear here with the agent and time.', 'Kurulum ve kaldırmalar ajan ve saatiyle burada görünür.'),
    );
    expect(await installed(page).getByRole('searchbox').count()).toBe(0);
    await shoot(page, `installed-empty-${language}-${theme}`);
    await installed(page).getByRole('button', { name: pick(language, 'Browse tools', 'Araçlara göz at') }).click();
    await expect.poll(() => page.locator('#settings-title').count()).toBe(0);
  });

  it.each<Theme>(['light', 'dark'])('the browser preview shows both empty states (%s)', async (theme) => {
    const page = await openSettings({ desktop: false, theme });
    expect(await installed(page).locator('.ui-empty-title').textContent()).toBe('Nothing installed yet');
    expect(await timeline(page).locator('.ui-empty-title').textContent()).toBe('No activity yet');
    expect(await timeline(page).getByRole('button', { name: 'Browse tools' }).count()).toBe(1);
    await shoot(page, `installed-preview-${theme}`);
  });
});
