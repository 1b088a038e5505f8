// Tool usage measurement in Chromium against the fake desktop: the settings block with the
// recent-task votes, the deletion dialog's focus and its refusal to close while deleting, the
// vote in the installed table and on an installed card, measurement off, and the browser
// preview, where neither the block nor a vote shows.
import { mkdirSync } from 'node:fs';
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { CARD_ITEMS } from '../../gallery/fixtures/catalog';
import { closePagesAfterEach, openGallery, openPage, setUpBrowser } from './harness';
import { desktopShellScript, type FakeCall, type Plans } from './fake-desktop';

setUpBrowser();
const track = closePagesAfterEach();

type Theme = 'light' | 'dark';

const ON = { enabled: true, registered: true, deletionPending: false };
const OFF = { enabled: false, registered: false, deletionPending: false };
const PENDING = { enabled: false, registered: true, deletionPending: true };
const ADA = { id: 'u1', name: 'Ada', email: 'ada@example.test', joined: 1767225600, emailVerified: true, locale: 'en' };
const agent = (id: string, name: string) => ({ id, name, command: id, detected: true, evidence: '', skillCount: 0, root: '', skills: '', config: '', binary: null });
const PDF = { id: 'r1', itemId: 'skill-pdf', agentId: 'claude', name: 'PDF Tools', type: 'skill', at: '2026-12-01T10:00:00Z', path: '/home/ada/.claude/skills/pdf-tools', hash: 'a'.repeat(64), createdMap: false, disabled: false };
const GITHUB = { id: 'r2', itemId: 'mcp-github', agentId: 'codex', name: 'GitHub MCP', type: 'mcp', at: '2026-11-20T08:30:00Z', path: '/home/ada/.codex/config.toml', key: 'zuv-0123456789abcdef', createdMap: false, disabled: false };

function overview(theme: Theme) {
  return {
    total: 0, skills: 0, mcp: 0, installable: 0, generatedAt: '', source: 'test', installed: [PDF, GITHUB], history: [], favorites: [],
    agents: [agent('codex', 'Codex'), agent('claude', 'Claude Code')], preferences: { theme, layout: 'grid', target: 'claude' },
    featured: [], authors: [], categories: [], tags: [], stateDir: '/home/ada/.local/share/com.zuvskills.desktop', backups: 0,
  };
}

const report = (id: string, at: number, name: string, skills: string[]) => ({
  report: { id, at, agent: { name }, skills: skills.map((key) => ({ id: key })) }, status: 'local', attempts: 0, receivedAt: at,
});
const REPORTS = [
  report('t1', Date.UTC(2026, 11, 14, 9), 'claude', ['k:pdf-tools', 'p:acme/tests-first']),
  report('t2', Date.UTC(2026, 11, 13, 9), 'codex', []),
  report('t3', Date.UTC(2026, 11, 12, 9), 'codex', ['u:c0ffee']),
];
const SUMMARY = {
  uploadEnabled: false, registered: true, inbox: '/home/ada/.zuv/reports/inbox', total: 0, pending: 0, sent: 0, rejected: 0, local: 0,
  invalidLines: 0, lastIngest: null, lastSync: null, overall: { key: 'all', reports: 0, success: null, rating: null, tokens: null }, agents: [], skills: [],
};

interface OpenOptions {
  theme?: Theme;
  desktop?: boolean;
  status?: unknown;
  plans?: Plans;
  held?: string[];
}

