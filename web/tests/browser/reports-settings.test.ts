// The reports section's task reports, local figures and sharing in Chromium on the gallery page,
// against the fake desktop: collection never chosen, two agents reporting with their figures and
// skill table, an agent whose folder cannot be written, a copy that is not ours, "Send now" and
// the outbox line, the one health store shared with the agents section, the browser preview, and
// the settings page's "Reports" sub-tab.
import { mkdirSync } from 'node:fs';
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { closePagesAfterEach, openPage, setUpBrowser } from './harness';
import { type Plans, desktopShellScript } from './fake-desktop';
import { callsOf, openAgentsSettings } from './agents-settings-page';
import { sectionReached } from './section-reached';

setUpBrowser();
const track = closePagesAfterEach();

type Theme = 'light' | 'dark';

function health(id: string, name: string, detected: boolean, change: Record<string, unknown> = {}) {
  return {
    id, name, detected, evidence: detected ? 'Yapılandırma bulundu' : 'Bulunamadı', binary: null, root: `/home/ada/.${id}`,
    skillsDir: `/home/ada/.${id}/skills`, skillsDirExists: detected, skillsDirWritable: detected ? true : null, skillCount: 0,
    config: `/home/ada/.${id}/mcp.json`, configStatus: detected ? 'ok' : 'missing', mcpServers: 0, records: [], reportSkill: 'missing', ok: true,
    ...change,
  };
}

const HEALTH = [
  health('codex', 'Codex', true, { mcpServers: 1 }),
  health('claude', 'Claude Code', true, { mcpServers: 2 }),
  health('omp', 'Oh My Pi', false),
  health('cursor', 'Cursor', false),
];
const READ_ONLY_HEALTH = HEALTH.map((entry) => (entry.id === 'codex' ? { ...entry, skillsDirWritable: false } : entry));

interface Status {
  agentId: string;
  name: string;
  enabled: boolean;
  state: string;
  path?: string;
  sharedWith: string[];
  error?: string;
}

const status = (agentId: string, name: string, change: Partial<Status> = {}): Status => ({
  agentId, name, enabled: true, state: 'current', path: `/home/ada/.${agentId}/skills/zuv-report`, sharedWith: [], ...change,
});
/** An agent without a copy: its status has no path. */
const missing = (agentId: string, name: string, change: Partial<Status> = {}): Status => {
  const shown = status(agentId, name, { state: 'missing', enabled: false, ...change });
  delete shown.path;
  return shown;
};

const UNSET = { collect: null, off: [], agents: [missing('codex', 'Codex'), missing('claude', 'Claude Code')] };
const ON = { collect: true, off: [], agents: [status('codex', 'Codex'), status('claude', 'Claude Code')] };
const READ_ONLY_ERROR = 'Could not write /home/ada/.codex/skills/zuv-report: Permission denied';
const ON_READ_ONLY = {
  collect: true, off: [],
  agents: [missing('codex', 'Codex', { enabled: true, error: READ_ONLY_ERROR }), status('claude', 'Claude Code')],
};

const row = (key: string, reports: number, success: number | null, rating: number | null, tokens: number | null) => ({ key, reports, success, rating, tokens });

function summary(change: Record<string, unknown> = {}) {
  return {
    uploadEnabled: false, registered: false, inbox: '/home/ada/.zuv/reports/inbox', total: 0, pending: 0, sent: 0, rejected: 0, local: 0,
    invalidLines: 0, lastIngest: null, lastSync: null, overall: row('all', 0, null, null, null), agents: [], skills: [],
    ...change,
  };
}

const SKILLS = [
  row('k:pdf-tools', 5, 80, 4.6, 18_200),
  row('k:release-notes', 3, 67, 4, 9_400),
  row('p:acme/tests-first', 2, 50, 3.5, 25_010),
  row('u:c0ffee', 1, 0, null, null),
];
const FILLED = summary({
  total: 6, pending: 2, sent: 3, local: 1,
  overall: row('all', 6, 67, 4.33, 15_031),
  agents: [row('claude', 4, 75, 4.5, 17_000), row('codex', 2, 50, 4, 11_100)],
  skills: SKILLS,
  lastSync: { at: Date.UTC(2026, 10, 8, 12), attempted: 3, sent: 3, rejected: 0, pending: 0, accepted: 3, duplicate: 0 },
});

