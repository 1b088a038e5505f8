// The install screens in Chromium: the browser preview installs nothing and says so; inside a
// fake desktop the queue runs one job at a time from its cart, follows the "install-progress"
// events, shows a failure's sentence, retries and clears; the pick-agent dialog saves the
// default agent and installs; the sheet's keyboard paths; both languages and both themes.
import { describe, expect, it } from 'vitest';
import type { Locator, Page } from 'playwright-core';
import { closePagesAfterEach, openGallery, openPage, setUpBrowser, type PageOptions } from './harness';
import { desktopShellScript, type FakeCall, type Plans } from './fake-desktop';

setUpBrowser();

const track = closePagesAfterEach();

type Language = 'en' | 'tr';
type Theme = 'light' | 'dark';
const pick = (language: Language, en: string, tr: string) => (language === 'tr' ? tr : en);

const NOTES = { id: 'gallery-notes', name: 'Release notes writer' };
const BRIDGE = { id: 'gallery-bridge', name: 'Postgres bridge' };
const MIB = 1_048_576;

function agent(id: string, name: string, detected: boolean, skillCount = 0) {
  return { id, name, command: id, detected, evidence: '', skillCount, root: `/home/ada/.${id}`, skills: `/home/ada/.${id}/skills`, config: `/home/ada/.${id}/config.json`, format: 'json', binary: null };
}

const AGENTS = [agent('codex', 'Codex', true, 1), agent('claude', 'Claude Code', true, 12), agent('cursor', 'Cursor', false)];

function overview(target: string, theme: Theme = 'light') {
  return {
    total: 4, skills: 3, mcp: 1, installable: 3, generatedAt: '', source: 'test', agents: AGENTS, installed: [], history: [], favorites: [],
    preferences: { theme, layout: 'grid', target }, featured: [], authors: [], categories: [], tags: [], stateDir: '', backups: 0,
  };
}

function record(itemId: string, agentId: string, fields: Record<string, unknown> = {}) {
  return { id: `rec-${itemId}-${agentId}`, itemId, agentId, name: itemId, type: 'skill', at: '2026-12-17T10:00:00Z', path: `/home/ada/.${agentId}/skills/${itemId}`, createdMap: false, disabled: false, ...fields };
}

async function shoot(page: Page, name: string): Promise<void> {
  const folder = process.env.ZUV_SCREENSHOTS;
  if (folder) await page.screenshot({ path: `${folder}/${name}.png`, animations: 'disabled' });
}

interface Opened {
  page: Page;
  sheet: Locator;
}

async function openQueueGallery(
  language: Language,
  theme: Theme,
  desktop?: { target: string; plans?: Plans },
  reducedMotion?: PageOptions['reducedMotion'],
): Promise<Opened> {
  const initScript = desktop
    ? desktopShellScript({ defaults: { overview: overview(desktop.target, theme), query_catalog: { items: [], total: 0 } }, plans: desktop.plans ?? {}, held: ['install_item'] })
    : undefined;
  const { page } = track(
    await openGallery('install-queue', {
      viewport: { width: 1500, height: 980 },
      language,
      theme,
      colorScheme: theme,
      reducedMotion,
      ...(initScript ? { initScript } : {}),
      storage: { 'zuv.desktop.language': language },
    }),
  );
  await page.locator('.dk-view:not([hidden])').waitFor();
  return { page, sheet: page.locator('dialog.iq-sheet') };
}

const calls = (page: Page, command: string) =>
  page.evaluate((name) => (window as unknown as { __fakeDesktop: { calls: FakeCall[] } }).__fakeDesktop.calls.filter((call) => call.command === name).map((call) => call.args), command);

const answer = (page: Page, command: string, plan: { value?: unknown; error?: unknown }) =>
  page.evaluate(([name, given]) => (window as unknown as { __fakeDesktop: { answer: (c: string, p: unknown) => boolean } }).__fakeDesktop.answer(name as string, given), [command, plan] as const);

const emit = (page: Page, payload: Record<string, unknown>) =>
  page.evaluate((given) => (window as unknown as { __fakeDesktop: { emit: (e: string, p: unknown) => void } }).__fakeDesktop.emit('install-progress', given), payload);

const focusedName = (page: Page) => page.evaluate(() => document.activeElement?.getAttribute('aria-label') ?? document.activeElement?.textContent ?? null);