/** The real page on its settings, in the desktop shell or the browser preview. */
async function openSettings({ theme = 'light', desktop = true, status = ON, plans = {}, held }: OpenOptions = {}): Promise<Page> {
  const { page } = track(
    await openPage({
      viewport: { width: 1500, height: 980 },
      colorScheme: theme,
      storage: { 'zuv.desktop.language': 'en', 'zuv-theme': theme, 'zuv-preview-preferences': JSON.stringify({ theme }) },
      initScript: desktop
        ? desktopShellScript({
            defaults: {
              site_session: { signedIn: true, user: ADA, protected: true }, site_me: { user: ADA }, overview: overview(theme),
              agent_health: [], report_setup: { collect: null, off: [], agents: [] }, reports_summary: SUMMARY, reports_list: REPORTS,
              get_measurement_status: status, measurement_feedback: null,
            },
            plans,
            held,
          })
        : undefined,
    }),
  );
  if (!desktop) await page.getByRole('button', { name: 'Open the local preview' }).click();
  await page.locator('.dk-view:not([hidden])').waitFor();
  await page.getByRole('button', { name: 'Account menu' }).click();
  await page.getByRole('menuitem', { name: 'Settings' }).click();
  await page.locator('#settings-reports').waitFor();
  return page;
}

const calls = async (page: Page, command: string) =>
  (await page.evaluate(() => (window as unknown as { __fakeDesktop: { calls: FakeCall[] } }).__fakeDesktop.calls))
    .filter((call) => call.command === command)
    .map((call) => call.args);

const block = (page: Page) => page.locator('[data-measurement]');
const measurementSwitch = (page: Page) => page.getByRole('switch', { name: /Share tool usage with/ });
const dialog = (page: Page) => page.locator('dialog.ag-measurement-dialog');
const installedRow = (page: Page, id: string) => page.locator(`#settings-installed tr[data-record="${id}"]`);

async function shoot(page: Page, name: string, target: string): Promise<void> {
  const folder = process.env.ZUV_SCREENSHOT_DIR;
  if (!folder) return;
  mkdirSync(folder, { recursive: true });
  await page.locator(target).evaluate((element) => element.scrollIntoView({ block: 'center' }));
  await page.screenshot({ path: `${folder}/${name}.png` });
}

describe('the measurement settings', () => {
  it.each<Theme>(['light', 'dark'])('show the switch on and the recent tasks with skills (%s)', async (theme) => {
    const page = await openSettings({ theme });
    await expect.poll(() => measurementSwitch(page).getAttribute('aria-checked')).toBe('true');
    const recent = block(page).getByRole('group', { name: 'Rate tools from recent tasks' });
    await expect.poll(() => recent.locator('.ag-recent-report').count()).toBe(2);
    expect(await recent.locator('.ag-recent-head').allTextContents()).toEqual(['Claude Code · Dec 14, 2026', 'Codex · Dec 12, 2026']);
    expect(await recent.locator('.ag-recent-name').allTextContents()).toEqual(['pdf-tools', 'acme/tests-first', 'c0ffee']);
    expect(await calls(page, 'reports_list')).toContainEqual({ limit: 20 });
    await shoot(page, `browser-settings-measurement-on-${theme}`, '[data-measurement]');
  });

  it.each<Theme>(['light', 'dark'])('ask before deleting, with the focus on "Cancel", and refuse to close while deleting (%s)', async (theme) => {
    const page = await openSettings({ theme, held: ['measurement_forget'] });
    await block(page).getByRole('button', { name: 'Delete data' }).click();
    await dialog(page).waitFor();
    await expect.poll(() => page.evaluate(() => document.activeElement?.textContent)).toBe('Cancel');
    await shoot(page, `browser-settings-measurement-delete-${theme}`, 'dialog.ag-measurement-dialog');
    await dialog(page).getByRole('button', { name: 'Delete data' }).click();
    await expect.poll(() => dialog(page).getByRole('button', { name: 'Cancel' }).isDisabled()).toBe(true);
    await page.keyboard.press('Escape');
    await dialog(page).getByRole('button', { name: 'Cancel' }).click({ force: true });
    expect(await dialog(page).evaluate((element) => (element as HTMLDialogElement).open)).toBe(true);
    // The dialog shows its wait before the call reaches the desktop: answer once it is held there.
    await expect
      .poll(() =>
        page.evaluate(
          (pending) => (window as unknown as { __fakeDesktop: { answer: (command: string, plan: unknown) => boolean } }).__fakeDesktop.answer('measurement_forget', { value: pending }),
          PENDING,
        ),
      )
      .toBe(true);
    await dialog(page).waitFor({ state: 'hidden' });
    await expect.poll(() => block(page).locator('.st-row').nth(1).textContent()).toContain('Deletion is queued. ZUV will retry automatically.');
    expect(await block(page).locator('.ag-measurement-message').count()).toBe(0);
  });

  it('show neither a vote nor the recent tasks while measurement is off', async () => {
    const page = await openSettings({ status: OFF });
    await expect.poll(() => measurementSwitch(page).getAttribute('aria-checked')).toBe('false');
    await installedRow(page, 'r1').waitFor();
    expect(await page.locator('.measurement-feedback').count()).toBe(0);
    expect(await page.locator('.ag-recent').count()).toBe(0);
    expect(await calls(page, 'reports_list')).toEqual([]);
  });

  it('are not shown in the browser preview, and no vote is', async () => {
    const page = await openSettings({ desktop: false });
    await page.locator('#settings-installed').waitFor();
    expect(await page.locator('[data-measurement]').count()).toBe(0);
    expect(await page.locator('.measurement-feedback').count()).toBe(0);
  });
});

