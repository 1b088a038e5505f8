import { afterEach, describe, expect, it } from 'vitest';
import { setLanguage } from '../../../../src/i18n';
import {
  filterNewsItems,
  groupNewsItems,
  mergeNewsItems,
  newsGroupHeading,
  readSeenMarker,
  seenSeparatorIndex,
  writeSeenMarker,
  type NewsFilter,
} from '../../../../src/screens/official/news-rules';
import { author, newsItem } from './news-item';

afterEach(() => setLanguage('en'));

const at = (iso: string) => Date.parse(iso);
const keys = (items: { kind: string; id: string }[]) => items.map((item) => `${item.kind}:${item.id}`);

describe('mergeNewsItems', () => {
  it('keeps the first of a kind and id, across and within the added items, newest first', () => {
    const current = [newsItem({ kind: 'skill', id: 'a', at: 300, title: 'first' }), newsItem({ kind: 'duyuru', id: 'a', at: 100 })];
    const added = [
      newsItem({ kind: 'skill', id: 'a', at: 900, title: 'again' }),
      newsItem({ kind: 'mcp', id: 'b', at: 200 }),
      newsItem({ kind: 'mcp', id: 'b', at: 999 }),
      newsItem({ kind: 'repo', id: 'c', at: 400 }),
    ];
    const merged = mergeNewsItems(current, added);
    expect(keys(merged)).toEqual(['repo:c', 'skill:a', 'mcp:b', 'duyuru:a']);
    expect(merged[1]?.title).toBe('first');
  });

  it('keeps the order of items of the same time', () => {
    const items = ['x', 'y', 'z'].map((id) => newsItem({ kind: 'skill', id, at: 5 }));
    expect(keys(mergeNewsItems([], items))).toEqual(['skill:x', 'skill:y', 'skill:z']);
  });
});

describe('filterNewsItems', () => {
  const items = ['duyuru', 'paket', 'skill', 'mcp', 'urun', 'surum', 'repo', 'guncelleme', 'topluluk'].map((kind, index) =>
    newsItem({ kind, id: String(index), at: 100 - index, author: author({ id: `u${index}` }) }),
  );

  it.each<[filter: NewsFilter | null, kinds: string[]]>([
    [null, ['duyuru', 'paket', 'skill', 'mcp', 'urun', 'surum', 'repo', 'guncelleme', 'topluluk']],
    ['yayinci', ['urun', 'surum', 'repo', 'guncelleme']],
    ['duyuru', ['duyuru']],
    ['mcp', ['mcp']],
    ['topluluk', ['topluluk']],
  ])('the filter %s keeps %j', (filter, kinds) => {
    expect(filterNewsItems(items, filter, new Set()).map((item) => item.kind)).toEqual(kinds);
  });

  it('drops the items of blocked authors under every filter', () => {
    expect(filterNewsItems(items, null, new Set(['u0', 'u4'])).map((item) => item.kind)).not.toContain('duyuru');
    expect(filterNewsItems(items, 'yayinci', new Set(['u4'])).map((item) => item.kind)).toEqual(['surum', 'repo', 'guncelleme']);
  });
});

describe('groupNewsItems', () => {
  it('groups the skills of one UTC hour even with other items between them', () => {
    const items = [
      newsItem({ kind: 'skill', id: 's3', at: at('2026-05-01T11:02:00Z') }),
      newsItem({ kind: 'skill', id: 's2', at: at('2026-05-01T10:50:00Z') }),
      newsItem({ kind: 'duyuru', id: 'd1', at: at('2026-05-01T10:30:00Z') }),
      newsItem({ kind: 'skill', id: 's1', at: at('2026-05-01T10:05:00Z') }),
    ];
    const groups = groupNewsItems(items);
    expect(groups.map((group) => group.items.map((item) => item.id))).toEqual([['s3'], ['s2', 's1'], ['d1']]);
    expect(groups[1]?.at).toBe(at('2026-05-01T10:50:00Z'));
    expect(newsGroupHeading(groups[1]!.items[0]!, 2).what).toBe('2 new skills');
  });

  it('puts 10:59:59Z and 11:00:00Z in two groups, and skills apart from MCP servers', () => {
    const items = [
      newsItem({ kind: 'mcp', id: 'm1', at: at('2026-05-01T11:00:00Z') }),
      newsItem({ kind: 'mcp', id: 'm2', at: at('2026-05-01T10:59:59Z') }),
      newsItem({ kind: 'skill', id: 's1', at: at('2026-05-01T10:59:58Z') }),
      newsItem({ kind: 'mcp', id: 'm3', at: at('2026-05-01T10:00:00Z') }),
    ];
    expect(groupNewsItems(items).map((group) => group.items.map((item) => item.id))).toEqual([['m1'], ['m2', 'm3'], ['s1']]);
  });

  it('gives every other item its own group', () => {
    const items = [newsItem({ kind: 'repo', id: 'r1', at: 2 }), newsItem({ kind: 'repo', id: 'r2', at: 1 })];
    expect(groupNewsItems(items).map((group) => group.key)).toEqual(['repo:r1', 'repo:r2']);
  });
});

