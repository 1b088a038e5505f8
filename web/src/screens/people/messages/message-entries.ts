// The entries of an open conversation: the site's confirmed messages, ordered by id, followed by
// the local entries of replies on their way ("t1", "t2", …), and the rules read from them: the
// cursors of a poll and of earlier messages, the undo window, the poll's pace, and whether a
// reply whose answer was lost reached the site after all.
import type { DirectMessage } from '../../../ipc/message-types';

export { pollDelay } from '../../../shell/site-kit/message-poll';

/** A reply on its way, or one that failed (`failed` holds the error text, `pending` is false). */
export interface LocalEntry {
  id: `t${number}`;
  mine: true;
  text: string;
  /** The local time of sending, ISO 8601. */
  at: string;
  pending: boolean;
  failed: string | null;
}

export type MessageEntry = DirectMessage | LocalEntry;

/** The undo window of an own message. */
export const UNDO_WINDOW_MS = 120_000;
export const CLOCK_TICK_MS = 15_000;

export function isConfirmed(entry: MessageEntry): entry is DirectMessage {
  return typeof entry.id === 'number';
}

/**
 * `added` merged into `entries`: confirmed entries keep their place and the first of equal ids
 * wins; all confirmed entries are sorted by id, and the local entries follow in their own order.
 */
export function mergeEntries(entries: readonly MessageEntry[], added: readonly DirectMessage[]): MessageEntry[] {
  const confirmed: DirectMessage[] = [];
  const local: LocalEntry[] = [];
  const ids = new Set<number>();
  for (const entry of entries) {
    if (!isConfirmed(entry)) {
      local.push(entry);
    } else if (!ids.has(entry.id)) {
      ids.add(entry.id);
      confirmed.push(entry);
    }
  }
  for (const message of added) {
    if (ids.has(message.id)) continue;
    ids.add(message.id);
    confirmed.push(message);
  }
  confirmed.sort((a, b) => a.id - b.id);
  return [...confirmed, ...local];
}

function confirmedIds(entries: readonly MessageEntry[]): number[] {
  return entries.filter(isConfirmed).map((entry) => entry.id);
}

/** A poll's `after`: the largest confirmed id, 0 when there is none. */
export function newestConfirmedId(entries: readonly MessageEntry[]): number {
  const ids = confirmedIds(entries);
  return ids.length === 0 ? 0 : Math.max(...ids);
}

/** The `before` of earlier messages: the smallest confirmed id, 0 when there is none. */
export function oldestConfirmedId(entries: readonly MessageEntry[]): number {
  const ids = confirmedIds(entries);
  return ids.length === 0 ? 0 : Math.min(...ids);
}

/** The items of a poll's answer that the list does not hold yet, in the answer's order. */
export function newMessages(entries: readonly MessageEntry[], items: readonly DirectMessage[]): DirectMessage[] {
  const ids = new Set(confirmedIds(entries));
  return items.filter((item) => !ids.has(item.id));
}

/** Whether `entry` is the user's own confirmed message, sent (by `at`) less than 120 s before `now`. */
export function canUndo(entry: MessageEntry, now: number): boolean {
  if (!isConfirmed(entry) || !entry.mine) return false;
  const sent = Date.parse(entry.at);
  return Number.isFinite(sent) && now - sent < UNDO_WINDOW_MS;
}

/** Whether the conversation holds a confirmed message of the other person (what a report needs). */
export function hasOtherMessage(entries: readonly MessageEntry[]): boolean {
  return entries.some((entry) => isConfirmed(entry) && !entry.mine);
}

/**
 * The message in a poll's `items` that is the reply of `text` after all: an own message newer
 * than `newestAtSend` (the largest confirmed id when the reply was sent) with the same text. A
 * reply whose answer could not be read may still have been stored by the site; retrying it
 * would send it twice.
 */
export function arrivedReply(items: readonly DirectMessage[], text: string, newestAtSend: number): DirectMessage | null {
  return items.find((item) => item.mine && item.id > newestAtSend && item.text === text) ?? null;
}

/** The next local entry of a reply: pending, stamped with `now`. */
export function localEntry(counter: number, text: string, now: number): LocalEntry {
  return { id: `t${counter}`, mine: true, text, at: new Date(now).toISOString(), pending: true, failed: null };
}
