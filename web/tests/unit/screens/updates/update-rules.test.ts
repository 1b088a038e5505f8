// The rules of the skill update pieces: the key of a catalogue id and its target, the reading
// of install times (also away from UTC), the latest of a list, the score change, the hidden
// automatic post text, and the community tab's chips and "Latest" marks.
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import type { UpdateRow } from '../../../../src/ipc/update-types';
import { skillKeyTarget } from '../../../../src/shell/links/content-target';
import { installTime } from '../../../../src/shell/workspace/install-time';
import { skillKeyOf } from '../../../../src/screens/updates/skill-key';
import { firstInstallOf, latestOf, rowTime } from '../../../../src/screens/updates/update-time';
import { measureBadge, scoreChange, shownPostText } from '../../../../src/screens/updates/update-texts';
import { shownRows, shownVersion, skillsOf } from '../../../../src/screens/updates/community-rules';

function row(change: Partial<UpdateRow> = {}): UpdateRow {
  return { skill: 'k:tool', title: 'Tool', version: '1.0', at: null, note: null, auto: false, measure: null, measuredAt: null, before: null, after: null, post: null, ...change };
}

describe('the skill key of a catalogue id', () => {
  const longest = `a${'b'.repeat(159)}`;
  it.each<[string, string | null]>([
    ['  zuv-live:My_Tool  ', 'k:My_Tool'],
    ['urun:42', 'u:42'],
    ['product:42', 'u:42'],
    ['k:abc', 'k:abc'],
    ['u:ABC', 'u:ABC'],
    ['zuv-live:Tool.v2-beta', 'k:Tool.v2-beta'],
    [`zuv-live:${longest}`, `k:${longest}`],
    [`zuv-live:${longest}c`, null],
    ['zuv-pick:x', null],
    ['k:', null],
    ['zuv-live:', null],
    ['zuv-live:-x', null],
    ['zuv-live:a/b', null],
    ['zuv-live:a b', null],
    ['K:abc', null],
    ['Zuv-Live:abc', null],
    ['x:abc', null],
  ])('%j gives %j', (id, key) => {
    expect(skillKeyOf(id)).toBe(key);
  });

  it('targets the catalogue tool of a "k:" key and the product page of a "u:" key', () => {
    expect(skillKeyTarget('k:My_Tool')).toEqual({ kind: 'tool', id: 'zuv-live:My_Tool' });
    expect(skillKeyTarget('u:42')).toEqual({ kind: 'product', id: '42' });
    expect(skillKeyTarget('p:42')).toBeNull();
  });
});

describe('the time of a row', () => {
  it.each<[number | null, number | null]>([
    [1_700_000_000, 1_700_000_000_000],
    [1_700_000_000_000, 1_700_000_000_000],
    [999_999_999_999, 999_999_999_999_000],
    [0, null],
    [-1, null],
    [Number.POSITIVE_INFINITY, null],
    [null, null],
  ])('%s gives %s', (value, time) => {
    expect(rowTime(value)).toBe(time);
  });
});

describe('the time of an install away from UTC', () => {
  const zone = process.env.TZ;
  beforeEach(() => {
    process.env.TZ = 'Asia/Tokyo';
  });
  afterEach(() => {
    if (zone === undefined) delete process.env.TZ;
    else process.env.TZ = zone;
  });

  it.each<[string, string | null]>([
    ['2026-12-01T10:00:00', '2026-12-01T10:00:00.000Z'],
    [' 2026-12-01T10:00:00.250 ', '2026-12-01T10:00:00.250Z'],
    ['2026-12-01T10:00:00Z', '2026-12-01T10:00:00.000Z'],
    ['2026-12-01T10:00:00z', '2026-12-01T10:00:00.000Z'],
    ['2026-12-01T10:00:00+02:00', '2026-12-01T08:00:00.000Z'],
    ['2026-12-01T10:00:00-0130', '2026-12-01T11:30:00.000Z'],
    ['2026-12-01', '2026-12-01T00:00:00.000Z'],
    ['', null],
    ['   ', null],
    ['yesterday', null],
  ])('%j is %j', (text, iso) => {
    const time = installTime(text);
    expect(time === null ? null : new Date(time).toISOString()).toBe(iso);
  });

  it('takes the earliest install of an item as its first', () => {
    const records = [
      { itemId: 'zuv-live:a', at: '2026-12-03T00:00:00Z' },
      { itemId: 'zuv-live:b', at: '2026-11-01T00:00:00Z' },
      { itemId: 'zuv-live:a', at: '2026-12-01T00:00:00' },
      { itemId: 'zuv-live:a', at: 'broken' },
    ];
    expect(firstInstallOf(records, 'zuv-live:a')).toEqual({ at: '2026-12-01T00:00:00', time: Date.parse('2026-12-01T00:00:00Z') });
    expect(firstInstallOf(records, 'zuv-live:c')).toBeNull();
  });
});

