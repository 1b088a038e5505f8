// The chat's list rules: the merge of a batch, the cursors, the poll's pace, the author's delete
// window, the slow-mode block and its countdown, the divider, and the rows of day lines and
// message groups.
import { describe, expect, it } from 'vitest';
import type { ChatMessage, CommunityPerson } from '../../../../../src/ipc/community-types';
import {
  chatRows,
  countdownText,
  dividerBefore,
  mayDeleteOwn,
  mergeChat,
  newestConfirmedId,
  oldestConfirmedId,
  ownHandleOf,
  pollDelay,
  slowBlockFromHistory,
  slowSeconds,
  unlistedMessages,
  type ChatEntry,
  type LocalChatEntry,
} from '../../../../../src/screens/communities/chat/chat-model';

const NOW = new Date(2026, 11, 19, 15, 0, 0).getTime();
const person = (id: string, handle: string | null = id): CommunityPerson => ({ id, name: id.toUpperCase(), handle, mate: null, avatar: null, staff: false });
const ANN = person('ann');
const BOB = person('bob');

function msg(id: number, options: { mine?: boolean; text?: string; at?: number; sender?: CommunityPerson | null } = {}): ChatMessage {
  const mine = options.mine ?? false;
  return { id, text: options.text ?? `m${id}`, at: new Date(options.at ?? NOW).toISOString(), mine, sender: options.sender === undefined ? (mine ? ANN : BOB) : options.sender };
}

const local = (n: number, text = `local ${n}`): LocalChatEntry => ({ id: `t${n}`, text, at: new Date(NOW).toISOString(), mine: true, sender: null, pending: true, error: null });
const ids = (entries: readonly ChatEntry[]) => entries.map((entry) => entry.id);

describe('mergeChat', () => {
  it.each([
    { name: 'sorts a first batch by id', entries: [], batch: [msg(5), msg(2), msg(9)], expected: [2, 5, 9] },
    { name: 'puts earlier messages before and later ones after', entries: [msg(5), msg(6)], batch: [msg(7), msg(1)], expected: [1, 5, 6, 7] },
    { name: 'keeps local entries last, in their order', entries: [msg(4), local(2), local(1)], batch: [msg(8)], expected: [4, 8, 't2', 't1'] },
    { name: 'lists a repeated id once', entries: [msg(3)], batch: [msg(3), msg(3)], expected: [3] },
    { name: 'an empty batch changes nothing', entries: [msg(3), local(1)], batch: [], expected: [3, 't1'] },
  ])('$name', ({ entries, batch, expected }) => {
    expect(ids(mergeChat(entries, batch))).toEqual(expected);
  });

  it('replaces a listed message with the answer of the same id', () => {
    const merged = mergeChat([msg(3, { text: 'old' }), msg(4)], [msg(3, { text: 'new' })]);
    expect(merged.map((entry) => entry.text)).toEqual(['new', 'm4']);
  });
});

describe('cursors and new messages', () => {
  it.each([
    { entries: [], newest: 0, oldest: 0 },
    { entries: [local(1)], newest: 0, oldest: 0 },
    { entries: [msg(4), msg(12), local(1)], newest: 12, oldest: 4 },
  ])('newest $newest, oldest $oldest', ({ entries, newest, oldest }) => {
    expect(newestConfirmedId(entries)).toBe(newest);
    expect(oldestConfirmedId(entries)).toBe(oldest);
  });

  it('leaves out what is listed already', () => {
    expect(ids(unlistedMessages([msg(4), msg(5)], [msg(5), msg(6), msg(7)]))).toEqual([6, 7]);
  });
});

describe('pollDelay', () => {
  it.each([
    [0, 8_000],
    [120_000, 8_000],
    [120_001, 30_000],
  ])('%i ms after the last activity waits %i ms', (quiet, delay) => {
    expect(pollDelay(NOW - quiet, NOW)).toBe(delay);
  });
});

describe('mayDeleteOwn', () => {
  it.each([
    { name: 'an own message of 119 s', entry: msg(1, { mine: true, at: NOW - 119_000 }), canWrite: true, expected: true },
    { name: 'an own message of 120 s', entry: msg(1, { mine: true, at: NOW - 120_000 }), canWrite: true, expected: false },
    { name: 'another one’s message', entry: msg(1, { at: NOW }), canWrite: true, expected: false },
    { name: 'a local entry', entry: local(1), canWrite: true, expected: false },
    { name: 'an own message without the right to write', entry: msg(1, { mine: true, at: NOW }), canWrite: false, expected: false },
    { name: 'an own message with an unreadable time', entry: { ...msg(1, { mine: true }), at: 'soon' }, canWrite: true, expected: false },
  ])('$name: $expected', ({ entry, canWrite, expected }) => {
    expect(mayDeleteOwn(entry, canWrite, NOW)).toBe(expected);
  });
});

