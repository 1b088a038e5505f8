// The Browse screen in Chromium inside a fake desktop whose catalogue answers like the program:
// live pages of 24 with a capped total, local pages of 40 for a publisher filter. Keyboard use of
// the facet popovers, the search field, the chips and the sort select; the pager, the ranks of
// the top chart, the failure panel, the offline notice, selection and installing from a card;
// no quick peek over a dialog; a switch of language that redraws every card at once; both
// languages and both themes, with screenshots.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { closePagesAfterEach, openPage, setUpBrowser } from './harness';
import { desktopShellScript, type FakeCall, type Plans } from './fake-desktop';

setUpBrowser();

const track = closePagesAfterEach();

const ADA = { id: 'u1', name: 'Ada', email: 'ada@example.test', joined: 1767225600, emailVerified: true, locale: 'en' };
const CODEX = { id: 'codex', name: 'Codex', command: 'codex', detected: true, evidence: '', skillCount: 0, root: '', skills: '', config: '', binary: null };
const CATEGORIES = ['kod', 'ajan', 'veri', 'finans', 'pazarlama', 'icerik', 'devops', 'guvenlik', 'sosyal', 'video'];
const OVERVIEW = {
  total: 900, skills: 700, mcp: 200, installable: 500, generatedAt: '', source: 'test', agents: [CODEX], installed: [], history: [],
  favorites: [], preferences: { theme: 'light', layout: 'grid', target: 'codex' }, featured: [],
  authors: [['acme', 90], ['openai', 4]], categories: CATEGORIES.map((key, index) => [key, 40 - index]), tags: [['testing', 7]],
  stateDir: '', backups: 0,
};

// The catalogue: live pages of 24 out of a capped 24,000, local pages of 40 out of 90 when a
// publisher, tag or ready filter asks the bundled catalogue, none for "zz" or the favourites (the
// overview has none). The page's flags make it fail ("__catalogDown") or answer from the bundled
// catalogue as the site is out of reach ("__siteOffline").
const ANSWER_QUERY = `(args) => {
  if (window.__catalogDown) throw 'Invalid catalog page.';
  const q = args.query;
  const offline = window.__siteOffline === true;
  const local = offline || q.author !== '' || q.tag !== '' || q.onlyReady || q.favoritesOnly;
  const size = local ? 40 : 24;
  const total = q.search === 'zz' || q.favoritesOnly ? 0 : local ? 90 : 24000;
  const count = Math.max(0, Math.min(size, total - q.page * size));
  const items = Array.from({ length: count }, (_, i) => {
    const n = q.page * size + i + 1;
    return {
      id: 'skill:acme/tools:t' + n + '/SKILL.md', name: 'tool-' + n, description: 'Tool number ' + n, type: q.kind === 'mcp' ? 'mcp' : 'skill',
      author: 'acme', repo: 'acme/tools', source: 'https://github.com/acme/tools', tags: [],
      install: { kind: 'skill', repo: 'acme/tools', revision: 'abc', directory: 't' + n }, featured: false, license: null, category: 'kod', stars: 5000 - n,
    };
  });
  return local
    ? { items, total, page: q.page, pageSize: size, origin: offline ? 'offline' : 'local' }
    : { items, total, page: q.page, pageSize: size, hasMore: (q.page + 1) * size < total, totalCapped: total > 0, origin: 'live' };
}`;

async function openBrowse(options: { plans?: Plans; language?: 'en' | 'tr'; theme?: 'light' | 'dark'; overview?: unknown; flags?: string } = {}): Promise<Page> {
  const theme = options.theme ?? 'light';
  const overview = { ...OVERVIEW, preferences: { ...OVERVIEW.preferences, theme }, ...(options.overview as object) };
  const { page } = track(await openPage({
    viewport: { width: 1500, height: 980 },
    colorScheme: theme,
    storage: { 'zuv.desktop.language': options.language ?? 'en', 'zuv-theme': theme },
    initScript: (options.flags ?? '') + desktopShellScript({
      defaults: {
        site_session: { signedIn: true, user: ADA, protected: true },
        site_me: { user: ADA },
        overview,
        get_measurement_status: { enabled: false },
      },
      responders: { query_catalog: ANSWER_QUERY, save_preferences: '(args) => args.preferences' },
      plans: options.plans ?? {},
    }),
  }));
  await page.locator('.br-screen').waitFor();
  return page;
}

