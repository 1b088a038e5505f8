// The messages of a community chat and the rules read from them: confirmed messages by id,
// ascending, followed by the local entries of messages on their way ("t1", "t2", …); the
// cursors of a poll and of earlier messages, the poll's pace, the author's delete window, the
// slow-mode block, the new-messages divider and the rows of day lines and message groups.
import { formatDayLabel } from '../../../i18n/format';
import type { ChatMessage } from '../../../ipc/community-types';

export { pollDelay } from '../../../shell/site-kit/message-poll';

/** A message being sent, or one that failed (`error` holds its text, `pending` is false). */
export interface LocalChatEntry {
  id: `t${number}`;
  text: string;
  /** The local time of writing, ISO 8601. */
  at: string;
  mine: true;
  sender: null;
  pending: boolean;
  error: string | null;
}

export type ChatEntry = ChatMessage | LocalChatEntry;

export const CHAT_TEXT_LIMIT = 1000;
export const CHAT_COUNT_FROM = 900;
export const OWN_DELETE_MS = 120_000;
export const DELETE_CHECK_MS = 15_000;
export const GROUP_GAP_MS = 5 * 60_000;
export const BOTTOM_TOLERANCE_PX = 80;
export const DIVIDER_MARGIN_PX = 8;
export const SUGGESTION_LIMIT = 6;

export function isConfirmed(entry: ChatEntry): entry is ChatMessage {
  return typeof entry.id === 'number';
}

/**
 * `batch` merged into `entries`: a message of the batch replaces the listed one of the same id;
 * the confirmed messages are sorted by id and the local entries follow in their own order.
 */
export function mergeChat(entries: readonly ChatEntry[], batch: readonly ChatMessage[]): ChatEntry[] {
  const confirmed = new Map<number, ChatMessage>();
  const local: LocalChatEntry[] = [];
  for (const entry of entries) {
    if (isConfirmed(entry)) confirmed.set(entry.id, entry);
    else local.push(entry);
  }
  for (const message of batch) confirmed.set(message.id, message);
  return [...[...confirmed.values()].sort((a, b) => a.id - b.id), ...local];
}

function confirmedIds(entries: readonly ChatEntry[]): number[] {
  return entries.filter(isConfirmed).map((entry) => entry.id);
}

/** A poll's `after` and the mark to send: the largest confirmed id, 0 when there is none. */
export function newestConfirmedId(entries: readonly ChatEntry[]): number {
  return confirmedIds(entries).reduce((most, id) => Math.max(most, id), 0);
}

/** The `before` of earlier messages: the smallest confirmed id, 0 when there is none. */
export function oldestConfirmedId(entries: readonly ChatEntry[]): number {
  const ids = confirmedIds(entries);
  return ids.length === 0 ? 0 : ids.reduce((least, id) => Math.min(least, id));
}

/** The messages of a poll's answer that the list does not hold yet, in the answer's order. */
export function unlistedMessages(entries: readonly ChatEntry[], items: readonly ChatMessage[]): ChatMessage[] {
  const ids = new Set(confirmedIds(entries));
  return items.filter((item) => !ids.has(item.id));
}

const timeOf = (entry: ChatEntry): number => Date.parse(entry.at);

/** Whether the author may still delete `entry`: a confirmed own message less than 2 min old. */
export function mayDeleteOwn(entry: ChatEntry, canWrite: boolean, now: number): boolean {
  if (!canWrite || !isConfirmed(entry) || !entry.mine) return false;
  const written = timeOf(entry);
  return Number.isFinite(written) && now - written < OWN_DELETE_MS;
}

/** The slow seconds of an answer: absent keeps `current`, a negative value is off. */
export function slowSeconds(answer: number | null | undefined, current: number): number {
  if (answer === null || answer === undefined || !Number.isFinite(answer)) return current;
  return Math.max(0, answer);
}

/**
 * When slow mode, by the user's newest own message, blocks sending: its time plus `slow`
 * seconds, when that is still ahead of `now`; 0 otherwise.
 */
export function slowBlockFromHistory(entries: readonly ChatEntry[], slow: number, now: number): number {
  if (slow <= 0) return 0;
  const own = entries.filter((entry) => isConfirmed(entry) && entry.mine);
  const newest = own.at(-1);
  if (newest === undefined) return 0;
  const ends = timeOf(newest) + slow * 1000;
  return Number.isFinite(ends) && ends > now ? ends : 0;
}

/** The countdown as minutes and two-digit seconds, rounded up to the next second: "0:20". */
export function countdownText(remainingMs: number): string {
  const seconds = Math.max(0, Math.ceil(remainingMs / 1000));
  return `${Math.floor(seconds / 60)}:${String(seconds % 60).padStart(2, '0')}`;
}

/**
 * The id of the message the divider stands before: with a mark above 0 and a confirmed message
 * at or below it, the first confirmed message above the mark that is not the user's own.
 */
export function dividerBefore(entries: readonly ChatEntry[], mark: number): number | null {
  if (mark <= 0) return null;
  const confirmed = entries.filter(isConfirmed);
  if (!confirmed.some((entry) => entry.id <= mark)) return null;
  return confirmed.find((entry) => entry.id > mark && !entry.mine)?.id ?? null;
}

/** The user's handle: the sender handle of the first confirmed own message that carries one. */
export function ownHandleOf(entries: readonly ChatEntry[]): string | null {
  for (const entry of entries) {
    const handle = isConfirmed(entry) && entry.mine ? entry.sender?.handle?.trim() : '';
    if (handle) return handle.toLowerCase();
  }
  return null;
}

export type ChatRow =
  | { kind: 'day'; key: string; label: string }
  | { kind: 'divider'; key: 'divider' }
  | { kind: 'message'; key: string; entry: ChatEntry; head: boolean };

function localDay(time: number): string {
  const date = new Date(time);
  return `${date.getFullYear()}-${date.getMonth()}-${date.getDate()}`;
}

const senderKey = (entry: ChatEntry) => entry.sender?.id ?? null;

/**
 * The rows of the list: a day line before the first message of each calendar day, the divider
 * before `divider`, and each message with whether it starts a group (the first; a change of
 * mine, of sender or of day; more than 5 minutes after the previous one).
 */
export function chatRows(entries: readonly ChatEntry[], divider: number | null, now: number = Date.now()): ChatRow[] {
  const rows: ChatRow[] = [];
  let previous: ChatEntry | null = null;
  for (const entry of entries) {
    const time = timeOf(entry);
    const day = Number.isFinite(time) ? localDay(time) : '';
    const previousTime = previous === null ? Number.NaN : timeOf(previous);
    const previousDay = previous === null ? null : Number.isFinite(previousTime) ? localDay(previousTime) : '';
    const newDay = day !== previousDay;
    if (newDay && day !== '') rows.push({ kind: 'day', key: `day-${day}`, label: formatDayLabel(time, now) });
    if (divider !== null && entry.id === divider) rows.push({ kind: 'divider', key: 'divider' });
    const head =
      previous === null ||
      previous.mine !== entry.mine ||
      senderKey(previous) !== senderKey(entry) ||
      newDay ||
      !(time - previousTime <= GROUP_GAP_MS);
    rows.push({ kind: 'message', key: String(entry.id), entry, head });
    previous = entry;
  }
  return rows;
}