interface OpenOptions {
  theme?: Theme;
  language?: 'en' | 'tr';
  desktop?: boolean;
  defaults?: Record<string, unknown>;
  plans?: Plans;
}

async function openSettings({ theme = 'light', language = 'en', desktop = true, defaults = {}, plans = {} }: OpenOptions = {}): Promise<Page> {
  const initScript = desktop
    ? desktopShellScript({ defaults: { agent_health: HEALTH, report_setup: UNSET, reports_summary: summary(), ...defaults }, plans })
    : undefined;
  const { page } = track(await openAgentsSettings({ theme, language, initScript }));
  return page;
}

/**
 * From now on `command` answers `value`, after the `planned` answers. The gallery renders under
 * React's strict mode, which opens the section twice: what it asks when it opens is answered by
 * the defaults given to openSettings, and a test changes the answers once the section shows them.
 */
async function answerFromNow(page: Page, command: string, value: unknown, planned: Plans[string] = []): Promise<void> {
  await page.evaluate(
    ([name, answer, plans]) => {
      const fake = (window as unknown as { __fakeDesktop: { defaults: Record<string, unknown>; plans: Plans } }).__fakeDesktop;
      fake.defaults[name as string] = answer;
      fake.plans[name as string] = plans as Plans[string];
    },
    [command, value, planned] as const,
  );
}

/** The number of calls of each command so far. */
async function callCounts(page: Page, ...commands: string[]): Promise<number[]> {
  return Promise.all(commands.map(async (command) => (await callsOf(page, command)).length));
}

/** The reports section from its task reports on, at the top of the window. */
async function shoot(page: Page, name: string): Promise<void> {
  const folder = process.env.ZUV_SCREENSHOT_DIR;
  if (!folder) return;
  mkdirSync(folder, { recursive: true });
  // Below the gallery's own bar, with the section's header in view.
  await page.locator('#settings-reports').evaluate((section) => {
    section.scrollIntoView({ block: 'start' });
    let scroller = section.parentElement;
    while (scroller && scroller.scrollHeight <= scroller.clientHeight) scroller = scroller.parentElement;
    (scroller ?? document.scrollingElement)?.scrollBy(0, -96);
  });
  await page.screenshot({ path: `${folder}/${name}.png` });
}

const section = (page: Page) => page.locator('#settings-reports');
const group = (page: Page, name: string) => section(page).getByRole('group', { name, exact: true });
const reportRow = (page: Page, id: string) => section(page).locator(`.ag-report-agent[data-agent="${id}"]`);
const collectSwitch = (page: Page) => section(page).getByRole('switch', { name: 'Collect task reports' });
const shareSwitch = (page: Page) => section(page).getByRole('switch', { name: /^Share anonymous reports with / });
const sendNow = (page: Page) => section(page).getByRole('button', { name: 'Send now' });
const figure = (page: Page, name: string) => section(page).locator(`[data-figure="${name}"] dd`);
const outbox = (page: Page) => section(page).locator('[data-outbox]');
const flash = (page: Page) => section(page).locator('.ag-messages [role="status"]');
const callout = (page: Page) => section(page).locator('.ag-messages [role="alert"]');
const rowHelp = (page: Page, label: string) =>
  section(page).locator('.st-row').filter({ has: page.locator('.st-row-label', { hasText: label }) }).locator('.st-row-help');

