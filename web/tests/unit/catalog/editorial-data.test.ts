// The interface's editorial data against the catalogue: the curated stories name items of the
// embedded catalogue, and every workflow-set key finds its item offline and in the preview.
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { embeddedPicks } from '../../../src/catalog/picks';
import { queryPreviewItems } from '../../../src/catalog/preview-query';
import { workflowSets, workflowSkillCount } from '../../../src/catalog/workflow-sets';
import type { CatalogDocument, Item, Query } from '../../../src/ipc/types';
import { curatedStories } from '../../../src/screens/catalog/stories/curated-stories';
import { previewCatalogText } from '../../../scripts/preview-catalog.mjs';

const DATA = resolve(__dirname, '../../../../data');
const EMBEDDED = JSON.parse(readFileSync(resolve(DATA, 'catalog.json'), 'utf8')) as CatalogDocument;
const PREVIEW = JSON.parse(previewCatalogText()) as CatalogDocument;

describe('curated stories', () => {
  const embedded = new Set(EMBEDDED.items.map((item) => item.id));
  const preview = new Set(PREVIEW.items.map((item) => item.id));

  it('are the six stories, each naming three to five embedded skills or servers', () => {
    expect(curatedStories.map((story) => story.id)).toEqual([
      'mcp-servers-worth-wiring',
      'docs-your-team-reads',
      'security-review-five-steps',
      'anthropic-starter-shelf',
      'reverse-engineering-bench',
      'design-studio',
    ]);
    for (const story of curatedStories) {
      expect(story.items.length, story.id).toBeGreaterThanOrEqual(3);
      expect(story.items.length, story.id).toBeLessThanOrEqual(5);
      expect(story.items.every((id) => id.startsWith('skill:') || id.startsWith('mcp:')), story.id).toBe(true);
      expect(story.blurb.en.length * story.blurb.tr.length, story.id).toBeGreaterThan(0);
    }
  });

  it('name ids of data/catalog.json that the preview holds too, three or more per story', () => {
    for (const story of curatedStories) {
      expect(story.items.filter((id) => !embedded.has(id)), story.id).toEqual([]);
      expect(story.items.filter((id) => preview.has(id)).length, story.id).toBeGreaterThanOrEqual(3);
    }
  });
});

describe('workflow sets', () => {
  it('are the nine sets with three keys of the live slug form per step', () => {
    expect(workflowSets.map((set) => [set.id, set.category, set.steps.length])).toEqual([
      ['instagram', 'sosyal', 5],
      ['sosyal-medya', 'sosyal', 7],
      ['pazarlama', 'pazarlama', 7],
      ['siber-guvenlik', 'guvenlik', 6],
      ['hedef-takibi', 'hedef', 6],
      ['site-yapimi', 'site', 6],
      ['modelleme', 'modelleme', 5],
      ['icerik-uretimi', 'icerik', 5],
      ['veri-analizi', 'veri', 5],
    ]);
    for (const set of workflowSets) {
      expect(workflowSkillCount(set)).toBe(set.steps.length * 3);
      for (const step of set.steps) {
        expect(step.items.every((key) => /^[A-Za-z0-9_-]{1,160}$/.test(key)), `${set.id}: ${step.title.en}`).toBe(true);
      }
    }
  });

  const keys = [...new Set(workflowSets.flatMap((set) => set.steps.flatMap((step) => step.items)))];

  afterEach(() => {
    vi.doUnmock('../../../src/ipc');
    vi.resetModules();
  });

  async function finderOver(items: readonly Item[]) {
    vi.resetModules();
    vi.doMock('../../../src/ipc', async (importOriginal) => ({
      ...(await importOriginal<typeof import('../../../src/ipc')>()),
      desktopApi: {
        item: (id: string) => Promise.resolve(embeddedPicks.find((pick) => pick.id === id) ?? null),
        query: (query: Query) => {
          const found = queryPreviewItems(items, query, []);
          return Promise.resolve({ items: found.slice(0, query.pageSize), total: found.length, page: 0, pageSize: query.pageSize });
        },
      },
    }));
    return (await import('../../../src/catalog/find-by-slug')).findItemBySlug;
  }

  it.each([
    ['the embedded catalogue', EMBEDDED.items],
    ['the preview', [...embeddedPicks, ...PREVIEW.items]],
  ])('find their items in %s', async (_where, items) => {
    const findItemBySlug = await finderOver(items);
    const missing: string[] = [];
    for (const key of keys) {
      const item = await findItemBySlug(key);
      if (item?.name.toLowerCase() !== key) missing.push(key);
    }
    expect(missing).toEqual([]);
    // Over a hundred searches of the whole catalogue: time enough on a busy machine.
  }, 60_000);
});
