// The box list's rules: row updates reported by the open conversation, further pages, the tab
// counts, the cursor that may ask for a further page, and the row that replaces a draft.
import { describe, expect, it } from 'vitest';
import type { Conversation, Inbox } from '../../../../../src/ipc/message-types';
import {
  draftConversation,
  furtherCursor,
  inboxTabCount,
  previewText,
  requestsTabCount,
  withActivity,
  withoutConversation,
  withPage,
  withRead,
} from '../../../../../src/screens/people/messages/conversation-rows';

function row(id: number, unread = 0, person: Partial<Conversation['with']> = {}): Conversation {
  return {
    id,
    with: { id: `u${id}`, name: `Person ${id}`, handle: null, mate: null, staff: false, ...person },
    unread,
    last: { text: `hello ${id}`, at: '2026-12-01T10:00:00Z', mine: false },
  };
}

function box(items: Conversation[], unread = 0, requests = 0, next: string | null = null): Inbox {
  return { items, next, unread, requests };
}

const ids = (inbox: Inbox) => inbox.items.map((item) => item.id);

describe('previewText', () => {
  it.each([
    ['a short text', 'hi', 'hi'],
    ['exactly 120 characters', 'a'.repeat(120), 'a'.repeat(120)],
    ['121 characters', 'a'.repeat(121), `${'a'.repeat(120)}…`],
    ['characters outside the basic plane, counted whole', '😀'.repeat(121), `${'😀'.repeat(120)}…`],
  ])('%s', (_case, text, expected) => {
    expect(previewText(text)).toBe(expected);
  });
});

describe('withActivity', () => {
  it('moves the row to the top with the new last message and keeps the others in order', () => {
    const inbox = box([row(1), row(2), row(3)]);
    const after = withActivity(inbox, 3, { text: 'b'.repeat(121), at: '2026-12-02T08:00:00Z', mine: true });
    expect(ids(after)).toEqual([3, 1, 2]);
    expect(after.items[0]?.last).toEqual({ text: `${'b'.repeat(120)}…`, at: '2026-12-02T08:00:00Z', mine: true });
    expect(after.items[0]?.with).toEqual(inbox.items[2]?.with);
  });

  it('fills the last message of a row whose message was taken back', () => {
    const taken = { ...row(2), last: null };
    const after = withActivity(box([row(1), taken]), 2, { text: 'again', at: 'x', mine: false });
    expect(after.items[0]?.last?.text).toBe('again');
  });

  it('changes nothing for a conversation that is not listed', () => {
    const inbox = box([row(1), row(2)]);
    expect(withActivity(inbox, 9, { text: 'x', at: 'y', mine: false })).toBe(inbox);
  });
});

describe('withRead and withoutConversation', () => {
  it.each<[string, (inbox: Inbox) => Inbox, number[], number[], number]>([
    ['reading an unread row', (inbox) => withRead(inbox, 2), [1, 2, 3], [0, 0, 4], 2],
    ['reading a read row', (inbox) => withRead(inbox, 1), [1, 2, 3], [0, 5, 4], 3],
    ['reading an unlisted row', (inbox) => withRead(inbox, 7), [1, 2, 3], [0, 5, 4], 3],
    ['removing an unread row', (inbox) => withoutConversation(inbox, 3), [1, 2], [0, 5], 2],
    ['removing a read row', (inbox) => withoutConversation(inbox, 1), [2, 3], [5, 4], 3],
    ['removing an unlisted row', (inbox) => withoutConversation(inbox, 7), [1, 2, 3], [0, 5, 4], 3],
  ])('%s', (_case, change, rows, unread, total) => {
    const after = change(box([row(1), row(2, 5), row(3, 4)], 3, 1));
    expect(ids(after)).toEqual(rows);
    expect(after.items.map((item) => item.unread)).toEqual(unread);
    expect(after.unread).toBe(total);
    expect(after.requests).toBe(1);
  });

  it.each<[string, (inbox: Inbox) => Inbox]>([
    ['read', (inbox) => withRead(inbox, 1)],
    ['removed', (inbox) => withoutConversation(inbox, 1)],
  ])('keeps the box count at 0 when an unread row is %s', (_case, change) => {
    expect(change(box([row(1, 2)], 0)).unread).toBe(0);
  });
});

describe('withPage', () => {
  it('appends the rows not listed yet and takes the page counts and cursor', () => {
    const after = withPage(box([row(1), row(2)], 4, 1, '20'), box([row(2, 9), row(3), row(3), row(4)], 6, 2, '10'));
    expect(ids(after)).toEqual([1, 2, 3, 4]);
    expect(after.items[1]?.unread).toBe(0);
    expect(after).toMatchObject({ next: '10', unread: 6, requests: 2 });
  });
});

describe('tab counts', () => {
  it.each<[string, 'inbox' | 'requests', Inbox | null, number | null, number | null]>([
    ['no list yet', 'inbox', null, null, null],
    ['an inbox with two unread rows', 'inbox', box([row(1, 3), row(2), row(3, 1)], 9, 2), 2, 2],
    ['an inbox whose box count says unread but no row is', 'inbox', box([row(1)], 4, 0), null, null],
    ['nothing unread and no requests', 'inbox', box([row(1)], 0, 0), null, null],
    ['the requests box with unread rows', 'requests', box([row(1, 1)], 1, 3), null, 3],
  ])('%s', (_case, shown, inbox, inboxCount, requestsCount) => {
    expect(inboxTabCount(shown, inbox)).toBe(inboxCount);
    expect(requestsTabCount(inbox)).toBe(requestsCount);
  });
});

describe('furtherCursor', () => {
  it.each<[string, string | null, string | null]>([
    ['the last page', null, null],
    ['a digit cursor', '120', '120'],
    ['one digit', '7', '7'],
    ['sixteen digits', '1234567890123456', '1234567890123456'],
    ['a cursor with white space around it', ' 42\n', '42'],
    ['seventeen digits', '12345678901234567', null],
    ['an empty cursor, which would ask for the first page again', '', null],
    ['a blank cursor', '  ', null],
    ['a token cursor', 'abc123', null],
    ['a negative number', '-5', null],
    ['a decimal', '1.5', null],
    ['digits of another script', '١٢٣', null],
  ])('%s', (_case, next, expected) => {
    expect(furtherCursor(next)).toBe(expected);
  });
});

describe('draftConversation', () => {
  const rows = [row(1, 0, { id: 'abc', handle: 'ann' }), row(2, 0, { id: 'Ann', handle: 'bob' }), row(3, 0, { id: 'x', handle: 'ann' })];

  it.each<[string, string, number | null]>([
    ['the first row that matches by either rule', 'Ann', 1],
    ['the id, compared unchanged', 'abc', 1],
    ['the handle, after lower-casing the key', 'ANN', 1],
    ['the id of a later row', 'x', 3],
    ['an id that differs in case', 'ABC', null],
    ['a person with no conversation', 'carol', null],
  ])('finds the row by %s', (_case, key, expected) => {
    expect(draftConversation(rows, key)?.id ?? null).toBe(expected);
  });

  it('compares the key with the handle only lower-cased', () => {
    expect(draftConversation([row(4, 0, { id: 'q', handle: 'Dora' })], 'Dora')).toBeNull();
  });
});