describe('task reports', () => {
  it.each<Theme>(['light', 'dark'])('with collection never chosen: switch off, the note, agent switches disabled (%s)', async (theme) => {
    const page = await openSettings({ theme });
    await expect.poll(() => reportRow(page, 'claude').count()).toBe(1);
    expect(await collectSwitch(page).getAttribute('aria-checked')).toBe('false');
    expect(await collectSwitch(page).isDisabled()).toBe(false);
    expect(await rowHelp(page, 'Collect task reports').textContent()).toMatch(
      / Turning reports off removes the skill again\. Not set up yet: nothing is added to your agents until you turn this on\.$/,
    );
    for (const name of ['Reports from Codex', 'Reports from Claude Code']) {
      expect(await section(page).getByRole('switch', { name }).isDisabled()).toBe(true);
    }
    expect(await reportRow(page, 'codex').locator('[data-report-status]').textContent()).toBe('No report skill. Its reports are not collected.');
    expect(await reportRow(page, 'codex').locator('[data-report-state]').textContent()).toBe('Off');
    expect(await reportRow(page, 'codex').locator('code').count()).toBe(0);
    expect(await section(page).locator('.ag-reports-empty').textContent()).toBe(
      'No reports yet. They appear after an agent with the report skill finishes a task.',
    );
    expect(await figure(page, 'reports').textContent()).toBe('0');
    expect(await figure(page, 'rating').textContent()).toBe('—');
    expect(new Set((await callsOf(page, 'reports_summary')).map((args) => JSON.stringify(args)))).toEqual(new Set(['{}']));
    await shoot(page, `browser-settings-reports-unset-${theme}`);
  });

  it.each<Theme>(['light', 'dark'])('turns collection on: both agents On, the figures and the skill table (%s)', async (theme) => {
    const page = await openSettings({ theme });
    await expect.poll(() => reportRow(page, 'claude').count()).toBe(1);
    await answerFromNow(page, 'set_report_collect', ON, [{ value: ON, delayMs: 400 }]);
    await answerFromNow(page, 'report_setup', ON);
    await answerFromNow(page, 'reports_summary', FILLED);
    const before = await callCounts(page, 'agent_health', 'reports_summary', 'report_setup');
    await collectSwitch(page).click();
    await expect.poll(() => collectSwitch(page).getAttribute('aria-busy')).toBe('true');
    // One action at a time: "Check again" waits.
    expect(await section(page).getByRole('button', { name: 'Check again' }).isDisabled()).toBe(true);
    await expect.poll(() => flash(page).textContent()).toBe('Task reports are on. Start a new agent session to load the skill.');
    expect(await callsOf(page, 'set_report_collect')).toEqual([{ enabled: true }]);
    // The reload asked for all three again.
    expect(await callCounts(page, 'agent_health', 'reports_summary', 'report_setup')).toEqual(before.map((count) => count + 1));
    expect(await page.locator('.gl-settings').getAttribute('data-changes')).toBe('1');

    expect(await collectSwitch(page).getAttribute('aria-checked')).toBe('true');
    expect(await rowHelp(page, 'Collect task reports').textContent()).not.toContain('Not set up yet');
    for (const [id, name] of [['codex', 'Codex'], ['claude', 'Claude Code']] as const) {
      expect(await reportRow(page, id).locator('[data-report-state]').textContent()).toBe('On');
      expect(await reportRow(page, id).locator('[data-report-status]').textContent()).toBe('Its own copy');
      expect(await reportRow(page, id).locator('code').textContent()).toBe(`~/.${id}/skills/zuv-report`);
      const own = section(page).getByRole('switch', { name: `Reports from ${name}` });
      expect([await own.isDisabled(), await own.getAttribute('aria-checked')]).toEqual([false, 'true']);
    }

    expect(await figure(page, 'reports').textContent()).toBe('6');
    expect(await figure(page, 'success').textContent()).toBe('67%');
    expect(await figure(page, 'rating').textContent()).toBe('4.3 / 5');
    expect(await figure(page, 'tokens').textContent()).toBe('15,031');
    const table = section(page).getByRole('table', { name: 'Effectiveness per skill' });
    expect(await table.locator('thead th').allTextContents()).toEqual(['Skill', 'Reports', 'Success', 'Rating', 'Tokens']);
    expect(await table.locator('tbody tr').evaluateAll((rows) => rows.map((line) => [...line.children].map((cell) => cell.textContent)))).toEqual([
      ['pdf-tools', '5', '80%', '4.6', '18,200'],
      ['release-notes', '3', '67%', '4', '9,400'],
      ['acme/tests-first', '2', '50%', '3.5', '25,010'],
      ['c0ffee', '1', '0%', '—', '—'],
    ]);
    expect(await table.locator('.ag-meter-fill').evaluateAll((fills) => fills.map((fill) => (fill as HTMLElement).style.width))).toEqual(['80%', '67%', '50%', '0%']);
    // The agents' rows of the summary are not shown here.
    expect(await group(page, 'Local reports').textContent()).not.toContain('claude');
    expect(await outbox(page).textContent()).toBe('2 waiting · 3 sent · 1 kept on this computer · last attempt Nov 8, 2026');
    expect(await rowHelp(page, 'Report inbox').textContent()).toBe('/home/ada/.zuv/reports/inbox');
    await shoot(page, `browser-settings-reports-on-${theme}`);
  });

  it.each<Theme>(['light', 'dark'])('keeps the new setup and names the agent whose folder cannot be written (%s)', async (theme) => {
    const page = await openSettings({ theme, defaults: { agent_health: READ_ONLY_HEALTH, set_report_collect: ON_READ_ONLY } });
    await expect.poll(() => reportRow(page, 'claude').count()).toBe(1);
    const before = await callCounts(page, 'agent_health', 'reports_summary', 'report_setup');
    await collectSwitch(page).click();
    await expect.poll(() => callout(page).locator('.ag-banner-title').textContent()).toBe('That did not work.');
    expect(await callout(page).locator('.ag-banner-detail').innerText()).toBe(`Error: Codex: ${READ_ONLY_ERROR}`);
    expect(await collectSwitch(page).getAttribute('aria-checked')).toBe('true');
    expect(await reportRow(page, 'codex').locator('[data-report-status]').textContent()).toBe(
      `Not in place yet. ZUV adds it again when the app starts. · ${READ_ONLY_ERROR}`,
    );
    expect(await reportRow(page, 'codex').locator('[data-report-status] [data-tone="danger"]').textContent()).toBe(READ_ONLY_ERROR);
    expect(await reportRow(page, 'codex').locator('[data-report-state]').textContent()).toBe('Missing');
    expect(await reportRow(page, 'claude').locator('[data-report-state]').textContent()).toBe('On');
    // A failed action reloads nothing and tells the host nothing.
    expect(await callCounts(page, 'agent_health', 'reports_summary', 'report_setup')).toEqual(before);
    expect(await page.locator('.gl-settings').getAttribute('data-changes')).toBe('0');
    expect(await section(page).locator('.ag-health [data-agent="codex"] .ag-help').textContent()).toContain('skills folder is read-only');
    await shoot(page, `browser-settings-reports-error-${theme}`);
  });

  it('shows a copy that is not ours with its path and a switch that cannot be used', async () => {
    const foreign = { collect: true, off: [], agents: [status('codex', 'Codex', { state: 'foreign', enabled: false }), status('claude', 'Claude Code', { sharedWith: ['omp'] })] };
    const page = await openSettings({ defaults: { report_setup: foreign } });
    const codex = reportRow(page, 'codex');
    await expect.poll(() => codex.locator('[data-report-state]').textContent()).toBe('Not ours');
    expect(await codex.locator('[data-report-state]').getAttribute('data-tone')).toBe('danger');
    expect(await codex.locator('[data-report-status]').textContent()).toBe('Another skill already uses the name zuv-report here. ZUV leaves it alone.');
    expect(await codex.locator('code').textContent()).toBe('~/.codex/skills/zuv-report');
    expect(await section(page).getByRole('switch', { name: 'Reports from Codex' }).isDisabled()).toBe(true);
    expect(await reportRow(page, 'claude').locator('[data-report-status]').textContent()).toBe('Shared with Oh My Pi');
    expect(await section(page).getByRole('switch', { name: 'Reports from Claude Code' }).isDisabled()).toBe(false);
    await codex.locator('code').hover();
    await expect.poll(() => page.getByRole('tooltip').textContent()).toBe('/home/ada/.codex/skills/zuv-report');
  });

  it('switches one agent off and says so', async () => {
    const off = { collect: true, off: ['claude'], agents: [status('codex', 'Codex'), status('claude', 'Claude Code', { enabled: false })] };
    const page = await openSettings({ defaults: { report_setup: ON, set_report_agent: off } });
    const claude = section(page).getByRole('switch', { name: 'Reports from Claude Code' });
    await expect.poll(() => claude.getAttribute('aria-checked')).toBe('true');
    await answerFromNow(page, 'report_setup', off);
    await claude.click();
    await expect.poll(() => flash(page).textContent()).toBe('Reports from Claude Code are off.');
    expect(await callsOf(page, 'set_report_agent')).toEqual([{ agentId: 'claude', enabled: false }]);
    expect(await claude.getAttribute('aria-checked')).toBe('false');
    expect(await reportRow(page, 'claude').locator('[data-report-state]').textContent()).toBe('Off');
    expect(await reportRow(page, 'claude').locator('code').count()).toBe(0);
  });
});

