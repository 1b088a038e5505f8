// The agents section and the reports section's health panel in Chromium on the gallery page,
// against the fake desktop: detected and not detected agents, badges and counts, the open-folder
// failure banner, an agent with three issues, Repair (the unverified flash, a failure), "Check
// again", keyboard paths, both languages and both themes; in the browser preview an empty health
// and no desktop buttons.
import { mkdirSync } from 'node:fs';
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { closePagesAfterEach, setUpBrowser } from './harness';
import { type PlannedAnswer, desktopShellScript } from './fake-desktop';
import { callsOf, openAgentsSettings } from './agents-settings-page';
import { answerHeld, holdCalls } from './page-records';

setUpBrowser();

const track = closePagesAfterEach();

interface Health {
  id: string;
  name: string;
  detected: boolean;
  [key: string]: unknown;
}

function health(id: string, name: string, change: Record<string, unknown> = {}): Health {
  return {
    id, name, detected: true, evidence: 'Yapılandırma bulundu', binary: null, root: `/home/ada/.${id}`,
    skillsDir: `/home/ada/.${id}/skills`, skillsDirExists: true, skillsDirWritable: true, skillCount: 0,
    config: `/home/ada/.${id}/mcp.json`, configStatus: 'ok', mcpServers: 0, records: [], reportSkill: 'missing', ok: true,
    ...change,
  };
}

const MISSING = {
  id: 'r2', itemId: 'skill-demo', name: 'Demo', type: 'skill', path: '/home/ada/.claude/skills/demo', status: 'missing', repairable: true,
};
const MODIFIED = {
  id: 'r3', itemId: 'skill-notes', name: 'Notes', type: 'skill', path: '/home/ada/.claude/skills/notes', status: 'modified',
  detail: 'Files differ from the installed version.', repairable: false,
};
const INTACT = { ...MISSING, id: 'r1', name: 'Intact', status: 'ok', repairable: false };

/** Claude Code with three issues, a read-only Codex, Cursor without a configuration, Gemini only in the health. */
const WITH_ISSUES = [
  health('codex', 'Codex', { skillsDirWritable: false, skillCount: 1, mcpServers: 1, config: '/home/ada/.codex/config.toml' }),
  health('claude', 'Claude Code', {
    skillCount: 3, mcpServers: 2, configStatus: 'invalid', configError: 'JSON: expected value at line 1 column 1',
    records: [INTACT, MISSING, MODIFIED], ok: false, skillsDir: '/home/ada/.claude/skills', config: '/home/ada/.claude.json',
  }),
  health('omp', 'Oh My Pi', { detected: false, evidence: 'Bulunamadı', skillsDirExists: false, skillsDirWritable: null, configStatus: 'missing' }),
  health('cursor', 'Cursor', { skillsDirExists: false, configStatus: 'missing' }),
  health('opencode', 'OpenCode', { detected: false, evidence: 'Bulunamadı', skillsDirWritable: null, configStatus: 'missing' }),
  health('antigravity', 'Antigravity', { detected: false, evidence: 'Bulunamadı', skillsDirWritable: null, configStatus: 'missing' }),
  health('gemini', 'Gemini CLI', { evidence: 'Komut bulundu', binary: '/usr/bin/gemini', configStatus: 'missing' }),
];
const REPAIRED = WITH_ISSUES.map((entry) =>
  entry.id === 'claude' ? { ...entry, records: [INTACT, { ...MISSING, status: 'ok', repairable: false }, MODIFIED] } : entry,
);
const ALL_GOOD = WITH_ISSUES.map((entry) =>
  entry.id === 'claude'
    ? { ...entry, configStatus: 'ok', configError: undefined, records: [INTACT], ok: true }
    : entry.id === 'codex'
      ? { ...entry, skillsDirWritable: true }
      : entry,
);

/** The reports section's own data: nothing collected yet. */
const REPORT_DEFAULTS = {
  report_setup: { collect: null, off: [], agents: [] },
  reports_summary: {
    uploadEnabled: false, registered: false, inbox: '/home/ada/.zuv/reports/inbox', total: 0, pending: 0, sent: 0, rejected: 0, local: 0,
    invalidLines: 0, lastIngest: null, lastSync: null, overall: { key: 'all', reports: 0, success: null, rating: null, tokens: null }, agents: [], skills: [],
  },
};

interface OpenOptions {
  theme?: 'light' | 'dark';
  language?: 'en' | 'tr';
  desktop?: boolean;
  plans?: Record<string, PlannedAnswer[]>;
}

