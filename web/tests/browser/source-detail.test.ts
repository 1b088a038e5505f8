// The source screen in Chromium on the gallery page "source": a pinned GitHub skill and two
// registry items read through a scripted desktop shell (live, stale, failing and slow answers)
// and through the browser preview; the hostile README runs nothing and no picture is fetched.
import { mkdirSync } from 'node:fs';
import { afterEach, describe, expect, it } from 'vitest';
import type { Page, Request } from 'playwright-core';
import { type OpenedPage, galleryUrl, newPage, setUpBrowser, waitPageTime } from './harness';
import { FAKE_DESKTOP_SCRIPT, type FakeCall } from './fake-desktop';
import { answerPicture, LOOKS } from './kit-support';
import {
  CLAWHUB_DATA,
  CLAWHUB_ITEM,
  GITHUB_ITEM,
  HOSTILE_HOST,
  REVISION,
  ROOT,
  type SourceCall,
  type SourceItemKey,
  sampleAnswer,
} from '../../gallery/fixtures/source';

setUpBrowser();

const VIEWPORT = { width: 1500, height: 980 };

/** One answer of the scripted shell: the sample answer, or what a test puts in its place. */
type Plan = { value: unknown; delayMs?: number } | { error: string; delayMs?: number };
type Override = (call: SourceCall, index: number) => Plan | undefined;

// The shell's source_read goes to the test: `__sourceAnswer` is bound to the Node side below.
const SOURCE_SHELL = `(() => {
  const fake = window.__fakeDesktop;
  const shell = window.__ZUV_SHELL__;
  const invoke = shell.invoke.bind(shell);
  shell.invoke = (command, args) => {
    if (command !== 'source_read') return invoke(command, args);
    fake.calls.push({ command, args });
    return window.__sourceAnswer(args).then((plan) => new Promise((resolve, reject) => {
      setTimeout(() => ('error' in plan ? reject(plan.error) : resolve(plan.value)), plan.delayMs || 0);
    }));
  };
})();`;

// The clipboard keeps what the page copies in `__copied`.
const CLIPBOARD = `(() => {
  window.__copied = [];
  Object.defineProperty(navigator, 'clipboard', { value: { writeText: (text) => { window.__copied.push(text); return Promise.resolve(); } } });
})();`;

interface SourcePage extends OpenedPage {
  pictures: string[];
  hostile: string[];
}

const opened: OpenedPage[] = [];

afterEach(async () => {
  await Promise.all(opened.splice(0).map((each) => each.close()));
});

function watchRequests(page: Page, pictures: string[], hostile: string[]): void {
  page.on('request', (request: Request) => {
    if (request.resourceType() === 'image') pictures.push(request.url());
    if (request.url().includes(HOSTILE_HOST)) hostile.push(request.url());
  });
}

async function openSource(
  options: { item?: SourceItemKey; reader?: 'shell' | 'preview'; theme?: 'light' | 'dark'; language?: 'en' | 'tr'; override?: Override } = {},
): Promise<SourcePage> {
  const reader = options.reader ?? 'shell';
  const pictures: string[] = [];
  const hostile: string[] = [];
  let index = 0;
  const page = await newPage({
    initScript: [reader === 'shell' ? `${FAKE_DESKTOP_SCRIPT}\n${SOURCE_SHELL}` : '', CLIPBOARD].join('\n'),
  });
  await page.context.exposeFunction('__sourceAnswer', (call: SourceCall) => options.override?.(call, index++) ?? sampleAnswer(call));
  await page.context.route('https://github.com/*.png*', answerPicture);
  watchRequests(page.page, pictures, hostile);
  await page.page.setViewportSize(VIEWPORT);
  const query = new URLSearchParams({ theme: options.theme ?? 'light', lang: options.language ?? 'en', item: options.item ?? 'github', reader });
  await page.page.goto(`${galleryUrl()}?${query}#/source`, { waitUntil: 'load' });
  await page.page.waitForSelector('[data-gallery-page="source"]');
  opened.push(page);
  return { ...page, pictures, hostile };
}

const texts = (language: string | undefined, english: string, turkish: string) => (language === 'tr' ? turkish : english);