async function calls(page: Page, command: string): Promise<unknown[]> {
  const all = await page.evaluate(() => (window as unknown as { __fakeDesktop: { calls: FakeCall[] } }).__fakeDesktop.calls);
  return all.filter((call) => call.command === command).map((call) => call.args);
}

async function queries(page: Page): Promise<Record<string, unknown>[]> {
  return (await calls(page, 'query_catalog')).map((args) => (args as { query: Record<string, unknown> }).query);
}

const focused = (page: Page) => page.evaluate(() => document.activeElement?.textContent?.trim() ?? document.activeElement?.getAttribute('aria-label') ?? '');
const focusedLabel = (page: Page) => page.evaluate(() => document.activeElement?.getAttribute('aria-label') ?? document.activeElement?.textContent?.trim() ?? '');

async function shoot(page: Page, name: string): Promise<void> {
  const folder = process.env.ZUV_SCREENSHOTS;
  if (folder) await page.screenshot({ path: `${folder}/${name}.png` });
}

async function settled(page: Page): Promise<void> {
  await expect.poll(() => page.locator('.br-results-wrap:not([aria-busy])').count()).toBe(1);
}

const pagerText = (page: Page) => page.locator('.br-pager-text').innerText();
const firstRank = (page: Page) => page.locator('[role="listitem"] .cc-rank').first().getAttribute('aria-label');

describe('browsing the live catalogue', () => {
  it.each(['light', 'dark'] as const)('shows a live page of 24 with its counts, and Next the second page’s range (%s)', async (theme) => {
    const page = await openBrowse({ theme });
    await settled(page);
    expect(await page.locator('.br-status').innerText()).toMatch(/^Live from /);
    expect(await page.locator('[role="listitem"]').count()).toBe(24);
    expect(await page.getByRole('tab', { name: /All tools/ }).innerText()).toContain('24,000+');
    expect(await page.locator('.br-result-count').innerText()).toBe('24,000+ results');
    await shoot(page, `browse-today-${theme}`);

    await page.getByRole('button', { name: 'Next' }).click();
    await expect.poll(() => pagerText(page)).toContain('25–48');
    expect(await pagerText(page)).toContain('Page 2');
    expect(await pagerText(page)).not.toContain(' of ');
    expect((await queries(page)).at(-1)).toMatchObject({ page: 1, pageSize: 40 });
  });

  it.each(['light', 'dark'] as const)('ranks the top chart by the answer’s page size, live and local (%s)', async (theme) => {
    const page = await openBrowse({ theme });
    await settled(page);
    await page.locator('.dk-tray-item[data-section="top"]').click();
    await expect.poll(() => page.locator('.br-sort').innerText()).toContain('Most stars');
    await settled(page);
    expect(await firstRank(page)).toBe('Rank 1');
    expect((await queries(page)).at(-1)).toMatchObject({ sort: 'stars', page: 0 });
    await shoot(page, `browse-top-${theme}`);
    await page.getByRole('button', { name: 'Next' }).click();
    await expect.poll(() => firstRank(page)).toBe('Rank 25');

    // A publisher filter is answered by the bundled catalogue: pages of 40.
    await page.locator('.br-facet-button[data-facet="author"]').click();
    await page.getByRole('radio', { name: /acme/ }).click();
    await settled(page);
    expect(await page.locator('.br-status').innerText()).toBe('Offline catalog for this filter');
    await page.getByRole('button', { name: 'Next' }).click();
    await expect.poll(() => firstRank(page)).toBe('Rank 41');
    expect(await pagerText(page)).toContain('41–80 of 90');

    // Leaving the top chart gives the order back.
    await page.locator('.dk-tray-item[data-section="today"]').click();
    await expect.poll(async () => (await queries(page)).at(-1)).toMatchObject({ sort: 'recommended', page: 0 });
  });

  it('sends one query for quick typing, on page 0, and Escape empties the field', async () => {
    const page = await openBrowse();
    await settled(page);
    await page.getByRole('button', { name: 'Next' }).click();
    await settled(page);
    const before = (await queries(page)).length;
    const search = page.getByRole('searchbox', { name: 'Search catalog' });
    await search.click();
    // Quick in the page's own time: its clock stands still while the keys come, however slowly
    // a busy machine sends them, and runs on after the last one.
    await page.clock.install();
    await page.clock.pauseAt(Date.now() + 1000);
    await page.keyboard.type('agent');
    await page.clock.resume();
    await expect.poll(async () => (await queries(page)).length).toBe(before + 1);
    expect((await queries(page)).at(-1)).toMatchObject({ search: 'agent', page: 0 });
    await settled(page);
    expect(await page.locator('.br-chips').innerText()).toContain('“agent”');
    await page.keyboard.press('Escape');
    expect(await search.inputValue()).toBe('');
    await expect.poll(async () => (await queries(page)).at(-1)).toMatchObject({ search: '' });
  });
});

