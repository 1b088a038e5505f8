// @vitest-environment jsdom
// The catalogue item of a site slug: official picks through get_item (or the embedded copy),
// any other slug through a catalogue search; answers kept per slug, failures forgotten.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createFakeShell, installShell, type FakeShell } from '../support/fake-shell';
import { makeItem, makePick } from '../support/items';
import { findPick } from '../../../src/catalog/picks';
import type { Item } from '../../../src/ipc/types';

const PDF_PICK = makeItem({ id: 'zuv-pick:pdf', name: 'PDF', featured: true, pick: makePick({ id: 'pdf' }) });
const DOCS_PICK = makeItem({ id: 'zuv-pick:docs', name: 'Docs', featured: true, pick: makePick({ id: 'docs' }) });
const PICKS: readonly Item[] = [PDF_PICK, DOCS_PICK];

let shell: FakeShell;
let findItemBySlug: (slug: string) => Promise<Item | null>;

beforeEach(async () => {
  shell = createFakeShell();
  installShell(shell);
  vi.doMock('../../../src/catalog/picks', async (importOriginal) => ({
    ...(await importOriginal<typeof import('../../../src/catalog/picks')>()),
    embeddedPicks: PICKS,
  }));
  ({ findItemBySlug } = await import('../../../src/catalog/find-by-slug'));
});

afterEach(() => {
  vi.doUnmock('../../../src/catalog/picks');
  installShell(null);
});

const page = (items: Item[]) => ({ items, total: items.length, page: 0, pageSize: 12 });

describe('findPick', () => {
  it.each<[text: string, found: Item | undefined]>([
    ['zuv-pick:pdf', PDF_PICK],
    ['p:pdf', PDF_PICK],
    ['  pdf  ', PDF_PICK],
    [' p:docs', DOCS_PICK],
    ['zuv-pick:', undefined],
    ['p:', undefined],
    ['zuv-pick:p:pdf', undefined],
    ['pdf-kit', undefined],
  ])('%j', (text, found) => {
    expect(findPick(text, PICKS)).toBe(found);
  });
});

describe('findItemBySlug', () => {
  it('answers the program’s record of a pick', async () => {
    const record = { ...PDF_PICK, description: 'from the program' };
    shell.answer('get_item', record);
    await expect(findItemBySlug('p:pdf')).resolves.toEqual(record);
    expect(shell.calls).toEqual([{ command: 'get_item', args: { id: 'zuv-pick:pdf' } }]);
  });

  it.each([
    ['fails', (fake: FakeShell) => fake.answer('get_item', 'Catalog entry was not found.', true)],
    ['has none', (fake: FakeShell) => fake.answer('get_item', null)],
  ])('answers the embedded pick when the program %s', async (_what, arrange) => {
    arrange(shell);
    await expect(findItemBySlug('pdf')).resolves.toBe(PDF_PICK);
  });

  it('searches the catalogue for any other slug with the fixed query', async () => {
    shell.answer('query_catalog', page([]));
    await expect(findItemBySlug('pdf-kit')).resolves.toBeNull();
    expect(shell.calls).toEqual([
      {
        command: 'query_catalog',
        args: {
          query: {
            search: 'pdf-kit',
            kind: 'all',
            category: '',
            author: '',
            tag: '',
            onlyReady: false,
            favoritesOnly: false,
            sort: 'recommended',
            page: 0,
            pageSize: 12,
          },
        },
      },
    ]);
  });

  it.each<[what: string, items: Item[], found: string | null]>([
    [
      'the live item of the slug before a name match',
      [makeItem({ id: 'a', name: 'pdf-kit' }), makeItem({ id: 'zuv-live:pdf-kit', name: 'Other' })],
      'zuv-live:pdf-kit',
    ],
    ['the first item whose lower-cased name is the slug', [makeItem({ id: 'x', name: 'Pdf' }), makeItem({ id: 'a', name: 'PDF-Kit' }), makeItem({ id: 'b', name: 'pdf-kit' })], 'a'],
    ['nothing for a near match', [makeItem({ id: 'a', name: 'pdf-kit-2' }), makeItem({ id: 'zuv-live:pdf' })], null],
  ])('picks %s', async (_what, items, found) => {
    shell.answer('query_catalog', page(items));
    const item = await findItemBySlug('pdf-kit');
    expect(item?.id ?? null).toBe(found);
  });

  it('keeps an answer per slug for the page’s life', async () => {
    shell.answer('query_catalog', page([makeItem({ id: 'zuv-live:pdf-kit' })]));
    const [first, second] = await Promise.all([findItemBySlug('pdf-kit'), findItemBySlug('pdf-kit')]);
    await findItemBySlug('pdf-kit');
    await findItemBySlug('other');
    expect(second).toBe(first);
    expect(shell.calls.map((call) => (call.args as { query: { search: string } }).query.search)).toEqual(['pdf-kit', 'other']);
  });

  it('forgets a failed lookup, so the next call tries again', async () => {
    shell.answer('query_catalog', 'Catalog could not load.', true);
    await expect(findItemBySlug('pdf-kit')).rejects.toBe('Catalog could not load.');
    shell.answer('query_catalog', page([makeItem({ id: 'zuv-live:pdf-kit' })]));
    await expect(findItemBySlug('pdf-kit')).resolves.toMatchObject({ id: 'zuv-live:pdf-kit' });
    expect(shell.calls).toHaveLength(2);
  });
});