describe('the browser preview', () => {
  it('opens an empty queue from the top bar and closes it with Escape, the focus back on the button', async () => {
    const { page } = track(await openPage({ viewport: { width: 1500, height: 980 }, storage: { 'zuv.desktop.language': 'en' } }));
    await page.getByRole('button', { name: 'Open the local preview' }).click();
    const opener = page.locator('.dk-chrome').getByRole('button', { name: 'Install queue' });
    await opener.click();
    const sheet = page.getByRole('dialog', { name: 'Install queue' });
    await expect.poll(() => sheet.getByRole('heading', { name: 'Nothing to install yet' }).count()).toBe(1);
    expect(await sheet.getByRole('button', { name: 'Browse tools' }).count()).toBe(1);
    expect(await sheet.getByRole('button', { name: 'Manage agents' }).count()).toBe(0);
    await page.keyboard.press('Escape');
    await sheet.waitFor({ state: 'hidden' });
    await expect.poll(() => page.evaluate(() => document.activeElement?.closest('.dk-chrome') !== null && document.activeElement?.getAttribute('title'))).toBe('Install queue');
  });

  it.each<[Language, Theme]>([
    ['en', 'light'],
    ['tr', 'dark'],
  ])('says installs run in the desktop app and installs nothing (%s, %s)', async (language, theme) => {
    const { page, sheet } = await openQueueGallery(language, theme);
    await page.getByRole('button', { name: `Queue ${NOTES.name}` }).click();
    await sheet.waitFor();
    expect(await sheet.textContent()).toContain(pick(language, 'Open the desktop app to install.', 'Kurulum için masaüstü uygulamasını aç.'));
    expect(await sheet.locator('.iq-readiness').textContent()).toBe(pick(language, 'Installs run in the desktop app.', 'Kurulum masaüstü uygulamasında yapılır.'));
    expect(await sheet.getByRole('button', { name: pick(language, 'Install 1 tool', '1 aracı kur') }).isDisabled()).toBe(true);
    await shoot(page, `install-queue-preview-${language}-${theme}`);
  });
});

describe('long texts', () => {
  it('wraps a very long tool name inside the sheet', async () => {
    const { page, sheet } = await openQueueGallery('en', 'light', { target: 'codex' });
    await page.getByRole('button', { name: 'Queue every tool' }).click();
    await sheet.waitFor();
    expect(await sheet.locator('.iq-row .iq-name').allTextContents()).toHaveLength(3);
    const overflow = await sheet.locator('.ui-dialog-body').evaluate((body) => body.scrollWidth - body.clientWidth);
    expect(overflow).toBeLessThanOrEqual(0);
    await shoot(page, 'install-queue-long-names-en-light');
  });
});

