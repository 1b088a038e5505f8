import { describe, expect, it } from 'vitest';
import { SITE_URL } from '../../../../src/config/build-settings';
import type { ContentTarget } from '../../../../src/shell/links/content-actions';
import { contentActionTarget, pickActionTarget, type ContentEntry, type PickEntry } from '../../../../src/shell/links/content-target';

const LONG_SLUG = `a${'b'.repeat(159)}`;
const LONG_ID = 'c'.repeat(120);

describe('contentActionTarget', () => {
  it.each<[what: string, entry: ContentEntry, target: ContentTarget | null]>([
    ['a skill by its slug', { kind: 'skill', id: 's1', slug: 'pdf-tools' }, { kind: 'tool', id: 'zuv-live:pdf-tools' }],
    ['an MCP server without a slug by its id', { kind: 'mcp', id: 'weather.v2' }, { kind: 'tool', id: 'zuv-live:weather.v2' }],
    ['a repo with an empty slug by its id', { kind: 'repo', id: 'r_1', slug: '' }, { kind: 'tool', id: 'zuv-live:r_1' }],
    ['a slug of 160 characters', { kind: 'skill', id: 'x', slug: LONG_SLUG }, { kind: 'tool', id: `zuv-live:${LONG_SLUG}` }],
    ['a slug of 161 characters', { kind: 'skill', id: 'x', slug: `${LONG_SLUG}b` }, null],
    ['a slug beginning with a dot', { kind: 'skill', id: 'x', slug: '.hidden' }, null],
    ['a slug with a slash', { kind: 'skill', id: 'x', slug: 'a/../b' }, null],
    ['a slug with a non-ASCII letter', { kind: 'skill', id: 'x', slug: 'çizim' }, null],
    ['an update by its slug', { kind: 'guncelleme', id: 'g1', slug: 'pdf-tools', skill: 'k:other' }, { kind: 'tool', id: 'zuv-live:pdf-tools' }],
    ['an update by its skill key', { kind: 'guncelleme', id: 'g1', skill: 'k:weather' }, { kind: 'tool', id: 'zuv-live:weather' }],
    ['an update of a product key', { kind: 'guncelleme', id: 'g1', skill: 'u:p12' }, null],
    ['a product by its product id', { kind: 'urun', id: 'p', product: { id: '12' }, skill: 'u:99' }, { kind: 'product', id: '12' }],
    ['a version by its skill key', { kind: 'surum', id: 'v', skill: 'u:p_12' }, { kind: 'product', id: 'p_12' }],
    ['a product id of 120 characters', { kind: 'urun', id: 'p', product: { id: LONG_ID } }, { kind: 'product', id: LONG_ID }],
    ['a product id of 121 characters', { kind: 'urun', id: 'p', product: { id: `${LONG_ID}c` } }, null],
    ['a product id with a dot', { kind: 'urun', id: 'p', product: { id: '1.2' } }, null],
    ['a product with a skill key of a tool', { kind: 'urun', id: 'p', skill: 'k:weather' }, null],
    ['a bundle', { kind: 'paket', id: 'b1', title: 'Starter' }, { kind: 'bundle', id: 'b1', title: 'Starter' }],
    ['a bundle without a title', { kind: 'paket', id: 'b1' }, { kind: 'bundle', id: 'b1', title: '' }],
    ['a bundle whose id has a space', { kind: 'paket', id: 'b 1' }, null],
    ['a community', { kind: 'topluluk', id: 'c7', slug: 'lab_1' }, { kind: 'link', url: `${SITE_URL}/c/lab_1` }],
    ['a community without a slug', { kind: 'topluluk', id: 'c7' }, null],
    ['a community whose slug would leave its path', { kind: 'topluluk', id: 'c7', slug: '../admin' }, null],
    ['an announcement of a product', { kind: 'duyuru', id: '9', product: { id: '12' }, author: { handle: 'ada' } }, { kind: 'product', id: '12' }],
    [
      'an announcement without a product id, on its author\'s page',
      { kind: 'duyuru', id: '9 1', product: { id: null }, author: { id: 'u1', handle: ' ada ' } },
      { kind: 'link', url: `${SITE_URL}/u/ada#post-9%201` },
    ],
    ['an announcement by an author without a handle', { kind: 'duyuru', id: '9', author: { id: 'u/1', handle: null } }, { kind: 'link', url: `${SITE_URL}/u/u%2F1#post-9` }],
    ['an announcement by an author without handle and id', { kind: 'duyuru', id: '9', author: { id: null, handle: '  ' } }, null],
    ['an announcement without an author', { kind: 'duyuru', id: '9' }, null],
    ['an unknown kind', { kind: 'eski', id: 'x1', slug: 'pdf-tools' }, null],
  ])('%s', (_what, entry, target) => {
    expect(contentActionTarget(entry)).toEqual(target);
  });
});

describe('pickActionTarget', () => {
  it.each<[what: string, pick: PickEntry, target: ContentTarget | null]>([
    ['"p:" by the card\'s id', { skill: 'p:pdf-tools', card: { id: '31', slug: 'pdf-tools' } }, { kind: 'find', slug: '31' }],
    ['"p:" without a card id by its key', { skill: 'p:pdf-tools', card: {} }, { kind: 'find', slug: 'pdf-tools' }],
    ['"p:" with a refused slug', { skill: 'p:a b', card: {} }, null],
    ['"k:" by the card\'s slug', { skill: 'k:weather', card: { slug: 'weather-2' } }, { kind: 'tool', id: 'zuv-live:weather-2' }],
    ['"k:" by its key', { skill: 'k:weather' }, { kind: 'tool', id: 'zuv-live:weather' }],
    ['"u:" by the card\'s id', { skill: 'u:12', card: { id: 'p12' } }, { kind: 'product', id: 'p12' }],
    ['"u:" with a refused id', { skill: 'u:1.2', card: {} }, null],
    ['"b:" with the card\'s title', { skill: 'b:starter', card: { id: 'b1', title: 'Starter' } }, { kind: 'bundle', id: 'b1', title: 'Starter' }],
    ['"b:" with a refused id', { skill: 'b:x/y', card: {} }, null],
    ['a key without a prefix', { skill: 'weather', card: { slug: 'weather' } }, null],
    ['an unknown prefix', { skill: 'z:weather' }, null],
    ['a bare prefix', { skill: 'k:' }, null],
  ])('%s', (_what, pick, target) => {
    expect(pickActionTarget(pick)).toEqual(target);
  });
});