describe('sharing', () => {
  it('keeps "Send now" disabled with nothing waiting, even with sharing on', async () => {
    const page = await openSettings({ defaults: { reports_summary: summary({ uploadEnabled: true, sent: 4, total: 4 }) } });
    await expect.poll(() => shareSwitch(page).getAttribute('aria-checked')).toBe('true');
    expect(await outbox(page).textContent()).toBe('0 waiting · 4 sent');
    expect(await sendNow(page).isDisabled()).toBe(true);
  });

  it('keeps "Send now" disabled while sharing is off, even with reports waiting', async () => {
    const page = await openSettings({ defaults: { reports_summary: summary({ pending: 3, total: 3 }) } });
    await expect.poll(() => outbox(page).textContent()).toBe('3 waiting · 0 sent');
    expect(await shareSwitch(page).getAttribute('aria-checked')).toBe('false');
    expect(await sendNow(page).isDisabled()).toBe(true);
  });

  it('shows the last attempt’s error after its date, and sends what waits', async () => {
    const failedSync = { at: Date.UTC(2026, 10, 8, 12), attempted: 2, sent: 0, rejected: 0, pending: 2, accepted: 0, duplicate: 0, error: 'HTTP 503' };
    const waiting = summary({ uploadEnabled: true, pending: 2, total: 2, lastSync: failedSync });
    const sentSync = { ...failedSync, sent: 2, pending: 0, accepted: 2, error: undefined };
    const page = await openSettings({ defaults: { reports_summary: waiting, reports_sync: sentSync } });
    await expect.poll(() => outbox(page).textContent()).toBe('2 waiting · 0 sent · last attempt Nov 8, 2026 · HTTP 503');
    expect(await outbox(page).locator('[data-tone="danger"]').textContent()).toBe('HTTP 503');
    await answerFromNow(page, 'reports_summary', summary({ uploadEnabled: true, sent: 2, total: 2, lastSync: sentSync }));
    await sendNow(page).click();
    await expect.poll(() => flash(page).textContent()).toBe('2 reports sent.');
    expect(await callsOf(page, 'reports_sync')).toEqual([{}]);
    expect(await outbox(page).textContent()).toBe('0 waiting · 2 sent · last attempt Nov 8, 2026');
    expect(await sendNow(page).isDisabled()).toBe(true);
  });

  it('turns sharing on, and shows a refusal in the callout', async () => {
    const page = await openSettings({ plans: { set_report_upload: [{ value: true }, { error: 'Wait for the measurement deletion to finish.' }] } });
    await expect.poll(() => reportRow(page, 'codex').count()).toBe(1);
    expect(await shareSwitch(page).getAttribute('aria-checked')).toBe('false');
    await answerFromNow(page, 'reports_summary', summary({ uploadEnabled: true }));
    expect(await section(page).getByRole('switch', { name: 'Share anonymous reports with zuvskills.example', exact: true }).count()).toBe(1);
    expect(await rowHelp(page, 'Share anonymous reports with').textContent()).toContain('only counts and ratings go to zuvskills.example/benchmarkresults:');
    await shareSwitch(page).click();
    await expect.poll(() => flash(page).textContent()).toBe('Sharing is on. Reports are sent every ten minutes.');
    expect(await shareSwitch(page).getAttribute('aria-checked')).toBe('true');
    await shareSwitch(page).click();
    await expect.poll(() => callout(page).locator('.ag-banner-detail').textContent()).toBe('Wait for the measurement deletion to finish.');
    expect(await callsOf(page, 'set_report_upload')).toEqual([{ enabled: true }, { enabled: false }]);
    expect(await shareSwitch(page).getAttribute('aria-checked')).toBe('true');
  });
});

