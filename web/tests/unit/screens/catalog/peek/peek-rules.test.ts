// The quick peek's rules: the trim of the document, the placement beside the anchor, and the
// document read once per item id with the description as the fallback.
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { SourceAnswer } from '../../../../../src/ipc/types';
import { fallbackText, forgetPeekDocuments, peekDocument, peekRequest } from '../../../../../src/screens/catalog/peek/peek-document';
import { placePeek, type PlaceInput } from '../../../../../src/screens/catalog/peek/peek-placement';
import { trimPeekText } from '../../../../../src/screens/catalog/peek/peek-text';
import { makeItem, makePick } from '../../../support/items';

afterEach(() => forgetPeekDocuments());

describe('peek trim', () => {
  it('cuts at 1600 when the last blank line lies too early', () => {
    const text = `${'a'.repeat(300)}\n\n${'b'.repeat(4698)}`;
    expect(text.length).toBe(5000);
    const trimmed = trimPeekText(text);
    expect(trimmed.more).toBe(true);
    expect(trimmed.text.length).toBe(1600);
  });

  it('cuts at the last blank line at or before 1600 when it lies after 400', () => {
    const text = `${'a'.repeat(500)}\n\n${'b'.repeat(900)}\n\n${'c'.repeat(3000)}`;
    expect(trimPeekText(text)).toEqual({ text: `${'a'.repeat(500)}\n\n${'b'.repeat(900)}`, more: true });
  });

  it('shows a text within 1600 whole', () => {
    const text = `# Title\n\n${'x'.repeat(1590)}`;
    expect(trimPeekText(text)).toEqual({ text, more: false });
  });

  it('drops the front matter with CRLF line ends and the empty lines after it', () => {
    expect(trimPeekText('---\r\nname: pdf\r\ndescription: Reads PDFs\r\n---\r\n\r\n\r\n# PDF\r\nBody')).toEqual({ text: '# PDF\nBody', more: false });
  });

  it('counts characters, not code units', () => {
    const text = '😀'.repeat(1600);
    expect(trimPeekText(text)).toEqual({ text, more: false });
  });
});

describe('peek placement', () => {
  const viewport = { width: 1500, height: 980 };
  const base = { viewport, height: 320, chrome: 124 };
  it.each<[string, PlaceInput, { left: number; top: number; side: string }]>([
    ['a wide anchor: below when it fits', { ...base, anchor: { left: 100, top: 300, right: 1400, bottom: 360 } }, { left: 164, top: 366, side: 'below' }],
    ['a wide anchor: above when below does not fit', { ...base, anchor: { left: 100, top: 800, right: 1400, bottom: 860 } }, { left: 164, top: 474, side: 'above' }],
    [
      'a wide anchor: below, clamped, when above would cross the top limit',
      { ...base, height: 700, anchor: { left: 100, top: 400, right: 1400, bottom: 460 } },
      { left: 164, top: 268, side: 'below' },
    ],
    ['a wide anchor: the left edge clamped to the window', { ...base, anchor: { left: 1200, top: 300, right: 1900, bottom: 360 } }, { left: 1108, top: 366, side: 'below' }],
    ['a narrow anchor: right when it fits', { ...base, anchor: { left: 100, top: 300, right: 400, bottom: 600 } }, { left: 412, top: 300, side: 'right' }],
    ['a narrow anchor: left when the right does not fit', { ...base, anchor: { left: 1100, top: 300, right: 1400, bottom: 600 } }, { left: 708, top: 300, side: 'left' }],
    ['a narrow anchor: the top clamped to the top limit', { ...base, anchor: { left: 100, top: 40, right: 400, bottom: 300 } }, { left: 412, top: 130, side: 'right' }],
    ['a narrow anchor: the top clamped above the bottom margin', { ...base, anchor: { left: 100, top: 900, right: 400, bottom: 960 } }, { left: 412, top: 648, side: 'right' }],
    ['a narrow anchor: left, not past the margin', { ...base, viewport: { width: 700, height: 980 }, anchor: { left: 200, top: 300, right: 500, bottom: 600 } }, { left: 12, top: 300, side: 'left' }],
  ])('%s', (_name, input, place) => {
    expect(placePeek(input)).toEqual(place);
  });
});

function answer(data: unknown): SourceAnswer {
  return { data, fetchedAt: 0, stale: false, warning: null };
}

describe('peek document', () => {
  const registry = makeItem({ id: 'skill:clawhub:ada/pdf', description: 'Reads PDFs', install: { kind: 'skill', provider: 'clawhub', owner: 'ada', slug: 'pdf' } });
  const pinned = makeItem({ id: 'skill:a/b:skills/pdf/SKILL.md', install: { kind: 'skill', repo: 'a/b', revision: 'c'.repeat(40), directory: 'skills/pdf' } });

  it.each([
    ['a registry recipe', registry, { section: 'external', path: '', revision: '' }],
    ['a registry page as source', makeItem({ id: 'skill:x', source: 'https://clawhub.ai/ada/skills/pdf' }), { section: 'external', path: '', revision: '' }],
    ['a pinned skill', pinned, { section: 'file', path: 'skills/pdf/SKILL.md', revision: 'c'.repeat(40) }],
    ['an MCP server', makeItem({ id: 'mcp:x', install: { kind: 'mcp', revision: 'c'.repeat(40) } }), null],
    ['an item without a recipe', makeItem({ id: 'skill:none' }), null],
  ])('asks for %s', (_name, item, request) => {
    expect(peekRequest(item)).toEqual(request);
  });

  it('reads once per id, and a failure gives the description without a second request', async () => {
    const read = vi.fn(() => Promise.reject(new Error('offline')));
    expect(await peekDocument(registry, read)).toBe('Reads PDFs');
    expect(await peekDocument(registry, read)).toBe('Reads PDFs');
    expect(read).toHaveBeenCalledTimes(1);
    expect(read).toHaveBeenCalledWith('skill:clawhub:ada/pdf', 'external', '', '', 1, false);
  });

  it('reads the readme or the file text, and an empty one gives the description', async () => {
    expect(await peekDocument(pinned, () => Promise.resolve(answer({ text: '# Pinned' })))).toBe('# Pinned');
    expect(await peekDocument(registry, () => Promise.resolve(answer({ readme: null })))).toBe('Reads PDFs');
  });

  it('falls back by the Turkish rule', () => {
    const pick = makeItem({ id: 'zuv-pick:x', description: 'English', pick: makePick({ id: 'x', about: { en: { what: 'E', use: '', does: [], ask: '' }, tr: { what: 'Türkçe', use: '', does: [], ask: '' } } }) });
    expect(fallbackText(pick)).toBe('Türkçe');
  });
});
