// The conversation's entries: the merge rule, the cursors, the undo window, the poll's pace,
// and the reply that reached the site although its answer could not be read.
import { describe, expect, it } from 'vitest';
import type { DirectMessage } from '../../../../../src/ipc/message-types';
import {
  arrivedReply,
  canUndo,
  hasOtherMessage,
  localEntry,
  mergeEntries,
  newMessages,
  newestConfirmedId,
  oldestConfirmedId,
  pollDelay,
  type MessageEntry,
} from '../../../../../src/screens/people/messages/message-entries';

function message(id: number, text = `m${id}`, mine = false, at = '2026-12-01T10:00:00Z'): DirectMessage {
  return { id, mine, text, at };
}

const ids = (entries: readonly MessageEntry[]) => entries.map((entry) => entry.id);

describe('mergeEntries', () => {
  const t1 = localEntry(1, 'first', 0);
  const t2 = { ...localEntry(2, 'second', 0), pending: false, failed: 'Not sent' };

  it.each<[string, MessageEntry[], DirectMessage[], (string | number)[]]>([
    ['a first page', [], [message(3), message(1), message(2)], [1, 2, 3]],
    ['new messages after the list', [message(1), message(2)], [message(3), message(4)], [1, 2, 3, 4]],
    ['earlier messages before the list', [message(5), message(6)], [message(2), message(4)], [2, 4, 5, 6]],
    ['ids out of order in one answer', [message(4)], [message(9), message(2), message(7)], [2, 4, 7, 9]],
    ['a poll that brings what a send merged already', [message(1), message(2)], [message(2), message(3)], [1, 2, 3]],
    ['duplicates inside one answer', [], [message(5), message(5), message(4)], [4, 5]],
    ['local entries after confirmed ones', [message(1), t1, t2], [message(3), message(2)], [1, 2, 3, 't1', 't2']],
    ['local entries of an empty list', [t1], [], ['t1']],
  ])('%s', (_case, entries, added, expected) => {
    expect(ids(mergeEntries(entries, added))).toEqual(expected);
  });

  it('keeps the first of equal ids: the listed entry over a later copy', () => {
    const merged = mergeEntries([message(2, 'as listed')], [message(2, 'as polled'), message(1)]);
    expect(merged.map((entry) => entry.text)).toEqual(['m1', 'as listed']);
  });

  it('keeps the first of equal ids within one answer', () => {
    expect(mergeEntries([], [message(8, 'one'), message(8, 'two')]).map((entry) => entry.text)).toEqual(['one']);
  });

  it('keeps the remaining local entry last when the second of two replies is answered first', () => {
    const sent = [message(10), localEntry(1, 'a', 0), localEntry(2, 'b', 0)];
    const secondAnswered = mergeEntries(sent.filter((entry) => entry.id !== 't2'), [message(12, 'b', true)]);
    expect(ids(secondAnswered)).toEqual([10, 12, 't1']);
    const firstAnswered = mergeEntries(secondAnswered.filter((entry) => entry.id !== 't1'), [message(11, 'a', true)]);
    expect(ids(firstAnswered)).toEqual([10, 11, 12]);
  });
});

describe('cursors and new messages', () => {
  it.each<[string, MessageEntry[], number, number]>([
    ['an empty list', [], 0, 0],
    ['only local entries', [localEntry(1, 'x', 0)], 0, 0],
    ['confirmed and local entries', [message(4), message(9), localEntry(1, 'x', 0)], 9, 4],
  ])('%s', (_case, entries, newest, oldest) => {
    expect(newestConfirmedId(entries)).toBe(newest);
    expect(oldestConfirmedId(entries)).toBe(oldest);
  });

  it('takes from an answer only the ids the list does not hold, in the answer order', () => {
    const entries = [message(1), message(2), localEntry(1, 'x', 0)];
    expect(ids(newMessages(entries, [message(4), message(2), message(3)]))).toEqual([4, 3]);
  });
});

describe('canUndo', () => {
  const sent = Date.parse('2026-12-01T10:00:00Z');

  it.each<[string, MessageEntry, number, boolean]>([
    ['an own message at 119 s', message(1, 'x', true), sent + 119_000, true],
    ['an own message at 120 s', message(1, 'x', true), sent + 120_000, false],
    ['an own message just sent', message(1, 'x', true), sent, true],
    ['a message of the other person', message(1, 'x', false), sent + 1_000, false],
    ['a local entry', localEntry(1, 'x', sent), sent + 1_000, false],
    ['an own message without a valid time', message(1, 'x', true, 'yesterday'), sent, false],
    ['an own message with an empty time', message(1, 'x', true, ''), sent, false],
  ])('%s', (_case, entry, now, expected) => {
    expect(canUndo(entry, now)).toBe(expected);
  });
});

describe('pollDelay', () => {
  it.each([
    ['just active', 0, 8_000],
    ['active 120 s ago', 120_000, 8_000],
    ['active 120.001 s ago', 120_001, 30_000],
    ['quiet for ten minutes', 600_000, 30_000],
  ])('%s', (_case, since, expected) => {
    expect(pollDelay(1_000_000, 1_000_000 + since)).toBe(expected);
  });
});

describe('hasOtherMessage', () => {
  it.each<[string, MessageEntry[], boolean]>([
    ['no entries', [], false],
    ['only own messages and local entries', [message(1, 'a', true), localEntry(1, 'b', 0)], false],
    ['a message of the other person', [message(1, 'a', true), message(2, 'b', false)], true],
  ])('%s', (_case, entries, expected) => {
    expect(hasOtherMessage(entries)).toBe(expected);
  });
});

describe('arrivedReply', () => {
  it.each<[string, DirectMessage[], number | null]>([
    ['the own message with the text, newer than at the send', [message(4, 'hi', false), message(6, 'hi', true)], 6],
    ['an own message with another text', [message(6, 'hello', true)], null],
    ['the text from the other person', [message(6, 'hi', false)], null],
    ['an own message with the text from before the send', [message(5, 'hi', true), message(3, 'hi', true)], null],
    ['an empty poll', [], null],
  ])('%s', (_case, items, expected) => {
    expect(arrivedReply(items, 'hi', 5)?.id ?? null).toBe(expected);
  });
});

describe('localEntry', () => {
  it('is pending, own, numbered and stamped with the local time', () => {
    expect(localEntry(3, 'text', Date.parse('2026-12-01T10:00:00Z'))).toEqual({
      id: 't3',
      mine: true,
      text: 'text',
      at: '2026-12-01T10:00:00.000Z',
      pending: true,
      failed: null,
    });
  });
});
