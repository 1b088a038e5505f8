// Item cards, the quick peek, the tool dialog and the tool page in Chromium on the gallery pages
// "cards" and "tool": the peek's opening and closing rules and its one read per item, the
// dialog's install card, setup card and copy, and the tool page's loading and failure views.
import { mkdirSync } from 'node:fs';
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { closePagesAfterEach, type GalleryOptions, openGallery, setUpBrowser } from './harness';
import { FAKE_DESKTOP_SCRIPT, type FakeCall, type PlannedAnswer } from './fake-desktop';
import { HOSTILE_HOST, README_TEXT } from '../../gallery/fixtures/source';
import { frames } from './kit-support';

setUpBrowser();
const track = closePagesAfterEach();

const VIEWPORT = { width: 1500, height: 980 };
type Theme = 'light' | 'dark';
type Language = 'en' | 'tr';

async function shoot(page: Page, name: string): Promise<void> {
  const folder = process.env.ZUV_SCREENSHOT_DIR;
  if (!folder) return;
  mkdirSync(folder, { recursive: true });
  await page.screenshot({ path: `${folder}/${name}.png` });
}

// The clipboard refuses when `__denyClipboard` is set and keeps what was copied in `__copied`.
const CLIPBOARD = `(() => {
  window.__copied = [];
  Object.defineProperty(navigator, 'clipboard', { value: { writeText: (text) => {
    if (window.__denyClipboard) return Promise.reject(new Error('denied'));
    window.__copied.push(text);
    return Promise.resolve();
  } } });
})();`;

interface Opened {
  page: Page;
  pictures: string[];
  hostile: string[];
}

async function open(pageId: string, options: GalleryOptions & { desktop?: boolean; query?: Record<string, string> } = {}): Promise<Opened> {
  const query = new URLSearchParams(options.query ?? {}).toString();
  const scripts = [options.desktop ? FAKE_DESKTOP_SCRIPT : '', CLIPBOARD];
  const opened = track(await openGallery(pageId, { viewport: VIEWPORT, initScript: scripts.join('\n'), colorScheme: options.theme, ...options }));
  const pictures: string[] = [];
  const hostile: string[] = [];
  opened.page.on('request', (request) => {
    if (request.resourceType() === 'image' && !request.url().startsWith('data:')) pictures.push(request.url());
    if (request.url().includes(HOSTILE_HOST)) hostile.push(request.url());
  });
  if (query !== '') {
    // The gallery reads its choices at render: open the page again with them in the address.
    await opened.page.goto(opened.page.url().replace('?', `?${query}&`), { waitUntil: 'load' });
    await opened.page.waitForSelector(`[data-gallery-page="${pageId}"]`);
  }
  return { page: opened.page, pictures, hostile };
}

async function plan(page: Page, command: string, answers: PlannedAnswer[]): Promise<void> {
  await page.evaluate(
    ([name, planned]) => ((window as unknown as { __fakeDesktop: { plans: Record<string, unknown[]> } }).__fakeDesktop.plans[name as string] = planned as unknown[]),
    [command, answers] as const,
  );
}

async function calls(page: Page, command: string): Promise<FakeCall[]> {
  const all = await page.evaluate(() => (window as unknown as { __fakeDesktop: { calls: FakeCall[] } }).__fakeDesktop.calls);
  return all.filter((call) => call.command === command);
}

const gridCard = (page: Page, name: string) => page.locator('.gl-card-grid [role=listitem]', { hasText: name }).first();
const peek = (page: Page) => page.locator('.qp-peek');
const sourceAnswer = (data: unknown): PlannedAnswer => ({ value: { data, fetchedAt: 0, stale: false, warning: null } });