async function sourceCalls(page: Page): Promise<SourceCall[]> {
  const calls = await page.evaluate(() => (window as unknown as { __fakeDesktop?: { calls: FakeCall[] } }).__fakeDesktop?.calls ?? []);
  return calls.filter((call) => call.command === 'source_read').map((call) => call.args as SourceCall);
}

async function dock(page: Page, section: string): Promise<void> {
  await page.click(`[data-dock-section="${section}"]`);
}

/** Waits until the section is shown and no read is under way. */
async function settled(page: Page, section: string): Promise<void> {
  await page.waitForSelector(`.sv-section[data-section="${section}"][aria-busy="false"]`);
}

async function shoot(page: Page, name: string): Promise<void> {
  const folder = process.env.ZUV_SCREENSHOT_DIR;
  if (!folder) return;
  mkdirSync(folder, { recursive: true });
  await page.evaluate(() => document.querySelector('.gl-root')?.scrollTo(0, 0));
  await page.screenshot({ path: `${folder}/${name}.png` });
}

const listingNames = (page: Page) => page.locator('.sv-listing-name').allTextContents();

describe('a pinned GitHub skill through the desktop shell', () => {
  it('reads the overview, then its README at the overview’s revision, and renders it safely', async () => {
    const { page, errors, pictures, hostile } = await openSource();
    await settled(page, 'overview');
    expect(await sourceCalls(page)).toEqual([
      { id: GITHUB_ITEM.id, section: 'overview', path: '', revision: '', page: 1, refresh: false },
      { id: GITHUB_ITEM.id, section: 'files', path: ROOT, revision: REVISION, page: 1, refresh: false },
      { id: GITHUB_ITEM.id, section: 'file', path: `${ROOT}/README.md`, revision: REVISION, page: 1, refresh: false },
    ]);
    const found = await page.evaluate(() => {
      const root = document.querySelector('.sv-section') as HTMLElement;
      const all = [...root.querySelectorAll('*')];
      return {
        forbidden: all.filter((element) => element.matches('script, iframe, img, object, embed, style')).length,
        handlers: all.flatMap((element) => [...element.attributes].map((attribute) => attribute.name)).filter((name) => name.startsWith('on')),
        links: [...root.querySelectorAll('.source-markdown a')].map((anchor) => anchor.getAttribute('href')),
        hostile: (window as { __hostile?: unknown }).__hostile ?? null,
        table: root.querySelectorAll('.source-markdown table tr').length,
      };
    });
    expect(found).toEqual({
      forbidden: 0,
      handlers: [],
      links: [
        `https://github.com/example-labs/agent-skills/blob/${REVISION}/${ROOT}/docs/usage.md`,
        `https://github.com/example-labs/agent-skills/blob/${REVISION}/CHANGELOG.md`,
        `https://github.com/example-labs/agent-skills/blob/${REVISION}/${ROOT}/assets/flow.png`,
        `https://${HOSTILE_HOST}/badge.svg`,
      ],
      hostile: null,
      table: 3,
    });
    await page.evaluate(() => document.querySelector('.gl-root')?.scrollTo(0, 10_000));
    await waitPageTime(page, 200);
    // The only picture asked for is the owner's avatar on GitHub's picture host.
    expect(pictures.filter((url) => !url.startsWith('https://github.com/example-labs.png?size='))).toEqual([]);
    expect(hostile).toEqual([]);
    expect(errors).toEqual([]);
  });

  it('focuses the title without scrolling and shows the pinned revision before the overview arrives', async () => {
    const { page } = await openSource({ override: (call) => (call.section === 'overview' ? { ...sampleAnswer(call), delayMs: 60_000 } as Plan : undefined) });
    await page.waitForSelector('.sv-title');
    expect(await page.evaluate(() => document.activeElement?.classList.contains('sv-title'))).toBe(true);
    expect(await page.evaluate(() => document.querySelector('.gl-root')?.scrollTop)).toBe(0);
    const stats = await page.locator('.sv-stat').allTextContents();
    expect(stats).toContain(`Pinned revision${REVISION.slice(0, 7)}`);
    expect(stats).toContain('Fetched—');
    expect(await page.locator('.sv-loading').getAttribute('aria-label')).toBe('Loading source content…');
    expect(await page.locator('.sv-refresh').isDisabled()).toBe(true);
  });

  it('switches the document between the skill’s README, SKILL.md and the repository README', async () => {
    const { page } = await openSource();
    await settled(page, 'overview');
    await page.getByRole('button', { name: 'SKILL.md', exact: true }).click();
    await settled(page, 'overview');
    expect(await page.locator('.sv-viewer-path').textContent()).toBe(`${ROOT}/SKILL.md`);
    expect(await page.locator('.source-frontmatter dt').first().textContent()).toBe('name');
    await page.getByRole('button', { name: 'Repository README' }).click();
    await settled(page, 'overview');
    expect(await page.locator('.sv-viewer-path').textContent()).toBe('README.md');
    expect((await sourceCalls(page)).at(-1)).toMatchObject({ section: 'repo-readme', path: '', revision: REVISION });
  });

  it('browses folders by keyboard, opens a file as text and returns to the root on a section change', async () => {
    const { page, errors } = await openSource();
    await settled(page, 'overview');
    await dock(page, 'files');
    await settled(page, 'files');
    expect(await listingNames(page)).toEqual(['assets', 'scripts', 'LICENSE', 'README.md', 'SKILL.md']);
    expect(await page.locator('.sv-listing-size').allTextContents()).toEqual(['Folder', 'Folder', '1 KB', '1,023 B', '1.5 KB']);
    expect(await page.locator('.sv-path-up').count()).toBe(0);
    await page.locator('.sv-listing-row', { hasText: 'scripts' }).focus();
    await page.keyboard.press('Enter');
    await settled(page, 'files');
    expect(await listingNames(page)).toEqual(['lib', 'fill.sh']);
    expect(await page.locator('.sv-path').textContent()).toContain('pdf-tools/ scriptsParent folder');
    await page.locator('.sv-listing-row', { hasText: 'fill.sh' }).click();
    await settled(page, 'files');
    expect(await page.locator('pre.sv-code').textContent()).toContain('pdftk "$1" fill_form');
    expect(await page.locator('.source-markdown').count()).toBe(0);
    expect(await page.locator('.sv-path-up').textContent()).toBe('Back to folder');
    await page.locator('.sv-path-up').click();
    await settled(page, 'files');
    expect(await listingNames(page)).toEqual(['lib', 'fill.sh']);
    await page.locator('.sv-listing-row', { hasText: 'fill.sh' }).click();
    await settled(page, 'files');
    await dock(page, 'commits');
    await settled(page, 'commits');
    await dock(page, 'files');
    await settled(page, 'files');
    expect(await listingNames(page)).toEqual(['assets', 'scripts', 'LICENSE', 'README.md', 'SKILL.md']);
    expect((await sourceCalls(page)).at(-1)).toMatchObject({ section: 'files', path: ROOT, page: 1, refresh: false });
    expect(errors).toEqual([]);
  });

  it('never shows a slow listing of a folder the user already left', async () => {
    const slowFolder = `${ROOT}/scripts`;
    const { page } = await openSource({
      override: (call) => (call.section === 'files' && call.path === slowFolder ? ({ ...sampleAnswer(call), delayMs: 1500 } as Plan) : undefined),
    });
    await settled(page, 'overview');
    await dock(page, 'files');
    await settled(page, 'files');
    await page.locator('.sv-listing-row', { hasText: 'scripts' }).click();
    await page.locator('.sv-path-root').click();
    await settled(page, 'files');
    // The slow answer arrives later and is dropped: the calls are all made, the root stays.
    // On the page's clock, 1.8 s after it was asked for.
    await waitPageTime(page, 1800);
    expect(await listingNames(page)).toEqual(['assets', 'scripts', 'LICENSE', 'README.md', 'SKILL.md']);
  });

  it('pages the commits twenty at a time', async () => {
    const { page } = await openSource();
    await settled(page, 'overview');
    await dock(page, 'commits');
    await settled(page, 'commits');
    expect(await page.locator('.sv-event').count()).toBe(20);
    expect(await page.locator('.sv-section-note').first().textContent()).toBe(`Latest commits in ${ROOT}.`);
    const pager = page.getByRole('navigation', { name: 'Pages' });
    expect(await pager.getByRole('button', { name: 'Newer' }).isDisabled()).toBe(true);
    await pager.getByRole('button', { name: 'Older' }).click();
    await settled(page, 'commits');
    expect(await pager.locator('.sv-pager-page').textContent()).toBe('Page 2');
    await pager.getByRole('button', { name: 'Older' }).click();
    await settled(page, 'commits');
    expect(await page.locator('.sv-event').count()).toBe(3);
    expect(await pager.getByRole('button', { name: 'Older' }).isDisabled()).toBe(true);
    expect(await page.locator('.sv-event-title').first().textContent()).toBe('Commit number 41 of the pdf tools');
    expect(await page.locator('.sv-event .sv-sha').first().textContent()).toBe('00291c7');
    expect((await sourceCalls(page)).filter((call) => call.section === 'commits').map((call) => call.page)).toEqual([1, 2, 3]);
  });

  it('shows releases with their badge and notes, and reads only the overview again in the source section', async () => {
    const { page, hostile } = await openSource();
    await settled(page, 'overview');
    await dock(page, 'releases');
    await settled(page, 'releases');
    expect(await page.locator('.sv-event-title').allTextContents()).toEqual(['Version 2.1', 'v2.2.0-rc.1']);
    expect(await page.locator('.sv-event').nth(1).locator('.ui-badge').textContent()).toBe('Prerelease');
    await page.locator('.sv-event-notes summary').first().click();
    expect(await page.locator('.sv-event-notes a').first().getAttribute('href')).toBe('https://github.com/example-labs/agent-skills/pull/42');
    expect(await page.locator('.sv-event-notes img').count()).toBe(0);
    await page.locator('.sv-event-notes summary').nth(1).click();
    expect(await page.locator('.sv-event-notes').nth(1).textContent()).toContain('No notes were added for this release.');
    expect(await page.locator('.sv-pager').count()).toBe(0);
    await dock(page, 'source');
    await settled(page, 'source');
    const before = (await sourceCalls(page)).length;
    expect(await page.locator('.sv-source .sv-fact').allTextContents()).toEqual([
      'Repositoryexample-labs/agent-skills',
      `Skill folder${ROOT}`,
      `Displayed commit${REVISION}`,
      'Document revisionPinned to the catalog’s install revision',
      'Default branchmain',
      'LicenseMIT',
    ]);
    await page.locator('.sv-refresh').click();
    await settled(page, 'source');
    await page.waitForSelector('.sv-source');
    expect((await sourceCalls(page)).slice(before)).toEqual([{ id: GITHUB_ITEM.id, section: 'overview', path: '', revision: '', page: 1, refresh: true }]);
    expect(hostile).toEqual([]);
  });

  it('explains a stale overview with its warning and the section’s fetch time', async () => {
    const warning = 'GitHub isteği başarısız oldu: bağlantı kurulamadı.';
    const { page } = await openSource({
      override: (call) => {
        const answer = sampleAnswer(call);
        if (call.section !== 'overview' || !('value' in answer)) return undefined;
        return { value: { ...answer.value, stale: true, warning, fetchedAt: 1_700_000_000 } };
      },
    });
    await settled(page, 'overview');
    const banner = page.locator('.sv-banner[data-tone="warning"]');
    expect(await banner.locator('strong').textContent()).toBe('Showing cached content.');
    expect(await banner.locator('.sv-banner-warning').textContent()).toBe(warning);
    // The section answer is fresh: its time is the one shown.
    expect(await banner.locator('.sv-banner-time').textContent()).toMatch(/^Last fetched: Dec 17, 2025/);
    expect(await page.locator('.sv-stamp').textContent()).toMatch(/^Last fetched · Dec 17, 2025/);
  });

  it('shows a failed section with its technical details and retries it with refresh', async () => {
    const { page } = await openSource({
      override: (call, index) => (call.section === 'files' && index === 1 ? { error: 'Bu yol bir klasör değil.' } : undefined),
    });
    await settled(page, 'overview');
    const panel = page.locator('.sv-failure');
    expect(await panel.locator('.sv-failure-title').textContent()).toBe('This content cannot be opened right now');
    await panel.locator('summary').click();
    expect(await panel.locator('pre').textContent()).toBe('Bu yol bir klasör değil.');
    await panel.getByRole('button', { name: 'Try again' }).click();
    await settled(page, 'overview');
    expect(await page.locator('.sv-failure').count()).toBe(0);
    expect((await sourceCalls(page)).slice(-2).map((call) => [call.section, call.refresh])).toEqual([
      ['files', true],
      ['file', true],
    ]);
  });

  it('blocks every section on a failed overview and reads it again on retry', async () => {
    const { page } = await openSource({
      override: (call, index) => (call.section === 'overview' && index === 0 ? { error: 'Geçerli bir GitHub deposu bulunamadı.' } : undefined),
    });
    await page.waitForSelector('.sv-failure');
    await dock(page, 'files');
    expect(await page.locator('.sv-failure pre').textContent()).toBe('Geçerli bir GitHub deposu bulunamadı.');
    expect((await sourceCalls(page)).map((call) => call.section)).toEqual(['overview']);
    await page.getByRole('button', { name: 'Try again' }).click();
    await settled(page, 'files');
    expect((await sourceCalls(page)).map((call) => [call.section, call.refresh])).toEqual([
      ['overview', false],
      ['overview', true],
      ['files', false],
    ]);
  });

  it('reports the install rail hidden once it scrolls under the chrome and visible again', async () => {
    const { page } = await openSource();
    await settled(page, 'overview');
    // Room below the page, so that it scrolls far enough.
    await page.evaluate(() => {
      const room = document.createElement('div');
      room.style.height = '3000px';
      document.querySelector('.gl-source')?.append(room);
    });
    await page.waitForSelector('[data-rail-visible="true"]');
    await page.evaluate(() => document.querySelector('.gl-root')?.scrollTo(0, 600));
    await page.waitForSelector('[data-rail-visible="false"]');
    await page.evaluate(() => document.querySelector('.gl-root')?.scrollTo(0, 0));
    await page.waitForSelector('[data-rail-visible="true"]');
    // Scrolled past the section's top, a change of section brings that top to the content top.
    await page.evaluate(() => document.querySelector('.gl-root')?.scrollTo(0, 1500));
    // The real dock stays in the chrome; the stand-in is pressed where it is, without scrolling to it.
    await page.evaluate(() => document.querySelector<HTMLElement>('[data-dock-section="files"]')?.click());
    await settled(page, 'files');
    expect(await page.evaluate(() => Math.round(document.querySelector('.sv-section')?.getBoundingClientRect().top ?? -1))).toBe(148);
    // A section whose top is in view stays where it is.
    await page.evaluate(() => document.querySelector('.gl-root')?.scrollTo(0, 0));
    const before = await page.evaluate(() => document.querySelector('.sv-section')?.getBoundingClientRect().top);
    await page.evaluate(() => document.querySelector<HTMLElement>('[data-dock-section="commits"]')?.click());
    await settled(page, 'commits');
    expect(await page.evaluate(() => document.querySelector('.sv-section')?.getBoundingClientRect().top)).toBe(before);
  });
});

