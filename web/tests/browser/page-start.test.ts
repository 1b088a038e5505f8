// The built page: its files, the head in order, and how it starts in a real browser.
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join, relative } from 'node:path';
import { describe, expect, it } from 'vitest';
import { openPage, setUpBrowser, webDist, webUrl } from './harness';

setUpBrowser();

function builtFiles(): string[] {
  const root = webDist();
  const walk = (folder: string): string[] =>
    readdirSync(folder).flatMap((name) => {
      const path = join(folder, name);
      return statSync(path).isDirectory() ? walk(path) : [`/${relative(root, path).split('\\').join('/')}`];
    });
  return walk(root).sort();
}

describe('built files', () => {
  it('are the page, four kinds of script, one stylesheet, the fonts, two icons and the catalogue', () => {
    const files = builtFiles();
    const matching = (pattern: RegExp) => files.filter((file) => pattern.test(file));
    expect(files).toContain('/index.html');
    expect(files).toContain('/theme-boot.js');
    expect(files).toContain('/app-icon.svg');
    expect(files).toContain('/app-icon.png');
    expect(files).toContain('/preview-catalog.json');
    expect(matching(/^\/assets\/index-[\w-]+\.js$/)).toHaveLength(1);
    expect(matching(/^\/assets\/uicore-[\w-]+\.js$/)).toHaveLength(1);
    expect(matching(/^\/assets\/source-detail-[\w-]+\.js$/)).toHaveLength(1);
    expect(matching(/\.js$/)).toHaveLength(4);
    expect(files).toHaveLength(21);
    expect(matching(/\.css$/)).toEqual(matching(/^\/assets\/index-[\w-]+\.css$/));
    expect(matching(/\.css$/)).toHaveLength(1);
    expect(matching(/^\/assets\/mona-sans-(latin|latin-ext|vietnamese)-wdth-normal-[\w-]+\.woff2$/)).toHaveLength(3);
    expect(
      matching(/^\/assets\/jetbrains-mono-(latin|latin-ext|cyrillic|greek|vietnamese)-wght-normal-[\w-]+\.woff2$/),
    ).toHaveLength(5);
    expect(matching(/^\/assets\/instrument-serif-(latin|latin-ext)-400-italic-[\w-]+\.woff2?$/)).toHaveLength(4);
  });

  it('include a 512 × 512 PNG icon', () => {
    const png = readFileSync(join(webDist(), 'app-icon.png'));
    expect(png.subarray(1, 4).toString('ascii')).toBe('PNG');
    expect(png.readUInt32BE(16)).toBe(512);
    expect(png.readUInt32BE(20)).toBe(512);
  });

  it('hold the preview catalogue in the catalogue document form', () => {
    const document = JSON.parse(readFileSync(join(webDist(), 'preview-catalog.json'), 'utf8')) as Record<string, unknown>;
    expect(Object.keys(document)).toEqual(['generatedAt', 'source', 'items']);
    const items = document.items as Array<Record<string, unknown>>;
    expect(items.length).toBeGreaterThan(0);
    for (const item of items) {
      expect(Object.keys(item).slice(0, 12)).toEqual([
        'id',
        'name',
        'description',
        'type',
        'author',
        'repo',
        'source',
        'tags',
        'install',
        'featured',
        'license',
        'category',
      ]);
    }
  });
});

