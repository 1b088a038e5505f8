// The moderation log's rules: the action table with "action:detail" tried first, the kinds and
// destructive actions, the person acted upon, the kind filter, day groups across a local
// midnight and the merge of an older page.
import { afterEach, describe, expect, it } from 'vitest';
import { setLanguage } from '../../../../src/i18n';
import type { AuditEntry } from '../../../../src/ipc/manage-types';
import {
  AUDIT_ACTION_KEYS,
  auditActionText,
  auditKind,
  filteredEntries,
  groupByDay,
  isDestructive,
  logTime,
  shownTarget,
  withOlderPage,
} from '../../../../src/screens/community-manage/audit-log';

afterEach(() => setLanguage('en'));

const ada = { id: 'u-ada', name: 'Ada', handle: 'ada', staff: false };
const entry = (id: number, action: string, detail: string | null = null, at = 0, extra: Partial<AuditEntry> = {}): AuditEntry => ({
  id,
  actor: ada,
  action,
  target: null,
  targetUser: null,
  detail,
  at,
  ...extra,
});

describe('the action table', () => {
  it('holds the 22 keys', () => {
    expect(AUDIT_ACTION_KEYS).toHaveLength(22);
  });

  it.each<[string, string | null, string, string, boolean]>([
    ['rol', 'yonetici', 'settings', 'made a moderator', false],
    ['rol', 'uye', 'settings', 'removed as moderator', false],
    ['rol', null, 'settings', 'did something', false],
    ['reddet', 'istek', 'members', 'declined a join request', false],
    ['reddet', 'davet', 'members', 'withdrew an invitation', false],
    ['reddet', 'baska', 'members', 'declined a request or invitation', false],
    ['izin', 'yonetici', 'settings', 'changed moderator permissions', false],
    ['at', null, 'members', 'removed from the community', true],
    ['yasakla', null, 'members', 'banned', true],
    ['konu-sabit', null, 'topics', 'changed whether a topic is pinned', false],
    ['konu-sil', null, 'topics', 'deleted a topic', true],
    ['mesaj-sil', null, 'chat', 'deleted a chat message', true],
    ['gorsel', 'avatar', 'settings', 'changed a community picture', false],
    ['toString', null, 'settings', 'did something', false],
    ['yeni-bir-sey', null, 'settings', 'did something', false],
  ])('%s with detail %s', (action, detail, kind, text, destructive) => {
    const one = entry(1, action, detail);
    expect(auditKind(one)).toBe(kind);
    expect(auditActionText(one)).toBe(text);
    expect(isDestructive(one)).toBe(destructive);
  });

  it('speaks Turkish', () => {
    setLanguage('tr');
    expect(auditActionText(entry(1, 'rol', 'yonetici'))).toBe('moderatör yaptı');
    expect(auditActionText(entry(1, 'rol', null))).toBe('bir işlem yaptı');
  });

  it('shows the person acted upon except for an ownership taken over', () => {
    const bora = { id: 'u-bora', name: 'Bora', handle: null, staff: false };
    expect(shownTarget(entry(1, 'rol', 'yonetici', 0, { targetUser: bora }))).toEqual(bora);
    expect(shownTarget(entry(1, 'devir', 'kabul', 0, { targetUser: bora }))).toBeNull();
    expect(shownTarget(entry(1, 'at'))).toBeNull();
  });
});

describe('the kind filter', () => {
  const entries = [entry(1, 'at'), entry(2, 'konu-sil'), entry(3, 'duzen'), entry(4, 'mesaj-sil'), entry(5, 'bilinmez')];
  it.each<[string, number[]]>([
    ['all', [1, 2, 3, 4, 5]],
    ['members', [1]],
    ['topics', [2]],
    ['chat', [4]],
    ['settings', [3, 5]],
  ])('%s', (filter, ids) => {
    expect(filteredEntries(entries, filter as 'all').map(({ id }) => id)).toEqual(ids);
  });
});

describe('day groups', () => {
  const now = new Date(2026, 11, 19, 10, 0).getTime();
  const at = (day: number, hour: number, minute = 0) => new Date(2026, 11, day, hour, minute).getTime();

  it('splits at the local midnight and heads Today, Yesterday and the long date', () => {
    const entries = [entry(1, 'at', null, at(19, 0, 5)), entry(2, 'at', null, at(18, 23, 55)), entry(3, 'at', null, at(18, 8)), entry(4, 'at', null, at(16, 12))];
    const groups = groupByDay(entries, now);
    expect(groups.map((group) => [group.heading, group.entries.map(({ id }) => id)])).toEqual([
      ['Today', [1]],
      ['Yesterday', [2, 3]],
      ['December 16, 2026', [4]],
    ]);
  });

  it('starts a new group whenever the day differs from the entry before', () => {
    const entries = [entry(1, 'at', null, at(19, 9)), entry(2, 'at', null, at(18, 9)), entry(3, 'at', null, at(19, 8))];
    expect(groupByDay(entries, now).map((group) => group.entries.map(({ id }) => id))).toEqual([[1], [2], [3]]);
  });

  it('writes the local time with two digits each', () => {
    expect(logTime(at(19, 7, 5))).toBe('07:05');
    expect(logTime(at(19, 23, 59))).toBe('23:59');
  });
});

describe('older pages', () => {
  it('appends only entries not shown yet, in their order', () => {
    const shown = [entry(9, 'at'), entry(8, 'at')];
    expect(withOlderPage(shown, [entry(8, 'at'), entry(7, 'at'), entry(7, 'at'), entry(6, 'at')]).map(({ id }) => id)).toEqual([9, 8, 7, 6]);
  });
});