describe('the queue in the desktop', () => {
  it.each<[Language, Theme]>([
    ['en', 'light'],
    ['tr', 'dark'],
    ['en', 'dark'],
    ['tr', 'light'],
  ])('runs one job at a time, follows progress, shows a failure, retries and clears (%s, %s)', async (language, theme) => {
    // In motion: the sheet closes after its closing animation, and opened again it shows at once.
    const { page, sheet } = await openQueueGallery(language, theme, { target: '' }, 'no-preference');
    const shots = `${language}-${theme}`;
    await page.getByRole('button', { name: `Queue ${NOTES.name}` }).click();
    await sheet.waitFor();
    await page.keyboard.press('Escape');
    await sheet.waitFor({ state: 'hidden' });
    await page.getByRole('button', { name: `Queue ${BRIDGE.name}` }).click();
    await sheet.waitFor();
    // Opened again after its closing animation, the sheet shows at once.
    await expect.poll(() => sheet.evaluate((dialog) => [dialog.hasAttribute('data-closing'), getComputedStyle(dialog).opacity]), { timeout: 5000 }).toEqual([false, '1']);

    // Two detected agents and no default: no destination yet.
    const readiness = sheet.locator('.iq-readiness');
    expect(await readiness.textContent()).toBe(pick(language, '2 tools have no destination.', '2 aracın hedefi yok.'));
    const submit = sheet.getByRole('button', { name: pick(language, 'Install 2 tools', '2 aracı kur') });
    expect(await submit.isDisabled()).toBe(true);
    await sheet.getByRole('group', { name: pick(language, 'Shared destinations', 'Ortak hedef ajanlar') }).getByLabel('Claude Code').check();
    await expect.poll(() => readiness.textContent()).toBe(pick(language, '2 installs · 1 agent', '2 kurulum · 1 ajan'));
    await shoot(page, `install-queue-cart-${shots}`);
    await submit.click();

    // One install at a time, in queue order.
    await expect.poll(() => calls(page, 'install_item')).toEqual([{ id: NOTES.id, agentId: 'claude' }]);
    const running = sheet.locator('.iq-job[data-status=running]');
    const waiting = sheet.locator('.iq-job[data-status=waiting]');
    await expect.poll(() => running.locator('.iq-name').textContent()).toBe(NOTES.name);
    expect(await waiting.locator('.iq-name').textContent()).toBe(BRIDGE.name);
    expect(await sheet.locator('.iq-footnote').textContent()).toBe(pick(language, 'Installs continue when you close this panel.', 'Paneli kapatsan da kurulumlar devam eder.'));

    // The bar fills; events for the waiting job, unknown stages and a zero size do not move it.
    await emit(page, { itemId: NOTES.id, agentId: 'claude', stage: 'download', message: 'Arşiv indiriliyor', bytes: 0, total: 0 });
    await expect.poll(() => running.locator('.iq-download-line').textContent()).toBe(pick(language, 'Preparing download…Size unknown', 'İndirme hazırlanıyor…Boyut bekleniyor'));
    await emit(page, { itemId: NOTES.id, agentId: 'claude', stage: 'download', message: 'Arşiv indiriliyor', bytes: MIB, total: 2 * MIB });
    const bar = running.getByRole('progressbar', { name: pick(language, `Downloading ${NOTES.name}`, `${NOTES.name} indirme ilerlemesi`) });
    await expect.poll(() => bar.getAttribute('aria-valuenow')).toBe('50');
    expect(await running.locator('.iq-download-line').textContent()).toBe(pick(language, '1.0 / 2.0 MB50%', '1,0 / 2,0 MB50%'));
    expect(await running.locator('.iq-step[aria-current=step] .iq-step-label').textContent()).toBe(pick(language, 'Download', 'İndirme'));
    await emit(page, { itemId: BRIDGE.id, agentId: 'claude', stage: 'write', message: 'x', bytes: 0, total: 0 });
    await emit(page, { itemId: NOTES.id, agentId: 'claude', stage: 'unpack', message: 'x', bytes: 0, total: 0 });
    await emit(page, { itemId: NOTES.id, agentId: 'claude', stage: 'download', message: 'Arşiv indiriliyor', bytes: 3 * MIB, total: 2 * MIB });
    await expect.poll(() => bar.getAttribute('aria-valuenow')).toBe('100');
    expect(await waiting.locator('.ui-badge').textContent()).toBe(pick(language, 'Waiting', 'Bekliyor'));
    expect(await running.locator('.iq-message').textContent()).toBe('Arşiv indiriliyor');
    await emit(page, { itemId: NOTES.id, agentId: 'claude', stage: 'download', message: 'Arşiv indiriliyor', bytes: 1.5 * MIB, total: 2 * MIB });
    await expect.poll(() => bar.getAttribute('aria-valuenow')).toBe('75');
    await shoot(page, `install-queue-running-${shots}`);

    // The island follows the running job.
    await page.keyboard.press('Escape');
    await sheet.waitFor({ state: 'hidden' });
    const island = page.locator('.ii-island');
    await expect.poll(() => island.getAttribute('data-state')).toBe('installing');
    expect(await island.locator('.ii-line').textContent()).toBe(pick(language, 'Claude Code · 75%+1 more', 'Claude Code · 75%+1 daha'));
    await shoot(page, `install-island-running-${shots}`);
    await island.getByRole('button').click();
    await sheet.waitFor();

    // The first lands; the second runs and fails with a bracketed code.
    expect(await answer(page, 'install_item', { value: record(NOTES.id, 'claude', { verified: false }) })).toBe(true);
    await expect.poll(() => calls(page, 'install_item')).toEqual([
      { id: NOTES.id, agentId: 'claude' },
      { id: BRIDGE.id, agentId: 'claude' },
    ]);
    const done = sheet.locator('.iq-job[data-status=done]');
    await expect.poll(() => done.locator('.iq-hint').textContent()).toBe(pick(language, 'Installed to Claude Code. Open a new session to use it.', 'Claude Code ajanına kuruldu. Kullanmak için yeni bir oturum aç.'));
    expect(await done.locator('.iq-warning').textContent()).toBe(pick(language, 'Source not verified with GitHub.', 'Kaynak GitHub ile doğrulanamadı.'));
    const mcpSteps = await running.locator('.iq-step-label').allTextContents();
    expect(mcpSteps).toEqual(pick(language, 'Prepare Write Done', 'Hazırlık Yazma Bitti').split(' '));
    expect(await answer(page, 'install_item', { error: 'Error: [no-recipe] Bu öğenin kurulum tarifi yok.' })).toBe(true);
    const failed = sheet.locator('.iq-job[data-status=error]');
    await expect.poll(() => failed.locator('.iq-error').textContent()).toBe(
      pick(
        language,
        'The catalog page of this tool gives no install command the app can run, so nothing was installed. Open its source to install it by hand.',
        'Bu aracın katalog sayfasında uygulamanın çalıştırabileceği bir kurulum komutu yok, bu yüzden hiçbir şey kurulmadı. Elle kurmak için kaynağını aç.',
      ),
    );
    expect(await sheet.locator('.ui-dialog-description').textContent()).toBe(pick(language, '1 failed', '1 hatalı'));
    await shoot(page, `install-queue-failed-${shots}`);

    // Retry runs it again in its turn; then it lands and Clear empties the queue. The island's
    // success shows for 2.5 s only, so what it showed is kept as it happens.
    await failed.getByRole('button', { name: pick(language, `Retry ${BRIDGE.name}`, `${BRIDGE.name} tekrar dene`) }).click();
    await expect.poll(async () => (await calls(page, 'install_item')).length).toBe(3);
    await page.evaluate(() => {
      const shown: string[] = [];
      (window as unknown as { __islandShown: string[] }).__islandShown = shown;
      new MutationObserver(() => {
        const island = document.querySelector<HTMLElement>('.ii-island');
        if (island) shown.push(`${island.dataset.state}|${island.querySelector('.ii-title')?.textContent}|${island.querySelector('.ii-line')?.textContent}`);
      }).observe(document.querySelector('.dk-chrome') as Node, { subtree: true, childList: true, characterData: true, attributes: true });
    });
    expect(await answer(page, 'install_item', { value: record(BRIDGE.id, 'claude', { type: 'mcp' }) })).toBe(true);
    await expect.poll(() => done.count()).toBe(2);
    const successLine = pick(language, `success|Installed in Claude Code|${BRIDGE.name} +1 more`, `success|Claude Code ajanına kuruldu|${BRIDGE.name} +1 daha`);
    await expect.poll(() => page.evaluate(() => (window as unknown as { __islandShown: string[] }).__islandShown)).toContain(successLine);
    await shoot(page, `install-queue-completed-${shots}`);
    await page.keyboard.press('Escape');
    await sheet.waitFor({ state: 'hidden' });
    // Once seen, the finished jobs leave the island.
    await island.waitFor({ state: 'detached' });
    await page.locator('.dk-chrome').getByRole('button', { name: pick(language, 'Install queue', 'Kurulum kuyruğu') }).click();
    await sheet.getByRole('button', { name: pick(language, 'Clear', 'Temizle') }).click();
    await expect.poll(() => sheet.getByRole('heading', { name: pick(language, 'Nothing to install yet', 'Kurulacak bir şey yok') }).count()).toBe(1);
    expect(await sheet.getByRole('button', { name: pick(language, 'Manage agents', 'Ajanları yönet') }).count()).toBe(1);
  }, 120_000);

  it('shows the failure in the island until it is dismissed', async () => {
    const { page, sheet } = await openQueueGallery('en', 'light', { target: 'codex' });
    await page.getByRole('button', { name: `Install ${NOTES.name}` }).click();
    await expect.poll(() => calls(page, 'install_item')).toEqual([{ id: NOTES.id, agentId: 'codex' }]);
    expect(await answer(page, 'install_item', { error: '[pin-unreachable] Sabit sürüm bulunamadı.' })).toBe(true);
    const island = page.locator('.ii-island');
    await expect.poll(() => island.getAttribute('data-state')).toBe('error');
    expect(await island.getByRole('alert').textContent()).toBe(`${NOTES.name} could not install`);
    await shoot(page, 'install-island-error-en-light');
    await island.getByRole('button', { name: 'Details' }).click();
    await sheet.waitFor();
    expect(await sheet.locator('.iq-error').textContent()).toContain('This version is not on the repository’s main branch');
    await page.keyboard.press('Escape');
    await sheet.waitFor({ state: 'hidden' });
    await island.getByRole('button', { name: 'Dismiss' }).click();
    await island.waitFor({ state: 'detached' });
  });

  it('keeps Tab inside the sheet, closes it with Ctrl+K into the search, and returns the focus', async () => {
    const { page, sheet } = await openQueueGallery('en', 'light', { target: 'codex' });
    const opener = page.getByRole('button', { name: `Queue ${BRIDGE.name}` });
    await opener.focus();
    await page.keyboard.press('Enter');
    await sheet.waitFor();
    const names = await sheet.evaluate((dialog) =>
      [...dialog.querySelectorAll<HTMLElement>('button:not([disabled]), input:not([disabled])')].filter((element) => element.getClientRects().length > 0).map((element) => element.getAttribute('aria-label') ?? element.textContent),
    );
    await sheet.getByRole('button', { name: 'Install 1 tool' }).focus();
    expect(names.at(-1)).toBe('Install 1 tool');
    await page.keyboard.press('Tab');
    expect(await focusedName(page)).toBe(names[0]);
    await page.keyboard.press('Shift+Tab');
    expect(await focusedName(page)).toBe('Install 1 tool');
    await page.keyboard.press('Escape');
    await sheet.waitFor({ state: 'hidden' });
    await expect.poll(() => focusedName(page)).toBe(`Queue ${BRIDGE.name}`);

    await opener.click();
    await sheet.waitFor();
    await page.keyboard.press('Control+k');
    await sheet.waitFor({ state: 'hidden' });
    await page.getByRole('dialog', { name: 'Quick search' }).waitFor();
  });

  it('closes at once under reduced motion and on a press outside', async () => {
    const { page, sheet } = await openQueueGallery('en', 'light', { target: 'codex' });
    await page.emulateMedia({ reducedMotion: 'reduce' });
    await page.getByRole('button', { name: `Queue ${NOTES.name}` }).click();
    await sheet.waitFor();
    await page.mouse.click(200, 500);
    await sheet.waitFor({ state: 'hidden' });
    expect(await sheet.getAttribute('data-closing')).toBeNull();
  });
});

