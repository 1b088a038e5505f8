// The hero's trust badge and the "Before installing" advice, by the item's install recipe.
import { afterEach, describe, expect, it } from 'vitest';
import { setLanguage } from '../../../../src/i18n';
import type { Item } from '../../../../src/ipc';
import { beforeInstallingAdvice, installTrustKind, installTrustText } from '../../../../src/screens/source/install-trust';
import { itemSummaryText, kickerText } from '../../../../src/screens/source/item-text';
import { makeItem, makePick } from '../../support/items';

afterEach(() => setLanguage('en'));

const official = makePick({ id: 'p', setup: [{ agent: 'claude', name: 'Claude Code', command: 'claude mcp add x', note: { en: '', tr: '' } }] });

describe('install trust', () => {
  it.each<[string, Partial<Item>, string]>([
    ['a pinned recipe', { install: { kind: 'skill', revision: 'a'.repeat(40) } }, 'pinned'],
    ['a remote recipe', { install: { kind: 'mcp', config: { url: 'https://x.example/mcp' } } }, 'remote'],
    ['a registry recipe', { install: { kind: 'skill', provider: 'clawhub' } }, 'registry'],
    ['official setup steps', { install: null, pick: official }, 'agent'],
    ['a live catalogue item', { id: 'zuv-live:pdf-tools', install: null }, 'catalog'],
    ['nothing', { install: null }, 'unverified'],
    ['a recipe that is no object', { install: 'skill' }, 'unverified'],
  ])('%s is %s', (_name, fields, kind) => {
    expect(installTrustKind(makeItem({ id: 'skill:x', ...fields }))).toBe(kind);
  });

  it('names the kind in both languages', () => {
    expect(installTrustText('pinned')).toEqual({ label: 'Pinned source', detail: 'The install recipe points at one exact commit.' });
    setLanguage('tr');
    expect(installTrustText('unverified')).toEqual({
      label: 'Doğrulanmadı',
      detail: 'Tek tıkla kurulum tarifi doğrulanmadı. Önce kaynağı incele.',
    });
  });

  it('advises by recipe, official setup or neither', () => {
    expect(beforeInstallingAdvice(makeItem({ id: 'a', install: { kind: 'skill' } }))).toMatch(/^Check the files/);
    expect(beforeInstallingAdvice(makeItem({ id: 'a', pick: official }))).toMatch(/^Run the official command/);
    expect(beforeInstallingAdvice(makeItem({ id: 'a' }))).toMatch(/^This tool has no one-click recipe/);
  });
});

describe('item texts', () => {
  it('writes the kicker in each language', () => {
    const item = makeItem({ id: 'mcp:x', type: 'mcp', author: 'Acme' });
    expect(kickerText(item)).toBe('MCP server by Acme');
    setLanguage('tr');
    expect(kickerText(item)).toBe('Acme yayıncısından MCP sunucusu');
  });

  it('takes the pick’s Turkish summary in Turkish and the description in English', () => {
    const item = makeItem({ id: 'a', description: 'Reads PDFs.', pick: makePick({ id: 'p', summary: { en: '', tr: 'PDF okur.' } }) });
    expect(itemSummaryText(item)).toBe('Reads PDFs.');
    setLanguage('tr');
    expect(itemSummaryText(item)).toBe('PDF okur.');
    expect(itemSummaryText(makeItem({ id: 'b', description: 'Only English.' }))).toBe('Only English.');
  });
});