describe('the section as a whole', () => {
  it('refreshes the agents section when "Check again" refreshes the health', async () => {
    const page = await openSettings();
    const codexAgent = page.locator('#settings-agents [data-agent="codex"]');
    await expect.poll(() => codexAgent.locator('.ui-badge').allTextContents()).toEqual(['MCP config OK']);
    await answerFromNow(page, 'agent_health', READ_ONLY_HEALTH);
    const [before] = await callCounts(page, 'agent_health');
    await section(page).getByRole('button', { name: 'Check again' }).click();
    await expect.poll(() => flash(page).textContent()).toBe('Checked again.');
    expect(await codexAgent.locator('.ui-badge').allTextContents()).toEqual(['Read-only', 'MCP config OK']);
    // One request served both sections.
    expect(await callCounts(page, 'agent_health')).toEqual([(before ?? 0) + 1]);
  });

  it('has a place for the measurement settings at its end', async () => {
    const page = await openSettings();
    await expect.poll(() => reportRow(page, 'codex').count()).toBe(1);
    expect(await section(page).evaluate((element) => element.lastElementChild?.hasAttribute('data-measurement-place'))).toBe(true);
  });

  it('speaks Turkish', async () => {
    const page = await openSettings({ language: 'tr', defaults: { report_setup: ON, reports_summary: FILLED } });
    await expect.poll(() => reportRow(page, 'codex').locator('[data-report-state]').textContent()).toBe('Açık');
    expect(await section(page).getByRole('group', { name: 'Görev raporları', exact: true }).count()).toBe(1);
    expect(await reportRow(page, 'codex').locator('[data-report-status]').textContent()).toBe('Kendi kopyası');
    expect(await section(page).getByRole('switch', { name: 'Codex raporları' }).count()).toBe(1);
    expect(await figure(page, 'success').textContent()).toBe('%67');
    expect(await figure(page, 'rating').textContent()).toBe('4,3 / 5');
    expect(await outbox(page).textContent()).toBe('2 bekliyor · 3 gönderildi · 1 bu bilgisayarda kalıyor · son deneme 8 Kas 2026');
    expect(await section(page).getByRole('button', { name: 'Şimdi gönder' }).count()).toBe(1);
  });
});