describe('item cards', () => {
  it.each<[Theme, Language]>([
    ['light', 'en'],
    ['dark', 'tr'],
  ])('show trust, stars, usage and install state (%s, %s)', async (theme, language) => {
    const { page } = await open('cards', { theme, language });
    const pinned = gridCard(page, 'PDF tools');
    expect(await pinned.locator('[data-trust]').textContent()).toBe(language === 'en' ? 'Pinned source' : 'Sabit kaynak');
    expect(await pinned.locator('.cc-usage li').allTextContents()).toEqual(
      language === 'en' ? ['12,480 downloads', '3,210 installed', '41 removed', '75% liked it'] : ['12.480 indirme', '3.210 kişi kurdu', '41 kişi kaldırdı', '%75 beğendi'],
    );
    expect(await gridCard(page, 'Meeting notes').locator('.cc-install').textContent()).toBe(language === 'en' ? 'Installing 42%' : 'Kuruluyor %42');
    expect(await gridCard(page, 'Release notes').locator('[data-trust]').getAttribute('data-trust')).toBe('catalog');
    await shoot(page, `cards-${theme}`);
    await page.locator('.gl-card-list').scrollIntoViewIfNeeded();
    await shoot(page, `rows-${theme}`);
  });
});

describe('the quick peek', () => {
  it('opens on a mouse rest on the name, reads the document once and closes when the pointer leaves', async () => {
    const { page } = await open('cards', { desktop: true });
    await plan(page, 'source_read', [sourceAnswer({ text: '---\nname: pdf\n---\n\n# PDF tools\n\nFill forms.' })]);
    // The focus alone opens nothing.
    await gridCard(page, 'PDF tools').locator('.cc-name').focus();
    await page.evaluate(() => (document.activeElement as HTMLElement | null)?.blur());
    expect(await peek(page).count()).toBe(0);
    await gridCard(page, 'PDF tools').locator('.cc-name').hover();
    await peek(page).waitFor();
    await expect.poll(() => peek(page).locator('h3').first().textContent()).toBe('PDF tools');
    expect(await peek(page).textContent()).not.toContain('name: pdf');
    const box = await peek(page).boundingBox();
    const card = await gridCard(page, 'PDF tools').boundingBox();
    expect(box && card && box.x >= card.x + card.width).toBe(true);
    await shoot(page, 'peek-light');
    await page.mouse.move(5, 5);
    await peek(page).waitFor({ state: 'detached' });
    await gridCard(page, 'PDF tools').locator('.cc-name').hover();
    await peek(page).waitFor();
    const reads = await calls(page, 'source_read');
    expect(reads.map((call) => call.args)).toEqual([
      { id: 'skill:example-labs/agent-skills:skills/pdf-tools/SKILL.md', section: 'file', path: 'skills/pdf-tools/SKILL.md', revision: '3f9a1c7be2d4086f5a1e9c3b7d2f4a6c8e0b1d3f', page: 1, refresh: false },
    ]);
  });

  it('toggles on Shift+Space without key repeat and closes on Escape, a press and a scroll', async () => {
    const { page } = await open('cards', { desktop: true, theme: 'dark' });
    await plan(page, 'source_read', [sourceAnswer({ readme: '# Meeting notes\n\nDecisions and owners.' })]);
    const name = gridCard(page, 'Meeting notes').locator('.cc-name');
    await name.focus();
    await page.keyboard.down('Shift');
    await page.keyboard.down('Space');
    await peek(page).waitFor();
    // A held key repeats keydown: the peek stays open.
    await name.dispatchEvent('keydown', { key: ' ', code: 'Space', shiftKey: true, repeat: true });
    expect(await peek(page).count()).toBe(1);
    await page.keyboard.up('Space');
    await page.keyboard.up('Shift');
    await expect.poll(() => peek(page).textContent()).toContain('Decisions and owners.');
    await shoot(page, 'peek-dark');
    await page.keyboard.press('Shift+Space');
    await peek(page).waitFor({ state: 'detached' });
    await page.keyboard.press('Shift+Space');
    await peek(page).waitFor();
    await page.keyboard.press('Escape');
    await peek(page).waitFor({ state: 'detached' });
    await page.keyboard.press('Shift+Space');
    await peek(page).waitFor();
    await gridCard(page, 'Meeting notes').locator('.cc-source').dispatchEvent('pointerdown', { bubbles: true });
    await peek(page).waitFor({ state: 'detached' });
    await name.focus();
    await page.keyboard.press('Shift+Space');
    await peek(page).waitFor();
    await page.keyboard.press('Tab');
    await page.keyboard.press('Tab');
    await page.keyboard.press('Tab');
    await peek(page).waitFor({ state: 'detached' });
    await name.focus();
    await page.keyboard.press('Shift+Space');
    await peek(page).waitFor();
    await page.locator('.gl-root').evaluate((root) => root.dispatchEvent(new Event('scroll')));
    await peek(page).waitFor({ state: 'detached' });
    // One read for the item, however often it was peeked.
    expect((await calls(page, 'source_read')).length).toBe(1);
  });

  it('shows the description when the read fails, without asking again', async () => {
    const { page } = await open('cards', { desktop: true, language: 'tr' });
    await plan(page, 'source_read', [{ error: 'offline' }]);
    const name = gridCard(page, 'Meeting notes').locator('.cc-name');
    for (let round = 0; round < 2; round += 1) {
      await name.focus();
      await page.keyboard.press('Shift+Space');
      await expect.poll(() => peek(page).locator('.qp-document').textContent()).toContain('Turns a meeting transcript');
      await page.keyboard.press('Escape');
      await peek(page).waitFor({ state: 'detached' });
    }
    expect((await calls(page, 'source_read')).length).toBe(1);
  });

  it('renders a hostile SKILL.md without running or loading anything', async () => {
    const { page, hostile } = await open('cards', { desktop: true });
    await plan(page, 'source_read', [sourceAnswer({ text: README_TEXT })]);
    await gridCard(page, 'PDF tools').locator('.cc-name').focus();
    await page.keyboard.press('Shift+Space');
    // The document itself, not the description that shares its first words. The head's avatar
    // is a picture of its own until its load fails, so the count is of the document's.
    const shown = peek(page).locator('.qp-document');
    await expect.poll(() => shown.textContent()).toContain('Joins files in order');
    expect(await page.evaluate(() => (window as unknown as { __hostile?: string }).__hostile)).toBeUndefined();
    expect(await shown.locator('img, script, iframe').count()).toBe(0);
    expect(hostile).toEqual([]);
  });

  it('goes below a wide row', async () => {
    const { page } = await open('cards');
    const row = page.locator('.gl-card-list [role=listitem]', { hasText: 'Release notes' });
    // The row lies below the fold: its scroll would close the peek, so it ends before the peek opens.
    await row.scrollIntoViewIfNeeded();
    await frames(page, 3);
    await row.locator('.cc-name').focus();
    await page.keyboard.press('Shift+Space');
    await peek(page).waitFor();
    await expect.poll(async () => (await peek(page).boundingBox())?.y ?? 0).toBeGreaterThan(((await row.boundingBox())?.y ?? 0) + 10);
  });
});

