// The small texts of the discussion screens: a body's excerpt, the time of a row, the counts,
// the reply-kind words, the id of a reply sent in this visit and the mentions in a site text.
import { countLabel, pickText } from '../../i18n/text';

export const EXCERPT_MAX = 120;
/** A cut goes back to the last space only when that keeps at least this share of the limit. */
const EXCERPT_SPACE_SHARE = 0.6;
const TRAILING = /[\s.,;:!?…\-–—]+$/u;

/** The body on one line, at most `EXCERPT_MAX` characters with the ellipsis. */
export function excerpt(body: string): string {
  const line = body.replace(/\s+/gu, ' ').trim();
  if (line.length <= EXCERPT_MAX) return line;
  let cut = line.slice(0, EXCERPT_MAX - 1);
  const space = cut.lastIndexOf(' ');
  if (space >= EXCERPT_MAX * EXCERPT_SPACE_SHARE) cut = cut.slice(0, space);
  return `${cut.replace(TRAILING, '')}…`;
}

/** Numbers below this are seconds since 1970; from it on, milliseconds. */
const MILLISECONDS_FROM = 1e12;
const NUMBER_TEXT = /^\s*-?\d+(\.\d+)?\s*$/u;

/** A row's time in milliseconds: a number (or a number's text) of seconds or milliseconds, or an ISO text; null when it is none. */
export function timeOf(at: unknown): number | null {
  const number = typeof at === 'number' ? at : typeof at === 'string' && NUMBER_TEXT.test(at) ? Number(at) : null;
  if (number !== null) {
    if (!Number.isFinite(number)) return null;
    return Math.abs(number) < MILLISECONDS_FROM ? number * 1000 : number;
  }
  if (typeof at !== 'string' || at.trim() === '') return null;
  const parsed = Date.parse(at);
  return Number.isFinite(parsed) ? parsed : null;
}

export function replyCountText(count: number): string {
  return countLabel(count, ['reply', 'replies'], 'yanıt');
}

export function voteCountText(count: number): string {
  return countLabel(count, ['vote', 'votes'], 'oy');
}

const REPLY_KIND = /(?<![\p{L}\p{N}_])(yanıt|yanit|reply)(?![\p{L}\p{N}_])/iu;

/** Whether a comment's kind names a reply ("Yanıt", "reply", in any case, as a whole word). */
export function isReplyKind(kind: string | null | undefined): boolean {
  return typeof kind === 'string' && REPLY_KIND.test(kind);
}

/** "local-{ms}-{five base-36 characters}": the id of a reply until the site gives its own. */
export function localReplyId(now: number = Date.now(), random: () => number = Math.random): string {
  let tail = '';
  for (let i = 0; i < 5; i += 1) tail += Math.floor(random() * 36).toString(36);
  return `local-${now}-${tail}`;
}

export function memberName(name: string | null | undefined): string {
  const shown = name?.trim() ?? '';
  return shown !== '' ? shown : pickText('Community member', 'Topluluk üyesi');
}

export type TextPiece = { kind: 'text'; text: string } | { kind: 'mention'; handle: string };

const MENTION = /(?<![\p{L}\p{N}_@])@([A-Za-z0-9][A-Za-z0-9_-]{1,31})(?![A-Za-z0-9_-])/gu;

/** A site text split into plain runs and "@handle" mentions, in order; the texts as they are. */
export function splitMentions(text: string): TextPiece[] {
  const pieces: TextPiece[] = [];
  let from = 0;
  for (const match of text.matchAll(MENTION)) {
    const at = match.index;
    if (at > from) pieces.push({ kind: 'text', text: text.slice(from, at) });
    pieces.push({ kind: 'mention', handle: match[1] as string });
    from = at + match[0].length;
  }
  if (from < text.length) pieces.push({ kind: 'text', text: text.slice(from) });
  return pieces;
}