describe('the facet popovers, chips and sort select by keyboard', () => {
  it('moves from the filter into the list, wraps, jumps, picks and closes with the focus back', async () => {
    const page = await openBrowse();
    await settled(page);
    const trigger = page.locator('.br-facet-button[data-facet="category"]');
    await trigger.click();
    const filter = page.getByRole('textbox', { name: 'Filter category' });
    await expect.poll(() => page.evaluate(() => document.activeElement?.getAttribute('aria-label'))).toBe('Filter category');
    expect(await page.locator('.br-facet-popover .ui-popover-meta').innerText()).toBe('10 options');
    await page.keyboard.press('ArrowDown');
    expect(await focused(page)).toContain('Coding');
    await page.keyboard.press('ArrowUp');
    expect(await focused(page)).toContain('Video and audio');
    await page.keyboard.press('ArrowDown');
    expect(await focused(page)).toContain('Coding');
    await page.keyboard.press('End');
    expect(await focused(page)).toContain('Video and audio');
    await page.keyboard.press('Home');
    expect(await focused(page)).toContain('Coding');
    await page.keyboard.press('Escape');
    await expect.poll(() => page.locator('.br-facet-popover').count()).toBe(0);
    await expect.poll(() => focused(page)).toBe('Category');

    await page.keyboard.press('Enter');
    await filter.waitFor();
    await page.keyboard.type('zzz');
    expect(await page.locator('.br-facet-none').innerText()).toBe('No matches');
    await filter.fill('secur');
    await page.keyboard.press('Enter');
    await expect.poll(() => page.locator('.br-facet-popover').count()).toBe(0);
    await expect.poll(async () => (await queries(page)).at(-1)).toMatchObject({ category: 'guvenlik', page: 0 });
    expect(await trigger.getAttribute('aria-label')).toBe('Category: Security');
  });

  it('keeps the focus on a sensible element when chips go, and sorts by keyboard', async () => {
    const page = await openBrowse();
    await settled(page);
    await page.getByRole('button', { name: 'Ready to install' }).click();
    await page.locator('.br-facet-button[data-facet="tag"]').click();
    await page.getByRole('radio', { name: /Testing/ }).click();
    await settled(page);
    expect(await page.locator('.br-chips .ui-chip').allInnerTexts()).toEqual(['Tag\nTesting', 'Ready to install']);
    await page.getByRole('button', { name: 'Remove filter Testing' }).click();
    await expect.poll(() => focusedLabel(page)).toBe('Remove filter Ready to install');
    await page.keyboard.press('Enter');
    await expect.poll(() => focusedLabel(page)).toBe('Search catalog');
    await expect.poll(async () => (await queries(page)).at(-1)).toMatchObject({ tag: '', onlyReady: false });

    const sort = page.getByRole('combobox', { name: 'Sort' });
    await sort.focus();
    await page.keyboard.press('Enter');
    await page.getByRole('listbox').waitFor();
    const highlighted = () => page.locator('[role="option"][data-highlighted]').innerText().catch(() => '');
    await expect.poll(highlighted).toBe('Recommended');
    await page.keyboard.press('ArrowDown');
    await expect.poll(highlighted).toBe('Most stars');
    await page.keyboard.press('ArrowDown');
    await expect.poll(highlighted).toBe('Name A–Z');
    await page.keyboard.press('Enter');
    await expect.poll(async () => (await queries(page)).at(-1)).toMatchObject({ sort: 'name', page: 0 });
    expect(await sort.innerText()).toContain('Name A–Z');
  });
});