describe('registry items through the desktop shell', () => {
  it('shows a skills registry record: its document, release notes, download counts and no endpoints', async () => {
    const { page, pictures, hostile, errors } = await openSource({ item: 'clawhub' });
    await settled(page, 'overview');
    expect(await sourceCalls(page)).toEqual([{ id: CLAWHUB_ITEM.id, section: 'external', path: '', revision: '', page: 1, refresh: false }]);
    expect(await page.locator('.source-markdown a').first().getAttribute('href')).toBe('https://clawhub.ai/acme/skills/docs/decisions.md');
    expect(await page.locator('[data-group="changelog"] pre').textContent()).toContain('Adds owners to every decision.');
    const stats = page.locator('.sv-stat');
    expect(await stats.allTextContents()).toEqual(['Downloads48.2K', 'Installs9,999', 'Stars314', 'Version1.4.0', 'UpdatedDec 6, 2025']);
    expect(await stats.first().locator('dd').getAttribute('title')).toBe('48,210');
    expect(await page.locator('.sv-badges .ui-badge').allTextContents()).toEqual(['Registry recipe', 'Skill', 'v1.4.0']);
    await dock(page, 'source');
    expect(await page.locator('.sv-source .ui-empty-title').textContent()).toBe('No endpoints or packages listed.');
    expect(await page.locator('.sv-source .sv-fact').first().textContent()).toBe('Listed onclawhub.ai');
    expect(await page.locator('[data-card="about"] a').textContent()).toBe('View source on ClawHub');
    expect(pictures.filter((url) => !url.startsWith('https://github.com/acme.png?size='))).toEqual([]);
    expect(hostile).toEqual([]);
    expect(errors).toEqual([]);
  });

  it('shows an MCP server’s endpoints and packages with copy buttons', async () => {
    const { page } = await openSource({ item: 'mcp' });
    await settled(page, 'overview');
    expect(await page.locator('.sv-plain').textContent()).toBe('Forecasts and current conditions for any place.');
    await dock(page, 'source');
    const endpoints = page.locator('[data-group="endpoints"] li');
    expect(await endpoints.locator('code').textContent()).toBe('https://weather.example/mcp');
    const copy = endpoints.getByRole('button', { name: 'Copy address' });
    await copy.click();
    await page.waitForSelector('[data-group="endpoints"] li .sv-copy:has-text("Copied")');
    expect(await page.evaluate(() => (window as unknown as { __copied: string[] }).__copied)).toEqual(['https://weather.example/mcp']);
    await page.waitForSelector('[data-group="endpoints"] li .sv-copy:has-text("Copy address")');
    expect(await page.locator('[data-group="packages"] li').allTextContents()).toEqual([
      'npm@example/weather-mcp@0.9.2Copy address',
      'packageexample-weatherCopy address',
    ]);
    expect(await page.locator('.sv-source .sv-fact').allTextContents()).toEqual([
      'Listed onMCP Registry',
      'StatusActive',
      'Repositorygithub.com/example-mcp/weather-server',
      'Websiteweather.example',
      'LicenseUnspecified',
    ]);
    expect(await page.locator('[data-card="about"] a').textContent()).toBe('View the registry entry');
  });

  it('explains a stale record and a failed one', async () => {
    const { page } = await openSource({
      item: 'mcp',
      override: (call, index) => {
        if (index === 0) return { error: 'Kayıt defteri isteği başarısız oldu.' };
        const answer = sampleAnswer(call);
        return 'value' in answer ? { value: { ...answer.value, stale: true, warning: 'Bağlantı zaman aşımına uğradı.' } } : undefined;
      },
    });
    await page.waitForSelector('.sv-failure');
    expect(await page.locator('.sv-failure-title').textContent()).toBe('Content is unavailable');
    expect(await page.locator('.sv-failure pre').textContent()).toBe('Kayıt defteri isteği başarısız oldu.');
    await page.getByRole('button', { name: 'Try again' }).click();
    await settled(page, 'overview');
    expect(await page.locator('.sv-banner[data-tone="warning"]').textContent()).toBe('Showing cached content. Bağlantı zaman aşımına uğradı.');
    expect((await sourceCalls(page)).map((call) => call.refresh)).toEqual([false, true]);
  });
});

