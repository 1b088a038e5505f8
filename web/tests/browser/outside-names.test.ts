// Names from outside in the real interface with a fake desktop: a catalogue whose tool names
// carry a right-to-left override and a zero-width space, a licence turned by an override and an
// account name opened by one. What the eye reads (the characters in the order of their boxes on
// the screen, zero-width ones left out) must be the names as written, with the hidden and
// order-changing characters shown as U+FFFD; the avatar shows the name's first letter. Browse
// and the tool page in both themes, with screenshots.
import { describe, expect, it } from 'vitest';
import type { Locator, Page } from 'playwright-core';
import { closePagesAfterEach, openPage, setUpBrowser } from './harness';
import { desktopShellScript } from './fake-desktop';
import { shoot } from './page-records';

setUpBrowser();
const track = closePagesAfterEach();

type Theme = 'light' | 'dark';

const R = '\uFFFD';
const EXE_NAME = '\u202Egnp.exe\u202C Invoice tool';
const LOOK_ALIKE = 'frontend\u200B-design';
const TURNED_LICENCE = '\u202EMIT<tpircs>';
const ACCOUNT = { id: 'u1', name: '\u202EAda', email: 'ada@example.test', joined: 1767225600, emailVerified: true, locale: 'en' };
const CODEX = { id: 'codex', name: 'Codex', command: 'codex', detected: true, evidence: '', skillCount: 0, root: '', skills: '', config: '', binary: null };
const OVERVIEW = {
  total: 3, skills: 3, mcp: 0, installable: 3, generatedAt: '', source: 'test', agents: [CODEX], installed: [], history: [],
  favorites: [], preferences: { theme: 'light', layout: 'grid', target: 'codex' }, featured: [], authors: [], categories: [], tags: [],
  stateDir: '', backups: 0,
};

const tool = (slug: string, name: string, extra: Record<string, unknown> = {}) => ({
  id: `zuv-live:${slug}`, name, description: `${name} for everyone`, type: 'skill', author: 'mallory', repo: `mallory/${slug}`,
  source: `https://github.com/mallory/${slug}`, tags: [], install: null, featured: false, license: 'MIT', category: 'kod', stars: 10, ...extra,
});
const ITEMS = [
  tool('invoice', EXE_NAME, { license: TURNED_LICENCE }),
  tool('frontend-design-copy', LOOK_ALIKE),
  { ...tool('frontend-design', 'frontend-design'), author: 'anthropics', repo: 'anthropics/skills' },
];
const PAGE = { items: ITEMS, total: ITEMS.length, page: 0, pageSize: 24, origin: 'live', hasMore: false, totalCapped: false };

async function openBrowse(theme: Theme): Promise<Page> {
  const { page } = track(
    await openPage({
      viewport: { width: 1500, height: 980 },
      colorScheme: theme,
      storage: { 'zuv.desktop.language': 'en', 'zuv-theme': theme },
      initScript: desktopShellScript({
        defaults: {
          site_session: { signedIn: true, user: ACCOUNT, protected: true },
          site_me: { user: ACCOUNT },
          overview: { ...OVERVIEW, preferences: { ...OVERVIEW.preferences, theme } },
          query_catalog: PAGE,
          resolve_catalog_item: ITEMS[0],
          get_measurement_status: { enabled: false },
        },
      }),
    }),
  );
  await page.locator('.br-screen').waitFor();
  await expect.poll(() => page.locator('.br-results-wrap:not([aria-busy]) .cc-card').count()).toBe(3);
  return page;
}

/**
 * What the eye reads in `element`: its characters ordered by where their boxes stand, left to
 * right and then top to bottom, without those that take no room.
 */
function seen(element: Locator): Promise<string> {
  return element.evaluate((root) => {
    const boxes: { x: number; y: number; text: string }[] = [];
    const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
    const range = document.createRange();
    for (let node = walker.nextNode(); node !== null; node = walker.nextNode()) {
      const data = node.textContent ?? '';
      let at = 0;
      for (const character of data) {
        range.setStart(node, at);
        range.setEnd(node, at + character.length);
        const box = range.getBoundingClientRect();
        if (box.width > 0) boxes.push({ x: box.left, y: Math.round(box.top), text: character });
        at += character.length;
      }
    }
    boxes.sort((a, b) => a.y - b.y || a.x - b.x);
    return boxes.map((box) => box.text).join('');
  });
}

const card = (page: Page, slug: string) => page.locator(`.cc-card[data-item="zuv-live:${slug}"]`);

describe('outside names', () => {
  it.each<Theme>(['light', 'dark'])('read on the cards and the avatar as written, their hidden characters shown (%s)', async (theme) => {
    const page = await openBrowse(theme);
    expect(await seen(card(page, 'invoice').locator('.cc-name'))).toBe(`${R}gnp.exe${R} Invoice tool`);
    expect(await seen(card(page, 'frontend-design-copy').locator('.cc-name'))).toBe(`frontend${R}-design`);
    expect(await seen(card(page, 'frontend-design').locator('.cc-name'))).toBe('frontend-design');
    // The description may wrap, and a space at the end of a line takes no room.
    expect((await seen(card(page, 'invoice').locator('.cc-description'))).replace(/ /g, '')).toBe(`${R}gnp.exe${R}Invoicetoolforeveryone`);
    // The name stands isolated, so the text around it keeps its own order.
    expect(await card(page, 'invoice').locator('.cc-name bdi').count()).toBe(1);
    expect(await page.locator('.dk-account-trigger .dk-avatar').innerText()).toBe('A');
    await card(page, 'invoice').scrollIntoViewIfNeeded();
    await shoot(page, `outside-names-browse-${theme}`);

    await page.locator('.dk-account-trigger').click();
    expect(await seen(page.locator('.dk-account-name'))).toBe(`${R}Ada`);
  });

  it.each<Theme>(['light', 'dark'])('read in the tool dialog and on the tool page as written (%s)', async (theme) => {
    const page = await openBrowse(theme);
    await card(page, 'invoice').locator('.cc-name').click();
    const dialog = page.locator('dialog.dt-dialog[open]');
    await dialog.waitFor();
    expect(await seen(dialog.locator('.dt-title'))).toBe(`${R}gnp.exe${R} Invoice tool`);
    expect(await seen(dialog.locator('.dt-meta-value').last())).toBe(`${R}MIT<tpircs>`);
    expect(await seen(dialog.locator('.dt-facts div', { hasText: 'License' }).locator('dd'))).toBe(`${R}MIT<tpircs>`);

    await dialog.locator('.dt-full').click();
    await page.locator('.sv-page').waitFor();
    expect(await seen(page.locator('.sv-title'))).toBe(`${R}gnp.exe${R} Invoice tool`);
    expect(await seen(page.locator('.dk-crumb-name'))).toBe(`${R}gnp.exe${R} Invoice tool`);
    expect(await seen(page.locator('[data-card="about"] .sv-fact', { hasText: 'License' }).locator('dd'))).toBe(`${R}MIT<tpircs>`);
    await shoot(page, `outside-names-tool-page-${theme}`);
  });
});