describe('index.html', () => {
  it('has exactly the head, in order, with relative references and no inline script or style', () => {
    const html = readFileSync(join(webDist(), 'index.html'), 'utf8');
    expect(html.startsWith('<!doctype html>')).toBe(true);
    expect(html).toMatch(/<html lang="en">/);
    const head = /<head>([\s\S]*)<\/head>/.exec(html)?.[1] ?? '';
    const tags = [...head.matchAll(/<(meta|link|title|script)\b([^>]*)>/g)].map((match) => `${match[1]}${match[2]}`.trim());
    const expected = [
      /^meta charset="UTF-8" \/?$/,
      /^meta name="viewport" content="width=device-width, initial-scale=1.0" \/?$/,
      /^meta name="theme-color" content="#F7F3EC" \/?$/,
      /^link rel="icon" type="image\/svg\+xml" href="\.\/app-icon\.svg" \/?$/,
      /^link rel="alternate icon" type="image\/png" href="\.\/app-icon\.png" \/?$/,
      /^title$/,
      /^script src="\.\/theme-boot\.js"$/,
      /^script type="module" crossorigin src="\.\/assets\/index-[\w-]+\.js"$/,
      /^link rel="modulepreload" crossorigin href="\.\/assets\/uicore-[\w-]+\.js"$/,
      /^link rel="stylesheet" crossorigin href="\.\/assets\/index-[\w-]+\.css"$/,
    ];
    expect(tags).toHaveLength(expected.length);
    tags.forEach((tag, index) => expect(tag).toMatch(expected[index] as RegExp));
    expect(head).toContain('<title>ZUV skills</title>');
    expect(html).not.toMatch(/<style/);
    expect(html).not.toMatch(/<script(?![^>]*\bsrc=)[^>]*>/);
    expect(/<body>\s*<div id="root"><\/div>\s*<\/body>/.test(html)).toBe(true);
  });
});

describe('page start in a browser', () => {
  it('runs without errors, requests only its own files and shows the entry screen', async () => {
    const { page, errors } = await openPage();
    const requested: string[] = [];
    page.on('request', (request) => requested.push(request.url()));
    await page.reload({ waitUntil: 'load' });
    expect(errors).toEqual([]);
    expect(requested.every((url) => url.startsWith(webUrl()))).toBe(true);
    await page.locator('#root .en-entry').waitFor();
    // The workspace loads when the interface starts; in a browser from the preview catalogue.
    await expect.poll(() => requested.some((url) => url.endsWith('/preview-catalog.json'))).toBe(true);
    expect(await page.title()).toBe('ZUV skills');
  });

  it('runs the theme boot script before the module script', async () => {
    const { page } = await openPage({
      initScript: `document.addEventListener('readystatechange', () => {
        if (document.readyState === 'interactive') window.__themeAtParse = document.documentElement.getAttribute('data-theme');
      });`,
    });
    expect(await page.evaluate(() => (window as unknown as { __themeAtParse: string }).__themeAtParse)).toBe('light');
  });

  it('sets the document language from the stored interface language', async () => {
    const turkish = await openPage({ storage: { 'zuv.desktop.language': 'tr' } });
    await expect.poll(() => turkish.page.evaluate(() => document.documentElement.lang)).toBe('tr');
    const other = await openPage({ storage: { 'zuv.desktop.language': 'TR' } });
    expect(await other.page.evaluate(() => document.documentElement.lang)).toBe('en');
  });

  it('answers a path that names no file with the page', async () => {
    const { page } = await openPage();
    const response = await page.goto(`${webUrl()}settings`);
    expect(response?.headers()['content-type']).toContain('text/html');
    expect(await page.title()).toBe('ZUV skills');
  });

  it('opens a page on a paused clock at the moment it was opened, its timers run only by the test', async () => {
    const before = Date.now();
    const { page } = await openPage({ pausedClock: true });
    const after = Date.now();
    const opened = await page.evaluate(() => Date.now());
    expect(opened).toBeGreaterThanOrEqual(before);
    expect(opened).toBeLessThanOrEqual(after);
    const fired = () => page.evaluate(() => (window as unknown as { __firedAt?: number }).__firedAt ?? null);
    await page.evaluate(() => {
      setTimeout(() => {
        (window as unknown as { __firedAt: number }).__firedAt = Date.now();
      }, 50);
    });
    await page.clock.runFor(49);
    expect(await fired()).toBeNull();
    await page.clock.runFor(1);
    expect(await fired()).toBe(opened + 50);
  });

  it('serves the preview catalogue relative to the page', async () => {
    const { page } = await openPage();
    const count = await page.evaluate(async () => {
      const response = await fetch('./preview-catalog.json');
      const document = (await response.json()) as { items: unknown[] };
      return document.items.length;
    });
    expect(count).toBeGreaterThan(0);
  });
});