// A word of 3,000 letters in the README and its front matter, and counts written in full to
// hundreds of digits: the page keeps its width, and the text stays in the main column.
const LONG_WORD = 'a'.repeat(3_000);
const HOSTILE_RECORD = {
  ...CLAWHUB_DATA,
  readme: `---\nname: ${LONG_WORD}\ndescription: ${LONG_WORD}\n---\n# Meeting notes\n\n${LONG_WORD}\n\n| ${LONG_WORD} | b |\n| --- | --- |\n| ${LONG_WORD} | d |`,
  stats: { downloads: 1e308, installs: 9.99e20, stars: 1e308 },
  owner: LONG_WORD,
  summary: LONG_WORD,
  version: LONG_WORD.slice(0, 400),
};

/** The page's scroll width, and how far the main column reaches past the aside's start. */
function layout(page: Page) {
  return page.evaluate(() => {
    const main = document.querySelector('.sv-main')?.getBoundingClientRect();
    const aside = document.querySelector('.sv-aside')?.getBoundingClientRect();
    const widest = Math.max(...[...document.querySelectorAll('.sv-main *')].map((element) => element.getBoundingClientRect().right));
    return {
      page: Math.max(document.documentElement.scrollWidth, document.querySelector('.gl-root')?.scrollWidth ?? 0),
      overlap: aside && main ? widest - aside.left : Number.NaN,
    };
  });
}

