// The preview catalogue sampled from the program's catalogue at build time.
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { describe, expect, it } from 'vitest';
import { previewCatalogText, samplePreviewCatalog } from '../../../scripts/preview-catalog.mjs';
import { embeddedPicks } from '../../../src/catalog/picks';
import type { CatalogDocument, Item } from '../../../src/ipc/types';
import { makeItem } from '../support/items';

const DATA = resolve(__dirname, '../../../../data');
const CATALOG = JSON.parse(readFileSync(resolve(DATA, 'catalog.json'), 'utf8')) as CatalogDocument;
const SUMMARIES = JSON.parse(readFileSync(resolve(DATA, 'editorial-summaries.json'), 'utf8')) as Record<string, Record<string, string>>;
const TEXT = previewCatalogText();
const PREVIEW = JSON.parse(TEXT) as CatalogDocument;

function config(item: Item): Record<string, unknown> {
  const recipe = item.install as { config?: Record<string, unknown> } | null;
  return recipe?.config ?? {};
}

describe('preview catalogue', () => {
  it('holds 244 catalogue items, 260 tools with the picks, in catalogue order', () => {
    expect(PREVIEW.items).toHaveLength(244);
    expect(PREVIEW.items.length + embeddedPicks.length).toBe(260);
    const order = PREVIEW.items.map((item) => CATALOG.items.findIndex((entry) => entry.id === item.id));
    expect(order.every((index, at) => index >= 0 && (at === 0 || index > (order[at - 1] ?? -1)))).toBe(true);
    expect(PREVIEW.generatedAt).toBe(CATALOG.generatedAt);
  });

  it('gives the same bytes for the same input', () => {
    expect(previewCatalogText()).toBe(TEXT);
  });

  it('covers both kinds, every recipe shape and every category', () => {
    const items = PREVIEW.items;
    expect(new Set(items.map((item) => item.type))).toEqual(new Set(['skill', 'mcp']));
    expect(items.some((item) => (item.install as { repo?: unknown } | null)?.repo !== undefined)).toBe(true);
    expect(items.some((item) => typeof config(item).url === 'string')).toBe(true);
    expect(items.some((item) => item.install === null && item.type === 'skill' && item.source.startsWith('https://clawhub.ai/'))).toBe(true);
    expect(items.some((item) => item.install === null && !item.source.startsWith('https://clawhub.ai/'))).toBe(true);
    expect(new Set(items.map((item) => item.category))).toEqual(new Set(CATALOG.items.map((item) => item.category)));
  });

  it('takes a server started by a command, which the catalogue holds none of today', () => {
    const started = makeItem({ id: 'mcp:started', type: 'mcp', install: { kind: 'mcp', config: { command: 'npx', args: [] } } });
    const sample = samplePreviewCatalog({ ...CATALOG, items: [...CATALOG.items, started] }, SUMMARIES);
    expect(sample.items.some((item) => typeof config(item).command === 'string')).toBe(true);
  });

  it('holds the star counts at their edges', () => {
    const largest = Math.max(...CATALOG.items.map((item) => item.stars ?? 0));
    expect(PREVIEW.items.some((item) => item.stars === undefined)).toBe(true);
    expect(PREVIEW.items.some((item) => item.stars === largest)).toBe(true);
    const zero = samplePreviewCatalog({ ...CATALOG, items: [...CATALOG.items, makeItem({ id: 'zero', stars: 0 })] }, SUMMARIES);
    expect(zero.items.some((item) => item.id === 'zero')).toBe(true);
  });

  it('holds every item the editorial summaries name', () => {
    for (const [repo, names] of Object.entries(SUMMARIES)) {
      for (const name of Object.keys(names)) {
        const inCatalog = CATALOG.items.some((item) => item.repo === repo && item.name === name);
        expect(PREVIEW.items.some((item) => item.repo === repo && item.name === name)).toBe(inCatalog);
      }
    }
  });

  it('reads later editorial data: a newly named item joins the sample', () => {
    const last = CATALOG.items.at(-1) as Item;
    const sample = samplePreviewCatalog(CATALOG, { ...SUMMARIES, [last.repo]: { [last.name]: 'yeni' } });
    expect(sample.items.some((item) => item.id === last.id)).toBe(true);
    expect(sample.items).toHaveLength(244);
  });
});