describe('the latest update of a list', () => {
  it('is the row with the greatest time, the earlier of equal ones, ignoring undated rows', () => {
    const first = row({ version: '2.0', at: 1_700_000_500 });
    const tie = row({ version: '2.0-again', at: 1_700_000_500_000 });
    const rows = [row({ version: '1.0', at: 1_700_000_000 }), row({ version: 'undated' }), first, tie];
    expect(latestOf(rows)).toEqual({ row: first, at: 1_700_000_500_000 });
  });

  it('is none when no row has a time', () => {
    expect(latestOf([row(), row({ at: 0 })])).toBeNull();
  });
});

describe('the score change', () => {
  it.each<[number, number, string, string]>([
    [71, 74.36, '+3.4', 'up'],
    [74, 74.04, '±0', 'same'],
    [74, 73.5, '\u22120.5', 'down'],
    [74, 74.15, '+0.2', 'up'],
    [74.05, 74, '±0', 'same'],
    [80, 60, '\u221220', 'down'],
  ])('from %s to %s reads %s', (before, after, change, direction) => {
    expect(scoreChange(row({ measure: 'measured', before, after }))).toMatchObject({ before, after, change, direction, label: `Score ${before} to ${after}` });
  });

  it('shows only for a measured row with both scores', () => {
    expect(scoreChange(row({ measure: 'stale', before: 71, after: 74 }))).toBeNull();
    expect(scoreChange(row({ measure: 'measured', before: null, after: 74 }))).toBeNull();
    expect(scoreChange(row({ measure: 'measured', before: 71, after: Number.NaN }))).toBeNull();
  });

  it('gives each measurement state its badge and none to another value', () => {
    expect(['queued', 'measuring', 'measured', 'stale'].map((state) => measureBadge(state as UpdateRow['measure'])?.tone)).toEqual([
      'outline',
      'outline',
      'success',
      'neutral',
    ]);
    expect(measureBadge(null)).toBeNull();
  });
});

describe('the announcement text', () => {
  const post = (body: string) => ({ id: 'p1', body });
  it.each<[string, Partial<UpdateRow>, string | null]>([
    ['the automatic text with the note', { version: '2.0', note: 'Fixed the parser.', post: post('Tool 2.0 güncellendi. Fixed the parser.') }, null],
    ['the automatic text without a note', { version: '2.0', post: post('  Tool 2.0 güncellendi.  ') }, null],
    ['the note itself', { note: ' Fixed it. ', post: post('Fixed it.') }, null],
    ['an empty body', { post: post('   ') }, null],
    ['no post', {}, null],
    ['a text of its own', { note: 'Fixed it.', post: post(' A longer story about the fix. ') }, 'A longer story about the fix.'],
  ])('%s', (_, change, shown) => {
    expect(shownPostText(row(change))).toBe(shown);
  });

  it('compares with the automatic text cut to 1000 characters', () => {
    const note = 'n'.repeat(1200);
    const automatic = `Tool 1.0 güncellendi. ${note}`.slice(0, 1000);
    expect(shownPostText(row({ note, post: post(automatic) }))).toBeNull();
  });
});

describe('the community tab', () => {
  const rows = [row({ skill: 'k:a', title: 'A old', version: '3' }), row({ skill: 'u:b', title: '' }), row({ skill: 'k:a', title: 'A', version: '2' })];

  it('names each skill once, in order, by the title of its last row or by its key', () => {
    expect(skillsOf(rows)).toEqual([
      { key: 'k:a', name: 'A' },
      { key: 'u:b', name: 'b' },
    ]);
  });

  it('marks the first shown row of each skill as the latest, and falls back to all for a skill no longer listed', () => {
    expect(shownRows(rows, null).map((shown) => shown.latest)).toEqual([true, true, false]);
    expect(shownRows(rows, 'k:a').map((shown) => [shown.row.version, shown.latest])).toEqual([
      ['3', true],
      ['2', false],
    ]);
    expect(shownRows(rows, 'k:gone')).toHaveLength(3);
  });

  it.each([
    ['V1.2', 'v1.2'],
    ['v1.2', 'v1.2'],
    ['vv1', 'vv1'],
    ['1.2', 'v1.2'],
  ])('shows the version %s as %s', (version, shown) => {
    expect(shownVersion(version)).toBe(shown);
  });
});