describe('outside text that would widen the page', () => {
  it.each(['light', 'dark'] as const)('wraps an unbroken word and keeps huge counts compact (%s)', async (theme) => {
    const { page, errors } = await openSource({
      item: 'clawhub',
      theme,
      override: (call) => (call.section === 'external' ? { value: { data: HOSTILE_RECORD, fetchedAt: 1_765_000_000, stale: false, warning: null } } : undefined),
    });
    await settled(page, 'overview');
    await page.waitForSelector('.source-frontmatter');
    await shoot(page, `source-hostile-width-${theme}`);
    const { page: width, overlap } = await layout(page);
    expect(width).toBeLessThanOrEqual(VIEWPORT.width);
    expect(overlap).toBeLessThan(0);
    const stats = page.locator('.sv-stat');
    expect((await stats.allTextContents()).slice(0, 3)).toEqual(['Downloads1E308', 'Installs1E21', 'Stars1E308']);
    expect(errors).toEqual([]);
  });
});

describe('the browser preview', () => {
  it('answers every section from the catalogue item and sends nothing to the desktop side', async () => {
    const { page, errors } = await openSource({ reader: 'preview' });
    await settled(page, 'overview');
    expect(await page.locator('.sv-banner[data-tone="info"]').textContent()).toBe(
      'Browser preview uses the catalog description. Live GitHub content loads in the desktop app.',
    );
    expect(await page.locator('.sv-banner[data-tone="warning"]').count()).toBe(0);
    expect(await page.locator('.source-markdown h2').first().textContent()).toBe('PDF tools');
    expect(await page.locator('.sv-stat').last().textContent()).toBe('SourcePreview');
    await dock(page, 'commits');
    await settled(page, 'commits');
    expect(await page.locator('.ui-empty-title').textContent()).toBe('History loads in the desktop app.');
    expect(await page.locator('.ui-empty-body').count()).toBe(0);
    await dock(page, 'source');
    expect(await page.locator('.sv-source .sv-fact').nth(2).textContent()).toBe(`Displayed commit${REVISION}`);
    expect(await page.evaluate(() => '__fakeDesktop' in window)).toBe(false);
    expect(errors).toEqual([]);
  });
});

