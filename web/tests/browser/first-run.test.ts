// The first-run setup in Chromium inside a fake desktop with scripted agents: its four steps in
// both languages and themes, choices that are saved at once (and only when they change), the busy
// state, the arrow keys of its option groups, the rescan, skipping and finishing with starters.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { closePagesAfterEach, openPage, setUpBrowser } from './harness';
import { desktopShellScript, type FakeCall, type Plans } from './fake-desktop';
import { answerHeld, holdCalls, shoot as shootPage } from './page-records';

setUpBrowser();
const track = closePagesAfterEach();

type Language = 'en' | 'tr';
const pick = (language: Language, en: string, tr: string) => (language === 'tr' ? tr : en);

const ADA = { id: 'u1', name: 'Ada', email: 'ada@example.test', joined: 1767225600, emailVerified: true, locale: 'en' };
// Paths as the program writes them: text. Codex names no skills folder, so its evidence stands in.
const agent = (id: string, name: string, detected: boolean, skillCount = 0, skills = `/home/ada/.${id}/skills`) => ({
  id, name, command: id, detected, evidence: detected ? `~/.${id}` : '', skillCount, root: `/home/ada/.${id}`, skills, config: `/home/ada/.${id}.json`, binary: null,
});
const PREFERENCES = { theme: 'light', layout: 'grid', target: 'claude' };
const OVERVIEW = {
  total: 0, skills: 0, mcp: 0, installable: 0, generatedAt: '', source: 'test', installed: [], history: [], favorites: [],
  agents: [agent('claude', 'Claude Code', true, 1), agent('codex', 'Codex', true, 12, ''), agent('cursor', 'Cursor', false), agent('gemini', 'Gemini CLI', false)],
  preferences: PREFERENCES, featured: [], authors: [], categories: [], tags: [],
  stateDir: '/home/ada/.local/share/com.zuvskills.desktop', backups: 0,
};
const recipe = { kind: 'skill', repo: 'acme/tools', path: 'skills/x' };
const starter = (id: string, name: string) => ({
  id, name, description: `${name} for everyday work.`, type: 'skill', author: 'acme', repo: `acme/${id}`, source: '', tags: [], install: recipe, featured: false, license: null, category: '',
});
const STARTERS = [starter('notes', 'Release notes'), starter('lint', 'Lint fixer'), starter('tests', 'Test planner'), starter('docs', 'Docs helper')];
const page6 = (items: unknown[]) => ({ items, total: items.length, page: 0, pageSize: 6, origin: 'local', hasMore: false, totalCapped: false });
const withTarget = (target: string) => ({ ...PREFERENCES, target });

interface SetupOptions {
  language?: Language;
  theme?: 'light' | 'dark';
  plans?: Plans;
  defaults?: Record<string, unknown>;
  /** Commands whose calls wait until the test answers them (answerHeld) from the moment the setup opens. */
  setupHeld?: string[];
}

async function openSetup(options: SetupOptions = {}): Promise<Page> {
  const { language = 'en', theme = 'light', plans = {} } = options;
  const { page } = track(
    await openPage({
      viewport: { width: 1500, height: 980 },
      colorScheme: theme,
      storage: { 'zuv.desktop.language': language, 'zuv-theme': theme },
      initScript: desktopShellScript({
        defaults: {
          site_session: { signedIn: true, user: ADA, protected: true },
          site_me: { user: ADA },
          overview: { ...OVERVIEW, preferences: { ...PREFERENCES, theme } },
          query_catalog: page6(STARTERS),
          report_setup: { collect: false, off: [], agents: [] },
          ...options.defaults,
        },
        plans,
      }),
    }),
  );
  await page.locator('.dk-view:not([hidden])').waitFor();
  await page.getByRole('button', { name: /Account menu|Hesap menüsü/ }).click();
  await page.getByRole('menuitem', { name: pick(language, 'Settings', 'Ayarlar') }).click();
  for (const command of options.setupHeld ?? []) await holdCalls(page, command);
  await page.getByRole('button', { name: pick(language, 'Run setup', 'Kurulumu başlat') }).click();
  await page.locator('.fr-page').waitFor();
  return page;
}

const calls = async (page: Page, command?: string) =>
  (await page.evaluate(() => (window as unknown as { __fakeDesktop: { calls: FakeCall[] } }).__fakeDesktop.calls)).filter((call) => !command || call.command === command);