describe('failures, the offline catalogue and empty states', () => {
  it.each(['light', 'dark'] as const)('shows the failure panel with the filters kept, then the offline notice on retry (%s)', async (theme) => {
    const page = await openBrowse({ theme, flags: 'window.__catalogDown = true;' });
    await page.locator('.br-failure').waitFor();
    expect(await page.locator('.br-status').innerText()).toContain('Catalog unavailable');
    expect(await page.locator('.br-result-count').innerText()).toBe('Results unavailable');
    expect(await page.locator('.br-failure-text').textContent()).toBe('Invalid catalog page.');
    await shoot(page, `browse-failure-${theme}`);

    await page.evaluate(() => Object.assign(window, { __catalogDown: false, __siteOffline: true }));
    await page.getByRole('button', { name: 'Reload catalog' }).click();
    await page.locator('.br-offline').waitFor();
    expect(await page.locator('.br-status').innerText()).toContain('Offline catalog');
    expect(await page.locator('.br-offline').innerText()).toContain('could not be reached. You are browsing the catalog bundled with the app.');
    expect(await page.locator('[role="listitem"]').count()).toBe(40);
    await page.evaluate(() => Object.assign(window, { __siteOffline: false }));
    await page.getByRole('button', { name: 'Try live again' }).click();
    await expect.poll(() => page.locator('.br-status').innerText()).toMatch(/^Live from /);
    expect(await page.locator('.br-offline').count()).toBe(0);
  });

  it.each(['light', 'dark'] as const)('shows the empty state, whose action clears and focuses the search (%s)', async (theme) => {
    const page = await openBrowse({ theme });
    await settled(page);
    await page.getByRole('button', { name: 'List' }).click();
    await expect.poll(async () => calls(page, 'save_preferences')).toEqual([{ preferences: { theme, layout: 'list', target: 'codex' } }]);
    await shoot(page, `browse-list-${theme}`);
    await page.getByRole('searchbox', { name: 'Search catalog' }).fill('zz');
    await page.locator('.br-empty').waitFor();
    expect(await page.locator('.br-empty .ui-empty-title').innerText()).toBe('No matching tools');
    await shoot(page, `browse-empty-${theme}`);
    await page.getByRole('button', { name: 'Clear search and filters' }).click();
    await expect.poll(() => focusedLabel(page)).toBe('Search catalog');
    expect(await page.getByRole('searchbox', { name: 'Search catalog' }).inputValue()).toBe('');
  });

  it('in the favorites sub-view with no favourites shows the first empty row without an action', async () => {
    const page = await openBrowse();
    await settled(page);
    await page.locator('.dk-tray-item[data-section="favorites"]').click();
    await expect.poll(async () => (await queries(page)).at(-1)).toMatchObject({ favoritesOnly: true });
    const empty = page.locator('.br-empty');
    await empty.waitFor();
    expect(await empty.locator('.ui-empty-title').innerText()).toBe('No favorites yet');
    expect(await empty.locator('.ui-empty-body').innerText()).toBe('Star a tool in Today or Top charts and it will wait for you here.');
    expect(await empty.locator('button').count()).toBe(0);
    expect(await page.getByRole('tab', { name: /All tools/ }).innerText()).toContain('0');
    await page.locator('.dk-tray-item[data-section="today"]').click();
    await expect.poll(async () => (await queries(page)).at(-1)).toMatchObject({ favoritesOnly: false });
  });
});