describe('seenSeparatorIndex', () => {
  const groups = [{ at: 300 }, { at: 200 }, { at: 100 }];
  it.each<[what: string, marker: number | null, index: number | null]>([
    ['no marker', null, null],
    ['a marker older than all groups', 50, null],
    ['a marker newer than all groups', 400, null],
    ['a marker equal to the newest group', 300, null],
    ['a marker between the groups', 150, 1],
    ['a marker equal to a middle group', 200, 0],
  ])('%s', (_what, marker, index) => {
    expect(seenSeparatorIndex(groups, marker)).toBe(index);
  });
});

describe('the seen marker in storage', () => {
  const storage = (text: string | null) => ({ getItem: () => text });
  it.each<[stored: string | null, marker: number | null]>([
    [null, null],
    ['', null],
    ['soon', null],
    ['0', null],
    ['-5', null],
    ['1.5', null],
    ['1765000000000', 1765000000000],
  ])('%j reads as %j', (stored, marker) => {
    expect(readSeenMarker(storage(stored))).toBe(marker);
  });

  it('ignores a storage that throws', () => {
    const broken = {
      getItem: () => {
        throw new Error('closed');
      },
      setItem: () => {
        throw new Error('full');
      },
    };
    expect(readSeenMarker(broken)).toBeNull();
    expect(() => writeSeenMarker(5, broken)).not.toThrow();
  });
});

describe('newsGroupHeading', () => {
  it.each<[what: string, fields: Parameters<typeof newsItem>[0], size: number, heading: Partial<ReturnType<typeof newsGroupHeading>>]>([
    ['a repo by an unverified author', { kind: 'repo', id: 'r', at: 1, author: author() }, 1, { leading: null, addedBy: 'Added by Ada', what: 'New repo', verified: false }],
    ['a repo by a verified author', { kind: 'repo', id: 'r', at: 1, author: author({ verified: true }) }, 1, { addedBy: null, verified: true, what: 'New repo' }],
    ['an announcement tip', { kind: 'duyuru', id: 'd', at: 1, postType: 'ipucu', author: author({ verified: true }) }, 1, { staff: true, verified: false, what: 'Tip' }],
    ['an announcement of an unknown type', { kind: 'duyuru', id: 'd', at: 1, postType: 'x' }, 1, { leading: null, staff: false, what: 'Announcement' }],
    ['one MCP server', { kind: 'mcp', id: 'm', at: 1, author: author() }, 1, { leading: null, what: 'New MCP server' }],
    ['three MCP servers', { kind: 'mcp', id: 'm', at: 1 }, 3, { what: '3 new MCP servers' }],
    ['a product by a staff author', { kind: 'urun', id: 'p', at: 1, author: author({ staff: true }) }, 1, { staff: true, what: 'New paid skill' }],
  ])('%s', (_what, fields, size, heading) => {
    const answer = newsGroupHeading(newsItem(fields), size);
    expect(answer).toMatchObject(heading);
    if (heading.addedBy === undefined && fields.author && fields.kind !== 'mcp') expect(answer.leading?.name).toBe('Ada');
  });

  it('speaks Turkish', () => {
    setLanguage('tr');
    expect(newsGroupHeading(newsItem({ kind: 'skill', id: 's', at: 1 }), 2).what).toBe('2 yeni skill');
    expect(newsGroupHeading(newsItem({ kind: 'guncelleme', id: 'g', at: 1, author: author() }), 1).addedBy).toBe('Ekleyen Ada');
  });
});