describe.each(LOOKS)('looks ($theme, $language)', ({ theme, language }) => {
  it('shows every section of the GitHub item and the registry item’s source in the language', async () => {
    const { page, errors } = await openSource({ theme, language });
    await settled(page, 'overview');
    expect(await page.locator('.sv-kicker').textContent()).toBe(texts(language, 'Skill by Example Labs', 'Example Labs yayıncısından Skill'));
    expect(await page.locator('[data-card="before-installing"] strong').textContent()).toBe(texts(language, 'Pinned source.', 'Sabit kaynak.'));
    await shoot(page, `source-github-overview-${theme}`);
    await dock(page, 'files');
    await settled(page, 'files');
    expect(await page.locator('.sv-section-title').textContent()).toBe(texts(language, 'Files', 'Dosyalar'));
    await shoot(page, `source-github-files-${theme}`);
    await dock(page, 'releases');
    await settled(page, 'releases');
    expect(await page.locator('.sv-section-note').textContent()).toBe(
      texts(
        language,
        'Releases of the whole repository; a skill may not have its own. Installing uses the revision pinned in the catalog.',
        'Deponun tamamına ait sürümler; skill’in kendi sürümü olmayabilir. Kurulum katalogdaki sabit sürümü kullanır.',
      ),
    );
    await dock(page, 'source');
    await settled(page, 'source');
    expect(await page.locator('.sv-source .sv-fact dt').first().textContent()).toBe(texts(language, 'Repository', 'Depo'));
    await shoot(page, `source-github-source-${theme}`);
    await page.click('[data-gallery-item="mcp"]');
    await settled(page, 'overview');
    await dock(page, 'source');
    await settled(page, 'source');
    expect(await page.locator('[data-group="endpoints"] h3').textContent()).toBe(texts(language, 'Endpoints', 'Bağlantı adresleri'));
    expect(await page.locator('.sv-kicker').textContent()).toBe(texts(language, 'MCP server by Example Weather', 'Example Weather yayıncısından MCP sunucusu'));
    await shoot(page, `source-registry-source-${theme}`);
    expect(errors).toEqual([]);
  });
});