describe('selection and installing', () => {
  it('adds the ticked items to the queue and opens it; an install on the target re-queries and shows Installed', async () => {
    const record = { id: 'r1', itemId: 'skill:acme/tools:t2/SKILL.md', agentId: 'codex', name: 'tool-2', type: 'skill', at: '', path: '', verified: true };
    const page = await openBrowse({
      plans: {
        install_item: [{ value: record, delayMs: 50 }],
        overview: [{ value: OVERVIEW }, { value: { ...OVERVIEW, installed: [record] } }],
      },
    });
    await settled(page);
    // A ticked item of another page no longer counts.
    await page.getByRole('checkbox', { name: 'Select tool-1', exact: true }).check();
    expect(await page.locator('.br-selection-count').innerText()).toBe('1 selected');
    await page.getByRole('button', { name: 'Next' }).click();
    await settled(page);
    for (const name of ['tool-25', 'tool-27', 'tool-28']) await page.getByRole('checkbox', { name: `Select ${name}`, exact: true }).check();
    expect(await page.locator('.br-selection-count').innerText()).toBe('3 selected');
    await page.getByRole('button', { name: 'Add to queue' }).click();
    await expect.poll(() => page.locator('.br-selection').count()).toBe(0);
    await expect.poll(() => page.getByRole('button', { name: 'Install queue, 3 tools' }).count()).toBe(1);
    await page.keyboard.press('Escape');
    await page.getByRole('button', { name: 'Previous' }).click();
    await settled(page);

    const before = (await queries(page)).length;
    await page.getByRole('listitem', { name: 'tool-2', exact: true }).getByRole('button', { name: 'Install' }).click();
    await expect.poll(async () => calls(page, 'install_item')).toEqual([{ id: record.itemId, agentId: 'codex' }]);
    await expect.poll(async () => (await queries(page)).length).toBeGreaterThan(before);
    await expect.poll(() => page.getByRole('listitem', { name: 'tool-2', exact: true }).getByRole('button', { name: 'Installed' }).count()).toBe(1);
  });
});

describe('in Turkish', () => {
  it('speaks Turkish throughout the page head, toolbar and pager', async () => {
    const page = await openBrowse({ language: 'tr', theme: 'dark' });
    await settled(page);
    expect(await page.locator('.br-title').innerText()).toBe('Göz at');
    expect(await page.locator('.br-date').innerText()).toMatch(/^Bugün · /);
    expect(await page.locator('.br-status').innerText()).toMatch(/^Canlı · /);
    expect(await page.locator('.br-result-count').innerText()).toBe('24.000+ sonuç');
    expect(await page.getByRole('tab', { name: /Tüm araçlar/ }).count()).toBe(1);
    await page.getByRole('button', { name: 'Sonraki' }).click();
    await expect.poll(() => pagerText(page)).toContain('Sayfa 2');
    await page.locator('.br-facet-button[data-facet="author"]').click();
    expect(await page.getByRole('textbox', { name: 'Yayıncı içinde ara' }).count()).toBe(1);
    expect(await page.locator('.br-facet-footer-text').innerText()).toBe('Birini seç');
    await shoot(page, 'browse-tr-dark');
  });
});

/** Resolves once a page timer set now, after any pending peek timer, has run and two frames were drawn. */
async function pastThePeekDelay(page: Page): Promise<void> {
  await page.evaluate(
    () => new Promise<void>((resolve) => window.setTimeout(() => requestAnimationFrame(() => requestAnimationFrame(() => resolve())), 700)),
  );
}

/** The top chart, whose results start in the first screen (no landing above them to push them down). */
async function openTopChart(theme: 'light' | 'dark' = 'light'): Promise<Page> {
  const page = await openBrowse({ theme });
  await settled(page);
  await page.locator('.dk-tray-item[data-section="top"]').click();
  await expect.poll(() => firstRank(page)).toBe('Rank 1');
  await settled(page);
  return page;
}