const dialog = (page: Page) => page.locator('dialog.dt-dialog');

describe('the tool dialog', () => {
  it.each<[Theme, Language]>([
    ['light', 'en'],
    ['dark', 'tr'],
  ])('installs into two ticked agents and lists two destinations (%s, %s)', async (theme, language) => {
    const { page } = await open('tool', { desktop: true, theme, language, query: { item: 'pinned' } });
    await dialog(page).waitFor();
    const status = dialog(page).locator('.dt-status');
    expect(await status.textContent()).toBe(language === 'en' ? 'Select at least one agent.' : 'En az bir ajan seç.');
    expect(await dialog(page).locator('.dt-primary').isDisabled()).toBe(true);
    const checks = dialog(page).locator('.dt-agent-check');
    expect(await checks.count()).toBe(2);
    await checks.nth(0).check();
    await checks.nth(1).check();
    expect(await dialog(page).locator('.dt-primary').textContent()).toBe(language === 'en' ? 'Install in 2 agents' : '2 ajana kur');
    expect(await dialog(page).locator('.dt-destinations li').count()).toBe(2);
    expect(await dialog(page).locator('.dt-destinations code').allTextContents()).toEqual(['/home/ada/.agents/skills/PDF tools', '/home/ada/.claude/skills/PDF tools']);
    await shoot(page, `dialog-recipe-${theme}`);
    await dialog(page).locator('.dt-primary').click();
    await expect.poll(() => page.locator('.gl-tool-log').getAttribute('data-log')).toContain('→codex');
  });

  it('offers the library text and no agent choice for a pick set up in the project', async () => {
    const { page } = await open('tool', { desktop: true, query: { item: 'library' } });
    await dialog(page).waitFor();
    expect(await dialog(page).locator('.dt-install .dt-status').first().textContent()).toMatch(/^A library for your project/);
    expect(await dialog(page).getByRole('radiogroup').count()).toBe(0);
    expect(await dialog(page).locator('.dt-step-label').textContent()).toBe('Run in your project folder');
  });

  it.each<[Theme]>([['light'], ['dark']])('copies a three-line command, and selects it when the clipboard refuses (%s)', async (theme) => {
    const { page } = await open('tool', { desktop: true, theme, query: { item: 'commands' } });
    await dialog(page).waitFor();
    const copy = dialog(page).locator('.dt-primary');
    expect(await copy.textContent()).toBe('Copy commands');
    expect(await dialog(page).getByRole('radiogroup', { name: 'Supported agents' }).count()).toBe(1);
    await copy.click();
    await expect.poll(() => dialog(page).locator('.dt-copy-status').textContent()).toBe('Command copied.');
    expect(await page.evaluate(() => (window as unknown as { __copied: string[] }).__copied.length)).toBe(1);
    await shoot(page, `dialog-setup-${theme}`);
    await page.evaluate(() => ((window as unknown as { __denyClipboard: boolean }).__denyClipboard = true));
    await copy.click();
    await expect.poll(() => dialog(page).locator('.dt-copy-status').textContent()).toBe('Could not copy. The command is selected; copy it with the keyboard.');
    const selected = await page.evaluate(() => window.getSelection()?.toString());
    expect(selected).toBe(await dialog(page).locator('.dt-command code').textContent());
  });

  it.each<[Theme]>([['light'], ['dark']])('shows a tool without a recipe with the publisher’s guide (%s)', async (theme) => {
    const { page } = await open('tool', { desktop: true, theme, query: { item: 'plain' } });
    await dialog(page).waitFor();
    expect(await dialog(page).locator('.dt-install-title').textContent()).toBe('Manual install');
    expect(await dialog(page).locator('.dt-primary').textContent()).toBe('Read the install guide');
    expect(await dialog(page).locator('[data-trust]').textContent()).toBe('Unverified');
    expect(await dialog(page).locator('.dt-plan').count()).toBe(0);
    await shoot(page, `dialog-source-${theme}`);
  });

  it('closes on Escape', async () => {
    const { page } = await open('tool', { query: { item: 'remote' } });
    await dialog(page).waitFor();
    await page.keyboard.press('Escape');
    await page.locator('.gl-tool[data-view=page]').waitFor();
  });
});

describe('the tool page', () => {
  it('shows the skeleton while the source screen loads', async () => {
    const { page } = await open('tool', { query: { item: 'pinned', view: 'page', load: 'slow' } });
    await page.getByRole('status', { name: 'Loading the tool page' }).waitFor();
  });

  it('shows the failure view when the source screen does not load, and goes back', async () => {
    const { page } = await open('tool', { language: 'tr', query: { item: 'pinned', view: 'page', load: 'fail' } });
    await page.getByRole('alert').filter({ hasText: 'Araç sayfası açılamadı.' }).waitFor();
    await page.getByRole('button', { name: 'Geri dön' }).click();
    await dialog(page).waitFor();
  });

  it.each<[Theme]>([['light'], ['dark']])('draws the source screen with the install card in its rail (%s)', async (theme) => {
    const { page } = await open('tool', { theme, query: { item: 'pinned', view: 'page' } });
    await page.locator('.sv-page').waitFor();
    expect(await page.locator('.dt-hero-rail .dt-install-title').textContent()).toBe('Install to');
    await shoot(page, `tool-page-${theme}`);
  });
});