async function openSettings({ theme = 'light', language = 'en', desktop = true, plans = {} }: OpenOptions = {}): Promise<Page> {
  const initScript = desktop
    ? desktopShellScript({ defaults: REPORT_DEFAULTS, plans: { agent_health: [{ value: WITH_ISSUES }], ...plans } })
    : undefined;
  const { page } = track(await openAgentsSettings({ theme, language, initScript }));
  return page;
}

async function shoot(page: Page, name: string): Promise<void> {
  const folder = process.env.ZUV_SCREENSHOT_DIR;
  if (!folder) return;
  mkdirSync(folder, { recursive: true });
  await page.screenshot({ path: `${folder}/${name}.png` });
  // The reports section, lower on the page, in a second picture of the same size.
  await page.locator('#settings-reports').evaluate((section) => section.scrollIntoView({ block: 'start' }));
  await page.screenshot({ path: `${folder}/${name}-reports.png` });
}

const detectedNames = (page: Page) => page.locator('[aria-label="Detected agents"] .ag-agent-name').allTextContents();
const row = (page: Page, id: string) => page.locator(`#settings-agents [data-agent="${id}"]`);
const healthRow = (page: Page, id: string) => page.locator(`#settings-reports [data-agent="${id}"]`);
const flash = (page: Page) => page.locator('#settings-reports .ag-messages [role="status"]');

describe('the agents section', () => {
  it.each(['light', 'dark'] as const)('lists detected and not detected agents with their badges (%s)', async (theme) => {
    const page = await openSettings({ theme });
    await expect.poll(() => detectedNames(page)).toEqual(['Codex', 'Claude Code', 'Cursor', 'Gemini CLI']);
    expect(await page.locator('#agents-title').textContent()).toBe('Agents, 4');
    expect(await page.locator('.ag-missing-list li').allTextContents()).toEqual(['Oh My Pi', 'OpenCode', 'Antigravity']);
    expect(await page.locator('.ag-missing .ag-help').textContent()).toContain('Install the agent, open it once, then select Rescan.');

    const claude = row(page, 'claude');
    expect(await claude.locator('.ui-badge').allTextContents()).toEqual(['Default destination', 'Config unreadable']);
    expect(await claude.locator('.ag-counts').textContent()).toBe('3 skills · 2 MCP');
    expect(await claude.locator('.ag-path').allTextContents()).toEqual(['/home/ada/.claude/skills', '/home/ada/.claude.json']);
    expect(await row(page, 'codex').locator('.ui-badge').allTextContents()).toEqual(['Read-only', 'MCP config OK']);
    expect(await row(page, 'codex').locator('.ag-counts').textContent()).toBe('1 skill · 1 MCP');
    expect(await row(page, 'cursor').locator('.ui-badge').allTextContents()).toEqual(['No MCP config yet']);
    expect(await row(page, 'cursor').locator('.ag-note').textContent()).toBe('created on first install');
    expect(await row(page, 'gemini').locator('.ag-evidence').textContent()).toBe('Komut bulundu');
    // Opening the page asked once for both views.
    expect(await callsOf(page, 'agent_health')).toEqual([{}]);
    await shoot(page, `agents-settings-issues-${theme}`);
  });

  it('shows a failed open-folder in its banner, and a rescan clears it', async () => {
    const page = await openSettings({
      plans: {
        open_folder: [{ error: 'Klasör bulunamadı: /home/ada/.cursor' }],
        overview: [{ value: { agents: [] } }],
        agent_health: [{ value: WITH_ISSUES }, { value: WITH_ISSUES }],
      },
    });
    await page.getByRole('button', { name: 'Open Cursor folder' }).click();
    const banner = page.locator('#settings-agents [role="alert"]');
    await expect.poll(() => banner.textContent()).toBe(
      'That did not work.Check that the agent folder exists, then try again.Klasör bulunamadı: /home/ada/.cursor',
    );
    expect(await callsOf(page, 'open_folder')).toEqual([{ id: 'cursor' }]);

    await page.getByRole('button', { name: 'Rescan' }).click();
    await expect.poll(() => banner.count()).toBe(0);
    await expect.poll(async () => (await callsOf(page, 'agent_health')).length).toBe(2);
    expect(await callsOf(page, 'overview')).toEqual([{}]);
    // The overview now lists none; the health still says which agents are there.
    await expect.poll(() => detectedNames(page)).toEqual([]);
    expect(await page.locator('#settings-agents .ag-empty').textContent()).toBe('No agents detected yet.');
  });

  it('keeps a failed rescan in its banner', async () => {
    const page = await openSettings({ plans: { overview: [{ error: 'Kurulum kaydı okunamadı: x' }], agent_health: [{ value: WITH_ISSUES }, { value: WITH_ISSUES }] } });
    await expect.poll(() => detectedNames(page)).toHaveLength(4);
    await page.getByRole('button', { name: 'Rescan' }).click();
    await expect.poll(() => page.locator('#settings-agents .ag-banner-detail').textContent()).toBe('Kurulum kaydı okunamadı: x');
  });
});