const title = (page: Page) => page.locator('#welcome-title').textContent();
const option = (page: Page, name: string) => page.getByRole('radio', { name });
const button = (page: Page, name: string) => page.locator('.fr-page').getByRole('button', { name, exact: true });
const focusedId = (page: Page) => page.evaluate(() => document.activeElement?.id ?? '');
const focusedName = (page: Page) => page.evaluate(() => document.activeElement?.querySelector('strong')?.textContent ?? '');
const continueTo = async (page: Page, step: number) => {
  for (let at = 1; at < step; at += 1) await button(page, 'Continue').click();
};

describe('the first-run setup', () => {
  it.each<[Language, 'light' | 'dark']>([
    ['en', 'light'],
    ['tr', 'dark'],
    ['en', 'dark'],
    ['tr', 'light'],
  ])('walks its four steps (%s, %s)', async (language, theme) => {
    const page = await openSetup({ language, theme });
    const shoot = (step: number) => shootPage(page, `first-run-step${step}-${language}-${theme}`);
    expect(await page.locator('.dk-view').isHidden()).toBe(true);
    await expect.poll(() => focusedId(page)).toBe('welcome-title');
    expect(await page.locator('.fr-kicker').textContent()).toBe(pick(language, 'Step 1 of 4', 'Adım 1 / 4'));
    expect(await page.locator('.fr-guide').textContent()).toBe(pick(language, 'I found 2 agents on this computer.', 'Bu bilgisayarda 2 ajan buldum.'));
    expect(await page.locator('.fr-option-meta').allTextContents()).toEqual(pick(language, '1 skill|12 skills', '1 skill|12 skill').split('|'));
    expect(await page.locator('.fr-missing').textContent()).toBe(`${pick(language, 'Not detected', 'Algılanmadı')} Cursor · Gemini CLI`);
    expect(await page.locator('.fr-step').evaluateAll((steps) => steps.map((step) => step.getAttribute('data-state')))).toEqual(['current', 'next', 'next', 'next']);
    await shoot(1);

    await button(page, pick(language, 'Continue', 'Devam')).click();
    expect(await title(page)).toBe(pick(language, 'Default destination', 'Varsayılan hedef'));
    expect(await page.locator('.fr-step').evaluateAll((steps) => steps.map((step) => step.getAttribute('data-state')))).toEqual(['done', 'current', 'next', 'next']);
    expect(await option(page, 'Claude Code').getAttribute('aria-checked')).toBe('true');
    expect(await option(page, 'Codex').getAttribute('aria-checked')).toBe('false');
    // Each option names where its skills go: the skills folder, else the agent's evidence.
    const details = page.locator('.fr-option-detail > span');
    expect(await details.allTextContents()).toEqual(['/home/ada/.claude/skills', '~/.codex']);
    expect(await details.evaluateAll((spans) => spans.map((span) => span.getAttribute('title')))).toEqual(['/home/ada/.claude/skills', '~/.codex']);
    await shoot(2);

    await button(page, pick(language, 'Continue', 'Devam')).click();
    expect(await page.locator('.fr-explain').textContent()).toContain(pick(language, 'Never prompts, code or file paths.', 'Prompt, kod ya da dosya yolu asla yazılmaz.'));
    expect(await option(page, pick(language, 'Not now', 'Şimdilik hayır')).getAttribute('aria-checked')).toBe('true');
    expect(await page.locator('.fr-option-detail').first().textContent()).toBe(
      pick(language, 'Adds zuv-report to Claude Code, Codex.', 'zuv-report şunlara eklenir: Claude Code, Codex.'),
    );
    await shoot(3);

    await button(page, pick(language, 'Continue', 'Devam')).click();
    await page.locator('.fr-starter').first().waitFor();
    expect(await page.locator('.fr-starter strong').allTextContents()).toEqual(STARTERS.map((item) => item.name));
    await page.locator('.fr-starter').nth(1).click();
    expect(await page.locator('.fr-foot button').last().textContent()).toBe(pick(language, 'Queue 1 skill', '1 skill’i kuyruğa ekle'));
    await shoot(4);
    // The setup asked for its starters once, the way the Part's query reads.
    expect((await calls(page, 'query_catalog')).map((call) => call.args)).toContainEqual({
      query: { search: '', kind: 'skill', category: '', author: '', tag: '', onlyReady: true, favoritesOnly: false, sort: 'recommended', page: 0, pageSize: 6 },
    });
  });

  it('calls no command for a choice that is already saved', async () => {
    const page = await openSetup({ defaults: { report_setup: { collect: true, off: [], agents: [] } } });
    await continueTo(page, 2);
    await option(page, 'Claude Code').click();
    await continueTo(page, 2);
    await option(page, 'Turn on task reports').click();
    expect(await calls(page, 'save_preferences')).toEqual([]);
    expect(await calls(page, 'set_report_collect')).toEqual([]);
  });

  it('holds every control while a choice is being saved', async () => {
    const page = await openSetup();
    await continueTo(page, 2);
    await holdCalls(page, 'save_preferences');
    await option(page, 'Codex').click();
    await page.locator('.fr-radio .ui-spinner').waitFor();
    for (const name of ['Skip setup', 'Back', 'Continue']) expect(await button(page, name).isDisabled(), name).toBe(true);
    expect(await option(page, 'Claude Code').isDisabled()).toBe(true);
    // The saving option keeps the focus; its arrow keys go nowhere while it saves.
    await option(page, 'Codex').focus();
    await page.keyboard.press('ArrowDown');
    await expect.poll(() => page.evaluate(() => document.querySelectorAll('.fr-option[aria-checked="true"]').length)).toBe(1);
    await answerHeld(page, 'save_preferences', { value: withTarget('codex') }, { release: true });
    await expect.poll(() => option(page, 'Codex').getAttribute('aria-checked')).toBe('true');
    expect((await calls(page, 'save_preferences')).map((call) => (call.args as { preferences: { target: string } }).preferences.target)).toEqual(['codex']);
    expect(await button(page, 'Continue').isDisabled()).toBe(false);
  });

  it('moves and saves the destination with the arrow keys, wrapping at both ends', async () => {
    const page = await openSetup({
      plans: { save_preferences: [{ value: withTarget('codex') }, { value: withTarget('claude') }, { value: withTarget('codex') }] },
    });
    await continueTo(page, 2);
    // Only the checked option is in the tab order.
    await page.keyboard.press('Tab');
    expect(await focusedName(page)).toBe('Claude Code');
    await page.keyboard.press('ArrowDown');
    await expect.poll(() => option(page, 'Codex').getAttribute('aria-checked')).toBe('true');
    expect(await focusedName(page)).toBe('Codex');
    await page.keyboard.press('ArrowRight');
    await expect.poll(() => option(page, 'Claude Code').getAttribute('aria-checked')).toBe('true');
    await page.keyboard.press('ArrowUp');
    await expect.poll(() => option(page, 'Codex').getAttribute('aria-checked')).toBe('true');
    expect(await focusedName(page)).toBe('Codex');
    // Other keys are left alone.
    await page.keyboard.press('Home');
    expect((await calls(page, 'save_preferences')).map((call) => (call.args as { preferences: { target: string } }).preferences.target)).toEqual(['codex', 'claude', 'codex']);
  });

  it('keeps "Continue" disabled during a rescan and shows the agents it found', async () => {
    const page = await openSetup();
    const found = { ...OVERVIEW, agents: [...OVERVIEW.agents.slice(0, 2), agent('cursor', 'Cursor', true, 2), OVERVIEW.agents[3]] };
    await holdCalls(page, 'overview');
    await button(page, 'Scan again').click();
    await button(page, 'Scanning…').waitFor();
    expect(await button(page, 'Continue').isDisabled()).toBe(true);
    expect(await button(page, 'Scanning…').isDisabled()).toBe(true);
    await answerHeld(page, 'overview', { value: found }, { release: true });
    await page.getByText('Agent list updated.').waitFor();
    expect(await button(page, 'Continue').isDisabled()).toBe(false);
    expect(await page.locator('.fr-guide').textContent()).toBe('I found 3 agents on this computer.');
    expect(await page.locator('.fr-missing').textContent()).toBe('Not detected Gemini CLI');
  });

  it('shows the command’s text when the reports choice cannot be saved', async () => {
    const page = await openSetup({ defaults: { report_setup: undefined } });
    await continueTo(page, 3);
    // The switch is unknown: nothing is checked and "Turn on" is the tab stop.
    expect(await page.locator('.fr-option[aria-checked="true"]').count()).toBe(0);
    expect(await option(page, 'Turn on task reports').getAttribute('tabindex')).toBe('0');
    await option(page, 'Turn on task reports').click();
    const callout = page.getByRole('alert').filter({ hasText: 'Could not save your choice.' });
    await callout.waitFor();
    expect(await callout.textContent()).toContain('Command set_report_collect not found');
  });

  it('keeps reports on when the setup is skipped after turning them on', async () => {
    const page = await openSetup({ plans: { set_report_collect: [{ value: { collect: true, off: [], agents: ['claude', 'codex'] } }] } });
    await continueTo(page, 3);
    await option(page, 'Turn on task reports').click();
    await expect.poll(() => option(page, 'Turn on task reports').getAttribute('aria-checked')).toBe('true');
    await button(page, 'Skip setup').click();
    await expect.poll(() => page.locator('.dk-view').getAttribute('data-view')).toBe('explore');
    expect(await page.locator('.fr-page').count()).toBe(0);
    expect((await calls(page, 'set_report_collect')).map((call) => call.args)).toEqual([{ enabled: true }]);
    expect(JSON.parse((await page.evaluate(() => localStorage.getItem('zuv-experience-v1'))) ?? '{}').welcomeDone).toBe(true);
  });

  it('queues the chosen starters on finishing and shows the queue over Explore', async () => {
    const page = await openSetup();
    await continueTo(page, 4);
    await page.locator('.fr-starter').first().waitFor();
    await page.locator('.fr-starter').nth(2).click();
    await page.locator('.fr-starter').nth(0).click();
    await button(page, 'Queue 2 skills').click();
    await page.getByRole('dialog', { name: 'Install queue' }).waitFor();
    expect(await page.locator('.dk-view').getAttribute('data-view')).toBe('explore');
    expect(await page.locator('.fr-page').count()).toBe(0);
    expect(await page.getByRole('button', { name: 'Install queue, 2 tools' }).count()).toBe(1);
    // Nothing is installed until the queue is submitted.
    expect(await calls(page, 'install_item')).toEqual([]);
  });

  it('says so when the starters cannot be loaded', async () => {
    const page = await openSetup({ setupHeld: ['query_catalog'] });
    await continueTo(page, 4);
    expect(await page.locator('.fr-starters[aria-busy="true"] .fr-starter-skeleton').count()).toBe(6);
    await answerHeld(page, 'query_catalog', { error: 'offline' }, { release: true });
    await page.getByText('Recommendations are unavailable right now. You can pick skills in Browse.').waitFor();
    expect(await button(page, 'Finish and browse').isDisabled()).toBe(false);
  });

  it('runs from the keyboard alone', async () => {
    const page = await openSetup({ plans: { save_preferences: [{ value: withTarget('codex') }] } });
    // Step 1: the focus sits on the title; Tab reaches "Scan again", then "Continue".
    const pressUntil = async (name: string) => {
      for (let tries = 0; tries < 12; tries += 1) {
        await page.keyboard.press('Tab');
        if ((await page.evaluate(() => document.activeElement?.textContent?.trim() ?? '')) === name) return;
      }
      throw new Error(`${name} was not reached`);
    };
    await pressUntil('Continue');
    await page.keyboard.press('Enter');
    await expect.poll(() => focusedId(page)).toBe('welcome-title');
    await page.keyboard.press('Tab');
    await page.keyboard.press('ArrowDown');
    await expect.poll(() => option(page, 'Codex').getAttribute('aria-checked')).toBe('true');
    await pressUntil('Continue');
    await page.keyboard.press('Enter');
    await pressUntil('Continue');
    await page.keyboard.press('Enter');
    await page.locator('.fr-starter').first().waitFor();
    await page.keyboard.press('Tab');
    await page.keyboard.press('Space');
    expect(await page.locator('.fr-starter[aria-pressed="true"] strong').allTextContents()).toEqual(['Release notes']);
    await pressUntil('Queue 1 skill');
    await page.keyboard.press('Enter');
    await expect.poll(() => page.locator('.dk-view').getAttribute('data-view')).toBe('explore');
  });
});