describe('the pick-agent dialog', () => {
  it.each<[Language, Theme]>([
    ['en', 'light'],
    ['tr', 'dark'],
  ])('saves the chosen agent and installs; a refused save stays in the dialog (%s, %s)', async (language, theme) => {
    const saved = { theme, layout: 'grid', target: 'claude' };
    const { page } = await openQueueGallery(language, theme, {
      target: '',
      plans: { save_preferences: [{ error: 'Tercihler kaydedilemedi.' }, { value: saved }] },
    });
    await page.getByRole('button', { name: `Install ${NOTES.name}` }).click();
    const dialog = page.getByRole('dialog', { name: pick(language, `Install ${NOTES.name} to…`, `${NOTES.name} nereye kurulsun?`) });
    await dialog.waitFor();
    const group = dialog.getByRole('group', { name: pick(language, 'Agents', 'Ajanlar') });
    expect(await group.getByRole('radio').count()).toBe(2);
    expect(await group.getByRole('radio', { name: /Codex/ }).isChecked()).toBe(true);
    expect(await dialog.textContent()).toContain(pick(language, '1 local skill', '1 yerel skill'));
    expect(await dialog.textContent()).toContain('/home/ada/.claude/skills');
    await group.getByRole('radio', { name: /Claude Code/ }).check();
    await shoot(page, `pick-agent-${language}-${theme}`);
    await dialog.getByRole('button', { name: pick(language, 'Install to Claude Code', 'Claude Code ajanına kur') }).click();
    await expect.poll(() => dialog.getByRole('alert').textContent()).toBe('Tercihler kaydedilemedi.');
    await expect.poll(() => page.evaluate(() => (document.activeElement as HTMLInputElement | null)?.value)).toBe('claude');
    expect(await calls(page, 'install_item')).toEqual([]);

    // Enter in the form confirms the choice.
    await page.keyboard.press('Enter');
    await dialog.waitFor({ state: 'hidden' });
    expect(await calls(page, 'save_preferences')).toEqual([{ preferences: saved }, { preferences: saved }]);
    await expect.poll(() => calls(page, 'install_item')).toEqual([{ id: NOTES.id, agentId: 'claude' }]);
  });

  it('confirms with a double click on a row', async () => {
    const { page } = await openQueueGallery('en', 'light', { target: '', plans: { save_preferences: [{ value: { theme: 'light', layout: 'grid', target: 'codex' } }] } });
    await page.getByRole('button', { name: `Install ${BRIDGE.name}` }).click();
    const dialog = page.getByRole('dialog', { name: `Install ${BRIDGE.name} to…` });
    await dialog.locator('.pa-choice').first().dblclick();
    await dialog.waitFor({ state: 'hidden' });
    await expect.poll(() => calls(page, 'install_item')).toEqual([{ id: BRIDGE.id, agentId: 'codex' }]);
  });
});