describe('the health panel', () => {
  it('counts the issues and lists those of an agent with three', async () => {
    const page = await openSettings();
    const panel = page.locator('#settings-reports');
    await expect.poll(() => panel.locator('[data-health-total]').textContent()).toBe('4 issues');
    expect(await healthRow(page, 'claude').locator('[data-agent-issues]').textContent()).toBe('3 issues');
    expect(await healthRow(page, 'codex').locator('[data-agent-issues]').textContent()).toBe('1 issue');
    expect(await healthRow(page, 'cursor').locator('[data-agent-issues]').textContent()).toBe('OK');
    expect(await healthRow(page, 'claude').locator('.ag-help').textContent()).toBe('3 ZUV installs · 2 MCP servers · config unreadable');
    expect(await healthRow(page, 'codex').locator('.ag-help').textContent()).toBe('0 ZUV installs · 1 MCP server · skills folder is read-only');
    expect(await healthRow(page, 'cursor').locator('.ag-issues').count()).toBe(0);

    const issues = page.getByRole('list', { name: 'Issues in Claude Code' });
    expect(await issues.locator('.ag-issue-name').allTextContents()).toEqual(['Demo', 'Notes']);
    expect(await issues.locator('.ui-badge').allTextContents()).toEqual(['Missing', 'Modified']);
    expect(await issues.locator('.ag-issue-reason').allTextContents()).toEqual([
      '/home/ada/.claude/skills/demo',
      'Files differ from the installed version.',
    ]);
    expect(await issues.locator('[data-record="r3"] .ag-note').textContent()).toBe('Reinstall from Browse');
    expect(await issues.locator('[data-record="r3"] button').count()).toBe(0);
  });

  it.each(['light', 'dark'] as const)('repairs a missing install and says its source was not verified (%s)', async (theme) => {
    const page = await openSettings({
      theme,
      plans: {
        agent_health: [{ value: WITH_ISSUES }, { value: REPAIRED }],
      },
    });
    await holdCalls(page, 'repair_install');
    const repair = page.getByRole('button', { name: 'Repair Demo in Claude Code' });
    await repair.click();
    // One action at a time: the running one spins, the others wait.
    await expect.poll(() => repair.getAttribute('aria-busy')).toBe('true');
    expect(await page.getByRole('button', { name: 'Check again' }).isDisabled()).toBe(true);

    await answerHeld(page, 'repair_install', { value: { id: 'r9', name: 'Demo', verified: false } }, { release: true });
    await expect.poll(() => flash(page).textContent()).toBe('Demo repaired. Source not verified with GitHub.');
    expect(await callsOf(page, 'repair_install')).toEqual([{ recordId: 'r2' }]);
    expect(await callsOf(page, 'agent_health')).toHaveLength(2);
    expect(await page.locator('.gl-settings').getAttribute('data-changes')).toBe('1');
    expect(await page.getByRole('list', { name: 'Issues in Claude Code' }).locator('.ag-issue-name').allTextContents()).toEqual(['Notes']);
    expect(await page.getByRole('button', { name: 'Check again' }).isDisabled()).toBe(false);
    await shoot(page, `agents-settings-repaired-${theme}`);
  });

  it('words a failed repair as a failed install and keeps the health shown', async () => {
    const failure = '[pin-unreachable] Sabit sürüm bu deponun ana dalında ya da etiketlerinde bulunamadı (başka bir çatala ait olabilir); kurulum durduruldu.';
    const page = await openSettings({ plans: { repair_install: [{ error: failure }] } });
    await page.getByRole('button', { name: 'Repair Demo in Claude Code' }).click();
    const banner = page.locator('#settings-reports .ag-messages [role="alert"]');
    await expect.poll(() => banner.locator('.ag-banner-title').textContent()).toBe('That did not work.');
    expect(await banner.locator('.ag-banner-detail').textContent()).toBe(
      'This version is not on the repository’s main branch or in its releases (it may come from a fork), so nothing was installed.',
    );
    expect(await callsOf(page, 'agent_health')).toHaveLength(1);
    expect(await page.getByRole('list', { name: 'Issues in Claude Code' }).locator('.ag-issue-name').allTextContents()).toEqual(['Demo', 'Notes']);
  });

  it.each(['light', 'dark'] as const)('checks again, and reads all good without issues (%s)', async (theme) => {
    const page = await openSettings({ theme, plans: { agent_health: [{ value: WITH_ISSUES }, { value: ALL_GOOD }] } });
    await expect.poll(() => page.locator('[data-health-total]').textContent()).toBe('4 issues');
    await page.getByRole('button', { name: 'Check again' }).click();
    await expect.poll(() => flash(page).textContent()).toBe('Checked again.');
    expect(await page.locator('[data-health-total]').textContent()).toBe('All good');
    expect(await page.locator('#settings-reports [data-agent-issues]').allTextContents()).toEqual(['OK', 'OK', 'OK', 'OK']);
    expect(await row(page, 'claude').locator('[data-config-badge]').textContent()).toBe('MCP config OK');
    await shoot(page, `agents-settings-all-good-${theme}`);
  });

  it('shows a failed health read and keeps the last answer', async () => {
    const page = await openSettings({ plans: { agent_health: [{ value: WITH_ISSUES }, { error: 'Kurulum kaydı okunamadı: x' }] } });
    await expect.poll(() => page.locator('[data-health-total]').textContent()).toBe('4 issues');
    await page.getByRole('button', { name: 'Rescan' }).click();
    const banner = page.locator('#settings-reports .ag-health [role="alert"]');
    await expect.poll(() => banner.textContent()).toBe('Agent health could not be read.Kurulum kaydı okunamadı: x');
    expect(await page.locator('[data-health-total]').textContent()).toBe('4 issues');
  });

  it('is reached and used from the keyboard', async () => {
    const page = await openSettings({ plans: { agent_health: [{ value: WITH_ISSUES }, { value: REPAIRED }], repair_install: [{ value: { name: 'Demo', verified: true } }] } });
    await expect.poll(() => detectedNames(page)).toHaveLength(4);
    const focusedName = () => page.evaluate(() => document.activeElement?.getAttribute('aria-label') ?? document.activeElement?.textContent ?? '');
    const seen: string[] = [];
    for (let step = 0; step < 60 && !seen.includes('Repair Demo in Claude Code'); step += 1) {
      await page.keyboard.press('Tab');
      seen.push(await focusedName());
    }
    expect(seen).toContain('Open Claude Code folder');
    expect(seen).toContain('/home/ada/.claude/skills');
    expect(seen.indexOf('Rescan')).toBeLessThan(seen.indexOf('Check again'));
    expect(seen.at(-1)).toBe('Repair Demo in Claude Code');
    await page.keyboard.press('Enter');
    await expect.poll(() => flash(page).textContent()).toBe('Demo repaired.');
  });

  it('speaks Turkish', async () => {
    const page = await openSettings({ language: 'tr' });
    await expect.poll(() => page.locator('[data-health-total]').textContent()).toBe('4 sorun');
    expect(await page.locator('#agents-title').textContent()).toBe('Ajanlar, 4');
    expect(await page.locator('#health-title').textContent()).toBe('Sağlık');
    expect(await row(page, 'claude').locator('.ui-badge').allTextContents()).toEqual(['Varsayılan hedef', 'Ayar okunamıyor']);
    expect(await row(page, 'codex').locator('.ag-counts').textContent()).toBe('1 skill · 1 MCP');
    expect(await healthRow(page, 'claude').locator('.ag-help').textContent()).toBe('3 ZUV kurulumu · 2 MCP sunucusu · ayar okunamıyor');
    expect(await healthRow(page, 'claude').locator('[data-agent-issues]').textContent()).toBe('3 sorun');
    expect(await page.getByRole('list', { name: 'Claude Code sorunları' }).locator('.ag-note').textContent()).toBe('Göz at’tan yeniden kur');
    expect(await page.getByRole('button', { name: 'Claude Code içindeki Demo kurulumunu onar' }).textContent()).toBe('Onar');
    expect(await page.getByRole('button', { name: 'Cursor klasörünü aç' }).count()).toBe(1);
    expect(await page.getByRole('button', { name: 'Tekrar kontrol et' }).count()).toBe(1);
  });
});

describe('the browser preview', () => {
  it.each(['light', 'dark'] as const)('has no health to check and no desktop buttons (%s)', async (theme) => {
    const page = await openSettings({ theme, desktop: false });
    await expect.poll(() => page.locator('#settings-reports .ag-empty').textContent()).toBe('No agents to check yet.');
    await expect.poll(() => page.locator('.ag-missing-list li').count()).toBe(7);
    expect(await page.locator('#settings-agents .ag-empty').textContent()).toBe('No agents detected yet.');
    expect(await page.locator('[data-health-total]').count()).toBe(0);
    for (const name of ['Rescan', 'Check again']) {
      expect(await page.getByRole('button', { name }).count()).toBe(0);
    }
    expect(await page.locator('#settings-agents .ui-icon-button').count()).toBe(0);
    await shoot(page, `agents-settings-preview-${theme}`);
  });
});
