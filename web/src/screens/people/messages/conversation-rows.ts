// The rules of the box list: the rows change in place as the open conversation reports what
// happened in it, further pages add only rows not listed yet, the tab counts, the cursor that
// asks for a further page, and the row that takes the place of a draft for a known person.
import type { Conversation, Inbox, LastMessage } from '../../../ipc/message-types';

/** The longest preview a reported activity leaves in its row, in characters. */
export const PREVIEW_LIMIT = 120;

/** The longest cursor the inbox command takes as `before`. */
const CURSOR_LIMIT = 16;

export type MessageBox = 'inbox' | 'requests';

/** `text` cut to 120 characters and "…" when it is longer; whole characters, never half pairs. */
export function previewText(text: string): string {
  const characters = Array.from(text);
  return characters.length > PREVIEW_LIMIT ? `${characters.slice(0, PREVIEW_LIMIT).join('')}…` : text;
}

/** The row of `id` moved to the top with `last` as its newest message; an unlisted id changes nothing. */
export function withActivity(inbox: Inbox, id: number, last: LastMessage): Inbox {
  const row = inbox.items.find((item) => item.id === id);
  if (row === undefined) return inbox;
  const moved: Conversation = { ...row, last: { text: previewText(last.text), at: last.at, mine: last.mine } };
  return { ...inbox, items: [moved, ...inbox.items.filter((item) => item.id !== id)] };
}

/** The row of `id` read: its count 0 and the box's count one lower, not below 0. */
export function withRead(inbox: Inbox, id: number): Inbox {
  const row = inbox.items.find((item) => item.id === id);
  if (row === undefined || row.unread <= 0) return inbox;
  return {
    ...inbox,
    items: inbox.items.map((item) => (item.id === id ? { ...item, unread: 0 } : item)),
    unread: Math.max(0, inbox.unread - 1),
  };
}

/** The list without the row of `id`; an unread row takes one off the box's count, not below 0. */
export function withoutConversation(inbox: Inbox, id: number): Inbox {
  const row = inbox.items.find((item) => item.id === id);
  if (row === undefined) return inbox;
  return {
    ...inbox,
    items: inbox.items.filter((item) => item.id !== id),
    unread: row.unread > 0 ? Math.max(0, inbox.unread - 1) : inbox.unread,
  };
}

/** A further page appended: rows already listed are left out; the counts and cursor are the page's. */
export function withPage(inbox: Inbox, page: Inbox): Inbox {
  const listed = new Set(inbox.items.map((item) => item.id));
  const added = page.items.filter((item) => {
    if (listed.has(item.id)) return false;
    listed.add(item.id);
    return true;
  });
  return { items: [...inbox.items, ...added], next: page.next, unread: page.unread, requests: page.requests };
}

/** The inbox tab's count: the unread loaded rows while the inbox is shown, else none. */
export function inboxTabCount(box: MessageBox, inbox: Inbox | null): number | null {
  if (box !== 'inbox' || inbox === null) return null;
  const unread = inbox.items.filter((item) => item.unread > 0).length;
  return unread > 0 ? unread : null;
}

/** The requests tab's count: the loaded box's `requests` whenever it is not 0. */
export function requestsTabCount(inbox: Inbox | null): number | null {
  return inbox === null || inbox.requests === 0 ? null : inbox.requests;
}

function trimWhiteSpace(text: string): string {
  return text.replace(/^[ \t\n\r\f\v]+|[ \t\n\r\f\v]+$/g, '');
}

/**
 * The cursor that asks for the page after this one, or null when this page is the last: the
 * inbox command takes only 1 to 16 digits as `before` (and reads a blank one as the first page),
 * so a cursor of any other form ends the list here rather than failing every further ask.
 */
export function furtherCursor(next: string | null): string | null {
  if (next === null) return null;
  const cursor = trimWhiteSpace(next);
  return cursor.length >= 1 && cursor.length <= CURSOR_LIMIT && /^[0-9]+$/.test(cursor) ? cursor : null;
}

/**
 * The conversation that takes the place of a draft for `userKey`: the first row whose person
 * has that id, or whose handle is the key in lower case.
 */
export function draftConversation(items: readonly Conversation[], userKey: string): Conversation | null {
  const handle = userKey.toLowerCase();
  return items.find((item) => item.with.id === userKey || item.with.handle === handle) ?? null;
}
