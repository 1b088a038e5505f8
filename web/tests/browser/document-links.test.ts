// Document text and its links in Chromium, on the gallery page "documents": nothing of a hostile
// document runs or loads, the external-link and failure dialogs, late answers of abandoned opens,
// and, inside a fake desktop, the site's pages in the site-flow window.
import { mkdirSync } from 'node:fs';
import { afterEach, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { type GalleryOptions, type OpenedPage, galleryUrl, newPage, openGallery, setUpBrowser, waitPageTime } from './harness';
import { LOOKS, part } from './kit-support';
import { FAKE_DESKTOP_SCRIPT, type FakeCall, type Plans } from './fake-desktop';
import { OUTSIDE_PAGE, SITE_PAGE } from '../../gallery/fixtures/documents';

setUpBrowser();

const OPEN_DIALOG = 'dialog.dk-link-dialog[open]';

const opened: OpenedPage[] = [];

afterEach(async () => {
  await Promise.all(opened.splice(0).map((each) => each.close()));
});

async function openDocuments(options: GalleryOptions & { desktop?: boolean } = {}): Promise<OpenedPage> {
  const { desktop, ...rest } = options;
  const page = await openGallery('documents', {
    ...rest,
    initScript: [desktop ? FAKE_DESKTOP_SCRIPT : '', rest.initScript ?? ''].join('\n'),
    viewport: rest.viewport ?? { width: 1500, height: 980 },
  });
  opened.push(page);
  return page;
}

const texts = (language: string, english: string, turkish: string) => (language === 'tr' ? turkish : english);

function plan(page: Page, plans: Plans): Promise<void> {
  return page.evaluate((given) => {
    Object.assign((window as unknown as { __fakeDesktop: { plans: Plans } }).__fakeDesktop.plans, given);
  }, plans);
}

function calls(page: Page): Promise<FakeCall[]> {
  return page.evaluate(() => (window as unknown as { __fakeDesktop: { calls: FakeCall[] } }).__fakeDesktop.calls);
}

/** Whether the focused element is the first anchor inside `selector`. */
function linkFocused(page: Page, selector: string): Promise<boolean> {
  return page.evaluate((query) => document.activeElement === document.querySelector(`${query} a`), selector);
}

/** Opens the failure dialog of the gallery's always-refused link. */
async function openFailure(page: Page, language: string): Promise<void> {
  await page.click(`${part('link-refused')} a`);
  await page.click(`${OPEN_DIALOG} button:has-text("${texts(language, 'Open in browser', 'Tarayıcıda aç')}")`);
  await page.waitForSelector(`${OPEN_DIALOG} .dk-link-feedback`);
}

describe('a hostile document', () => {
  it('renders no element that runs or loads, only https document links, and requests no image', async () => {
    const requests: string[] = [];
    const newlyOpened = await newPage();
    const { page, errors } = newlyOpened;
    opened.push(newlyOpened);
    page.on('request', (request) => {
      if (request.resourceType() === 'image' || request.url().includes('evil.example')) requests.push(request.url());
    });
    await page.setViewportSize({ width: 1500, height: 980 });
    await page.goto(`${galleryUrl()}?theme=light&lang=en#/documents`, { waitUntil: 'load' });
    await page.waitForSelector(part('hostile'));
    const found = await page.evaluate(() => {
      const roots = [...document.querySelectorAll('[data-demo-part="hostile"], [data-demo-part="readme"]')];
      const all = roots.flatMap((root) => [...root.querySelectorAll('*')]);
      return {
        forbidden: all.filter((element) => element.matches('script, iframe, img, object, embed, style, svg:not([aria-hidden])')).length,
        handlers: all.flatMap((element) => [...element.attributes].map((attribute) => attribute.name)).filter((name) => name.startsWith('on')),
        anchors: all
          .filter((element): element is HTMLAnchorElement => element instanceof HTMLAnchorElement)
          .map((anchor) => ({
            protocol: anchor.protocol,
            popup: anchor.getAttribute('aria-haspopup'),
            target: anchor.target,
            rel: anchor.rel,
          })),
        hostile: (window as { __hostile?: unknown }).__hostile ?? null,
      };
    });
    expect(found.forbidden).toBe(0);
    expect(found.handlers).toEqual([]);
    expect(found.anchors.length).toBeGreaterThan(10);
    expect(new Set(found.anchors.map((anchor) => JSON.stringify(anchor)))).toEqual(
      new Set([JSON.stringify({ protocol: 'https:', popup: 'dialog', target: '_blank', rel: 'noopener noreferrer' })]),
    );
    expect(found.hostile).toBeNull();
    // Scrolled through, so that nothing waits for the viewport.
    await page.evaluate(() => document.querySelector('.gl-root')?.scrollTo(0, 10_000));
    await waitPageTime(page, 200);
    expect(requests).toEqual([]);
    expect(errors).toEqual([]);
  });
});

describe.each(LOOKS)('a deeply nested document ($theme, $language)', ({ theme, language }) => {
  it('renders 32 levels, the deeper markers as text, and keeps a long word in its column', async () => {
    const { page, errors } = await openDocuments({ theme, language });
    const deep = part('deep');
    await page.waitForSelector(`${deep} .source-markdown`);
    expect(await page.locator(`${deep} blockquote`).count()).toBe(32);
    expect(await page.locator(`${deep} ul`).count()).toBe(32);
    const text = (await page.locator(deep).textContent()) ?? '';
    expect(text).toContain('the bottom of the quotes');
    expect(text).not.toContain(texts(language, 'This document could not be shown.', 'Bu belge gösterilemedi.'));
    const widths = await page.evaluate((selector) => {
      const area = document.querySelector(selector) as HTMLElement;
      return { area: area.clientWidth, content: area.scrollWidth, page: document.documentElement.scrollWidth, window: window.innerWidth };
    }, deep);
    expect(widths.content).toBeLessThanOrEqual(widths.area);
    expect(widths.page).toBeLessThanOrEqual(widths.window);
    const folder = process.env.ZUV_SCREENSHOT_DIR;
    if (folder) {
      mkdirSync(folder, { recursive: true });
      await page.locator(deep).scrollIntoViewIfNeeded();
      await page.screenshot({ path: `${folder}/gallery-deep-document-${theme}.png` });
    }
    expect(errors).toEqual([]);
  });
});

describe.each(LOOKS)('external-link dialog ($theme, $language)', ({ theme, language }) => {
  it('opens on the stay button, keeps its key presses inside and gives the focus back on the next turn', async () => {
    const { page, errors } = await openDocuments({ theme, language });
    await page.evaluate(() => {
      const seen: string[] = [];
      (window as unknown as { seenKeys: string[] }).seenKeys = seen;
      window.addEventListener('keydown', (event) => seen.push(event.key));
      document.addEventListener('keydown', (event) => seen.push(`document ${event.key}`));
    });
    await page.click(`${part('link-outside')} a`);
    const dialog = page.locator(OPEN_DIALOG);
    expect(await dialog.locator('.ui-dialog-title').textContent()).toBe(texts(language, 'Open in your web browser?', 'Web tarayıcında açılsın mı?'));
    expect(await dialog.locator('.ui-dialog-description').textContent()).toBe(
      texts(
        language,
        'This opens github.com in your web browser, outside ZUV skills. Nothing is installed or sent.',
        'Bu bağlantı github.com adresini ZUV skills dışında, web tarayıcında açar. Hiçbir şey kurulmaz ya da gönderilmez.',
      ),
    );
    expect(await dialog.evaluate((element) => element.parentElement === document.body && element === document.body.lastElementChild)).toBe(true);
    expect(await page.evaluate(() => document.activeElement?.textContent)).toBe(texts(language, 'Stay in ZUV skills', 'ZUV skills’te kal'));
    expect(await dialog.locator('input').inputValue()).toBe(OUTSIDE_PAGE);

    await page.keyboard.press('Control+k');
    await page.keyboard.press('Tab');
    await page.keyboard.press('a');
    expect(await page.evaluate(() => document.activeElement?.closest('dialog') !== null)).toBe(true);
    await page.keyboard.press('Escape');
    expect(await page.locator(OPEN_DIALOG).count()).toBe(0);
    await page.waitForFunction(() => document.activeElement === document.querySelector('[data-demo-part="link-outside"] a'));
    expect(await page.evaluate(() => (window as unknown as { seenKeys: string[] }).seenKeys)).toEqual([]);
    expect(errors).toEqual([]);
  });

  it('selects the whole address when the field takes the focus', async () => {
    const { page } = await openDocuments({ theme, language });
    await page.click(`${part('link-outside')} a`);
    const field = page.locator(`${OPEN_DIALOG} input`);
    await field.click();
    expect(await field.evaluate((input: HTMLInputElement) => [input.selectionStart, input.selectionEnd, input.readOnly])).toEqual([
      0,
      OUTSIDE_PAGE.length,
      true,
    ]);
    await page.click(`${OPEN_DIALOG} button:has-text("${texts(language, 'Stay in ZUV skills', 'ZUV skills’te kal')}")`);
    await page.waitForFunction(() => document.activeElement === document.querySelector('[data-demo-part="link-outside"] a'));
  });
});

describe.each(LOOKS)('failure dialog ($theme, $language)', ({ theme, language }) => {
  it('copies the address when the clipboard is granted', async () => {
    const { page, context } = await openDocuments({ theme, language });
    await context.grantPermissions(['clipboard-read', 'clipboard-write']);
    await openFailure(page, language);
    expect(await page.locator(`${OPEN_DIALOG} .ui-dialog-title`).textContent()).toBe(texts(language, 'Could not open link.', 'Bağlantı açılamadı.'));
    const feedback = page.locator(`${OPEN_DIALOG} .dk-link-feedback`);
    expect(await feedback.textContent()).toBe('');
    // Measured once the dialog's entrance (a slight scale) has ended.
    await page.locator(OPEN_DIALOG).evaluate((dialog) => Promise.all(dialog.getAnimations().map((animation) => animation.finished.catch(() => undefined))));
    const emptyHeight = (await feedback.boundingBox())?.height;
    await page.click(`${OPEN_DIALOG} button:has-text("${texts(language, 'Copy address', 'Adresi kopyala')}")`);
    await page.waitForFunction(() => document.querySelector('dialog[open] .dk-link-feedback')?.textContent !== '');
    expect(await feedback.textContent()).toBe(texts(language, 'Address copied.', 'Adres kopyalandı.'));
    expect((await feedback.boundingBox())?.height).toBe(emptyHeight);
    expect(await page.evaluate(() => navigator.clipboard.readText())).toBe(OUTSIDE_PAGE);
  });

  it('selects the address and names the shortcut when the clipboard refuses', async () => {
    const { page } = await openDocuments({
      theme,
      language,
      initScript: 'navigator.clipboard.writeText = () => Promise.reject(new DOMException("Refused", "NotAllowedError"));',
    });
    await openFailure(page, language);
    await page.click(`${OPEN_DIALOG} button:has-text("${texts(language, 'Copy address', 'Adresi kopyala')}")`);
    await page.waitForFunction(() => document.querySelector('dialog[open] .dk-link-feedback')?.textContent !== '');
    expect(await page.locator(`${OPEN_DIALOG} .dk-link-feedback`).textContent()).toBe(
      texts(
        language,
        'Press Ctrl+C to copy the selected address.',
        'Otomatik kopyalama kullanılamıyor. Seçili adresi Ctrl+C ile kopyalayabilirsin.',
      ),
    );
    expect(
      await page.evaluate(() => {
        const input = document.activeElement;
        return input instanceof HTMLInputElement ? [input.value, input.selectionStart, input.selectionEnd] : null;
      }),
    ).toEqual([OUTSIDE_PAGE, 0, OUTSIDE_PAGE.length]);
  });
});

describe.each(LOOKS)('inside a fake desktop ($theme, $language)', ({ theme, language }) => {
  it('shows nothing for a late failure of an open abandoned by closing the failure dialog', async () => {
    const { page, errors } = await openDocuments({ theme, language, desktop: true });
    await plan(page, { open_document_link: [{ error: 'refused' }, { error: 'refused late', delayMs: 800 }] });
    await page.click(`${part('link-outside')} a`);
    await page.click(`${OPEN_DIALOG} button:has-text("${texts(language, 'Open in browser', 'Tarayıcıda aç')}")`);
    await page.waitForSelector(`${OPEN_DIALOG} .dk-link-feedback`);
    await page.click(`${OPEN_DIALOG} button:has-text("${texts(language, 'Try again', 'Tekrar dene')}")`);
    expect(await page.locator(`${OPEN_DIALOG} .dk-link-feedback`).textContent()).toBe(texts(language, 'Opening browser…', 'Tarayıcı açılıyor…'));
    await page.keyboard.press('Escape');
    expect(await page.locator(OPEN_DIALOG).count()).toBe(0);
    expect(await linkFocused(page, part('link-outside'))).toBe(true);
    // On the page's clock: the late failure, due 800 ms after the second try, has come by now.
    await waitPageTime(page, 1200);
    expect(await page.locator(OPEN_DIALOG).count()).toBe(0);
    expect(await page.locator(`${part('link-outside')} a`).getAttribute('aria-busy')).toBeNull();
    expect((await calls(page)).map((call) => [call.command, call.args])).toEqual([
      ['open_document_link', { url: OUTSIDE_PAGE }],
      ['open_document_link', { url: OUTSIDE_PAGE }],
    ]);
    expect(errors).toEqual([]);
  });

  it('opens a site page in the site-flow window', async () => {
    const { page } = await openDocuments({ theme, language, desktop: true });
    await plan(page, { site_flow_open: [{ value: 'flow-1' }] });
    await page.click(`${part('link-site')} a`);
    await page.waitForFunction(() => (window as unknown as { __fakeDesktop: { calls: unknown[] } }).__fakeDesktop.calls.length > 0);
    await waitPageTime(page, 100);
    expect(await page.locator(OPEN_DIALOG).count()).toBe(0);
    const path = SITE_PAGE.replace(/^https:\/\/[^/]+\//, '');
    expect(await calls(page)).toEqual([{ command: 'site_flow_open', args: { request: { kind: 'page', path } } }]);
  });

  it('falls back to the external-link dialog when the site-flow window cannot open', async () => {
    const { page } = await openDocuments({ theme, language, desktop: true });
    await plan(page, { open_document_link: [{ value: null }] });
    await page.click(`${part('link-site')} a`);
    await page.waitForSelector(OPEN_DIALOG);
    await page.click(`${OPEN_DIALOG} button:has-text("${texts(language, 'Open in browser', 'Tarayıcıda aç')}")`);
    await page.waitForFunction(() => document.activeElement === document.querySelector('[data-demo-part="link-site"] a'));
    expect((await calls(page)).map((call) => call.command)).toEqual(['site_flow_open', 'open_document_link']);
    expect((await calls(page))[1]?.args).toEqual({ url: SITE_PAGE });
  });
});