const nameOf = (page: Page, name: string) => page.getByRole('listitem', { name, exact: true }).locator('.cc-name');

/**
 * The mouse comes to rest on the name. Dispatched, as the program's engine delivers it: Chromium
 * also sends the pointer's leave when a modal dialog opens under a still pointer, WebKit does not,
 * so the pending peek lives on there.
 */
async function mouseRestsOn(page: Page, name: string): Promise<void> {
  await nameOf(page, name).dispatchEvent('pointerover', { pointerType: 'mouse', isPrimary: true, bubbles: true });
}

/** A press of the resting mouse on the name: down, up and the click. */
async function mousePresses(page: Page, name: string): Promise<void> {
  for (const type of ['pointerdown', 'mousedown', 'pointerup', 'mouseup']) {
    await nameOf(page, name).dispatchEvent(type, { pointerType: 'mouse', isPrimary: true, button: 0, bubbles: true });
  }
  await nameOf(page, name).dispatchEvent('click');
}

describe('the quick peek on Browse', () => {
  it.each(['light', 'dark'] as const)('does not follow a click on a name, which opens the tool dialog (%s)', async (theme) => {
    const page = await openTopChart(theme);
    await mouseRestsOn(page, 'tool-2');
    await mousePresses(page, 'tool-2');
    await page.locator('dialog.dt-dialog[open]').waitFor();
    await pastThePeekDelay(page);
    await shoot(page, `browse-name-click-dialog-${theme}`);
    expect(await page.locator('.qp-peek').count()).toBe(0);
  });

  it('does not open while a dialog is open, though the pointer came to rest on the name before it', async () => {
    const page = await openTopChart();
    // Resting on the name peeks here.
    await mouseRestsOn(page, 'tool-3');
    await page.locator('.qp-peek').waitFor();
    // A press in the card closes it.
    await page.getByRole('listitem', { name: 'tool-3', exact: true }).dispatchEvent('pointerdown', { pointerType: 'mouse', isPrimary: true, bubbles: true });
    await page.locator('.qp-peek').waitFor({ state: 'detached' });

    await mouseRestsOn(page, 'tool-2');
    await page.keyboard.press('Control+K');
    await page.locator('dialog[open]').waitFor();
    await pastThePeekDelay(page);
    expect(await page.locator('.qp-peek').count()).toBe(0);
  });
});

/** Every text of the Browse screen: what it shows, and its labels and titles. */
function browseTexts(page: Page): Promise<string[]> {
  return page.locator('.br-screen').evaluate((screen) => [
    (screen as HTMLElement).innerText,
    ...[...screen.querySelectorAll('[aria-label], [title], [placeholder]')].flatMap((element) =>
      ['aria-label', 'title', 'placeholder'].map((name) => element.getAttribute(name)).filter((value): value is string => value !== null),
    ),
  ]);
}

describe('switching the language on Browse', () => {
  it.each<['en' | 'tr', 'en' | 'tr', 'light' | 'dark']>([
    ['en', 'tr', 'light'],
    ['tr', 'en', 'dark'],
  ])('from %s to %s draws every card in the new language at once (%s)', async (from, to, theme) => {
    const fresh = await openBrowse({ language: to, theme });
    await settled(fresh);
    const started = await browseTexts(fresh);

    const page = await openBrowse({ language: from, theme });
    await settled(page);
    await page.locator('.dk-chrome [data-utility="language"]').click();
    await expect.poll(() => page.evaluate(() => document.documentElement.lang)).toBe(to);
    await page.locator('.br-results').evaluate((results) => results.scrollIntoView({ block: 'start', behavior: 'instant' }));
    await shoot(page, `browse-switched-${to}-${theme}`);
    await expect.poll(() => page.locator('.br-screen [role="listitem"]').first().locator('.cc-install').innerText()).toBe(to === 'tr' ? 'Kur' : 'Install');
    expect(await browseTexts(page)).toEqual(started);
  });
});