describe('slow mode', () => {
  it.each([
    { name: 'absent keeps the current value', answer: null, current: 30, expected: 30 },
    { name: 'a value replaces it', answer: 10, current: 30, expected: 10 },
    { name: 'a negative value is off', answer: -5, current: 30, expected: 0 },
  ])('slowSeconds: $name', ({ answer, current, expected }) => {
    expect(slowSeconds(answer, current)).toBe(expected);
  });

  it.each([
    { name: 'an own message 10 s old under slow 30', entries: [msg(1, { mine: true, at: NOW - 10_000 }), msg(2)], slow: 30, expected: NOW + 20_000 },
    { name: 'the newest own message counts', entries: [msg(1, { mine: true, at: NOW - 1_000 }), msg(3, { mine: true, at: NOW - 29_000 })], slow: 30, expected: NOW + 1_000 },
    { name: 'an own message older than slow', entries: [msg(1, { mine: true, at: NOW - 30_000 })], slow: 30, expected: 0 },
    { name: 'slow mode off', entries: [msg(1, { mine: true, at: NOW })], slow: 0, expected: 0 },
    { name: 'no own message', entries: [msg(1)], slow: 30, expected: 0 },
  ])('slowBlockFromHistory: $name', ({ entries, slow, expected }) => {
    expect(slowBlockFromHistory(entries, slow, NOW)).toBe(expected);
  });

  it.each([
    [20_000, '0:20'],
    [19_001, '0:20'],
    [600, '0:01'],
    [0, '0:00'],
    [65_000, '1:05'],
    [600_000, '10:00'],
  ])('countdownText(%i) is %s', (remaining, text) => {
    expect(countdownText(remaining)).toBe(text);
  });
});

describe('dividerBefore', () => {
  it.each([
    { name: 'before the first message above the mark', entries: [msg(1), msg(2), msg(3), msg(4)], mark: 2, expected: 3 },
    { name: 'skips the user’s own messages above the mark', entries: [msg(1), msg(2, { mine: true }), msg(3)], mark: 1, expected: 3 },
    { name: 'none with a mark of 0', entries: [msg(1), msg(2)], mark: 0, expected: null },
    { name: 'none when nothing listed is at or below the mark', entries: [msg(5), msg(6)], mark: 4, expected: null },
    { name: 'none when everything is read', entries: [msg(1), msg(2)], mark: 2, expected: null },
    { name: 'none when only own messages are above the mark', entries: [msg(1), msg(2, { mine: true })], mark: 1, expected: null },
  ])('$name', ({ entries, mark, expected }) => {
    expect(dividerBefore(entries, mark)).toBe(expected);
  });
});

describe('ownHandleOf', () => {
  it('takes the first own confirmed message that carries a handle, in lower case', () => {
    const entries = [msg(1), msg(2, { mine: true, sender: person('ann', null) }), msg(3, { mine: true, sender: person('x', 'Ann_K') }), local(1)];
    expect(ownHandleOf(entries)).toBe('ann_k');
    expect(ownHandleOf([msg(1), local(1)])).toBeNull();
  });
});

describe('chatRows', () => {
  const minute = 60_000;
  const heads = (entries: ChatEntry[], divider: number | null = null) =>
    chatRows(entries, divider, NOW).map((row) => (row.kind === 'message' ? `${row.entry.id}${row.head ? '+' : ''}` : row.kind));

  it.each([
    { name: 'one sender within five minutes is one group', entries: [msg(1, { at: NOW - 10 * minute }), msg(2, { at: NOW - 6 * minute }), msg(3, { at: NOW - minute })], expected: ['day', '1+', '2', '3'] },
    { name: 'more than five minutes starts a group', entries: [msg(1, { at: NOW - 10 * minute }), msg(2, { at: NOW - 10 * minute + 5 * minute + 1 })], expected: ['day', '1+', '2+'] },
    { name: 'exactly five minutes stays in the group', entries: [msg(1, { at: NOW - 10 * minute }), msg(2, { at: NOW - 5 * minute })], expected: ['day', '1+', '2'] },
    { name: 'another sender starts a group', entries: [msg(1), msg(2, { sender: ANN })], expected: ['day', '1+', '2+'] },
    { name: 'mine after another’s starts a group', entries: [msg(1), msg(2, { mine: true }), local(1)], expected: ['day', '1+', '2+', 't1+'] },
    { name: 'a deleted account after a person starts a group', entries: [msg(1), msg(2, { sender: null }), msg(3, { sender: null })], expected: ['day', '1+', '2+', '3'] },
  ])('$name', ({ entries, expected }) => {
    expect(heads(entries)).toEqual(expected);
  });

  it('puts a day line before the first message of each day, and a new day starts a group', () => {
    const lateYesterday = new Date(2026, 11, 18, 23, 58).getTime();
    const earlyToday = new Date(2026, 11, 19, 0, 1).getTime();
    const rows = chatRows([msg(1, { at: lateYesterday }), msg(2, { at: earlyToday })], null, NOW);
    expect(rows.map((row) => (row.kind === 'day' ? row.label : row.kind === 'message' ? `${row.entry.id}${row.head ? '+' : ''}` : row.kind))).toEqual([
      'Yesterday',
      '1+',
      'Today',
      '2+',
    ]);
  });

  it('puts the divider right before its message', () => {
    expect(heads([msg(1), msg(2), msg(3)], 2)).toEqual(['day', '1+', 'divider', '2', '3']);
  });
});