describe('the vote on an installed tool', () => {
  it.each<Theme>(['light', 'dark'])('in the installed table sends the record’s item and agent (%s)', async (theme) => {
    const page = await openSettings({ theme });
    const vote = installedRow(page, 'r2').getByRole('group', { name: 'Rate GitHub MCP' });
    await vote.getByRole('button', { name: 'GitHub MCP was useful' }).click();
    await expect.poll(() => vote.getByRole('button', { name: 'GitHub MCP was useful' }).getAttribute('aria-pressed')).toBe('true');
    expect(await calls(page, 'measurement_feedback')).toEqual([{ itemId: 'mcp-github', useful: true, agentId: 'codex' }]);
    expect(await vote.getByRole('status').textContent()).toBe('Feedback saved.');
    await page.mouse.move(5, 5);
    await shoot(page, `browser-installed-vote-${theme}`, '#settings-installed');
  });

  it('in the installed table shows its error line when the vote fails', async () => {
    const page = await openSettings({ plans: { measurement_feedback: [{ error: 'Could not access reports.' }] } });
    const vote = installedRow(page, 'r1').getByRole('group', { name: 'Rate PDF Tools' });
    await vote.getByRole('button', { name: 'PDF Tools was not useful' }).click();
    await expect.poll(() => vote.locator('.measurement-feedback-error').textContent()).toBe('Vote could not be saved.');
    expect(await calls(page, 'measurement_feedback')).toEqual([{ itemId: 'skill-pdf', useful: false, agentId: 'claude' }]);
  });

  it('on an installed card sends the item and the install target, and shows the error on a failure', async () => {
    const item = CARD_ITEMS[3];
    if (!item) throw new Error('no installed card');
    const { page } = track(
      await openGallery('cards', {
        viewport: { width: 1500, height: 980 },
        initScript: desktopShellScript({
          defaults: { get_measurement_status: ON },
          plans: { measurement_feedback: [{ value: null }, { error: 'Could not access reports.' }] },
        }),
      }),
    );
    const vote = page.locator('.cc-card').getByRole('group', { name: `Rate ${item.name}` });
    await vote.getByRole('button', { name: `${item.name} was useful` }).click();
    await expect.poll(() => vote.getByRole('button', { name: `${item.name} was useful` }).getAttribute('aria-pressed')).toBe('true');
    await vote.getByRole('button', { name: `${item.name} was not useful` }).click();
    await expect.poll(() => vote.locator('.measurement-feedback-error').textContent()).toBe('Vote could not be saved.');
    expect(await calls(page, 'measurement_feedback')).toEqual([
      { itemId: item.id, useful: true, agentId: 'claude' },
      { itemId: item.id, useful: false, agentId: 'claude' },
    ]);
    // Only the installed item asks for a vote, once as a card and once as a row.
    expect(await page.locator('.measurement-feedback').count()).toBe(2);
  });
});