describe('the browser preview', () => {
  it.each<Theme>(['light', 'dark'])('shows the fixed answers with everything switched off (%s)', async (theme) => {
    const page = await openSettings({ theme, desktop: false });
    await expect.poll(() => section(page).locator('.ag-empty').textContent()).toBe('No agents to check yet.');
    expect(await figure(page, 'reports').textContent()).toBe('—');
    expect(await figure(page, 'success').textContent()).toBe('—');
    expect(await collectSwitch(page).isDisabled()).toBe(true);
    expect(await shareSwitch(page).isDisabled()).toBe(true);
    expect(await sendNow(page).isDisabled()).toBe(true);
    expect(await rowHelp(page, 'Collect task reports').textContent()).not.toContain('Not set up yet');
    expect(await section(page).getByRole('button', { name: 'Check again' }).count()).toBe(0);
    expect(await section(page).locator('[data-measurement-place]').count()).toBe(0);
    expect(await section(page).locator('.ag-report-agent').count()).toBe(0);
    expect(await rowHelp(page, 'Report inbox').count()).toBe(0);
    expect(await callout(page).count()).toBe(0);
    await shoot(page, `browser-settings-reports-preview-${theme}`);
  });
});

describe('the settings page', () => {
  it('scrolls to the reports section from its sub-tab', async () => {
    const agent = (id: string, name: string, detected: boolean) => ({ id, name, command: id, detected, evidence: '', skillCount: 0, root: '', skills: '', config: '', binary: null });
    const overview = {
      total: 0, skills: 0, mcp: 0, installable: 0, generatedAt: '', source: 'test', installed: [], history: [], favorites: [],
      agents: [agent('codex', 'Codex', true), agent('claude', 'Claude Code', true)], preferences: { theme: 'light', layout: 'grid', target: 'codex' },
      featured: [], authors: [], categories: [], tags: [], stateDir: '/home/ada/.local/share/com.zuvskills.desktop', backups: 0,
    };
    const ada = { id: 'u1', name: 'Ada', email: 'ada@example.test', joined: 1767225600, emailVerified: true, locale: 'en' };
    const { page } = track(
      await openPage({
        viewport: { width: 1500, height: 980 },
        colorScheme: 'light',
        storage: { 'zuv.desktop.language': 'en', 'zuv-theme': 'light' },
        initScript: desktopShellScript({
          defaults: {
            site_session: { signedIn: true, user: ada, protected: true }, site_me: { user: ada }, overview,
            agent_health: HEALTH, report_setup: ON, reports_summary: FILLED,
          },
        }),
      }),
    );
    await page.locator('.dk-view:not([hidden])').waitFor();
    await page.getByRole('button', { name: 'Account menu' }).click();
    await page.getByRole('menuitem', { name: 'Settings' }).click();
    await page.locator('#settings-title').waitFor();
    await expect.poll(() => sectionReached(page, 'settings-reports')).toBe(false);
    await page.locator('[data-section="reports"]').click();
    await expect.poll(() => sectionReached(page, 'settings-reports')).toBe(true);
    expect(await page.locator('#settings-reports').getAttribute('aria-labelledby')).toBe('reports-title');
    expect(await page.locator('#reports-title').textContent()).toBe('Reports');
  });
});
