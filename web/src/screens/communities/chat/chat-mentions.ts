// Mentions in chat texts: "@" and 3 to 20 letters, digits or "_", at the start of the text or
// after a character that is none of those nor "@" or "/", ending at a word boundary. While
// typing, the query before the caret and the people to suggest for it.
import { localeTag } from '../../../i18n/language';
import type { CommunityPerson } from '../../../ipc/community-types';
import { SUGGESTION_LIMIT } from './chat-model';

const MENTION = /(?<![\p{L}\p{N}_@/])@([\p{L}\p{N}_]{3,20})(?![\p{L}\p{N}_])/gu;
const TYPED_MENTION = /(?:^|\s)@([\p{L}\p{N}_]{0,20})$/u;

/** A piece of a message text: plain text, or a mention with the handle it names in lower case. */
export type TextPiece = { text: string; handle?: undefined } | { text: string; handle: string };

/** The text cut into plain pieces and mentions, in order; joined they give the text again. */
export function splitMentions(text: string): TextPiece[] {
  const pieces: TextPiece[] = [];
  let from = 0;
  for (const found of text.matchAll(MENTION)) {
    const start = found.index;
    if (start > from) pieces.push({ text: text.slice(from, start) });
    pieces.push({ text: found[0], handle: (found[1] as string).toLowerCase() });
    from = start + found[0].length;
  }
  if (from < text.length) pieces.push({ text: text.slice(from) });
  return pieces;
}

/** Whether `text` mentions `handle` (compared in lower case). */
export function mentionsHandle(text: string, handle: string | null): boolean {
  if (handle === null || handle === '') return false;
  const wanted = handle.toLowerCase();
  return splitMentions(text).some((piece) => piece.handle === wanted);
}

/** The mention being typed before the caret: where its "@" stands and the lower-cased query. */
export interface TypedMention {
  start: number;
  query: string;
}

export function typedMention(beforeCaret: string): TypedMention | null {
  const found = TYPED_MENTION.exec(beforeCaret);
  if (found === null) return null;
  const query = found[1] as string;
  return { start: beforeCaret.length - query.length - 1, query: query.toLowerCase() };
}

type Candidate = Pick<CommunityPerson, 'id' | 'name' | 'handle' | 'staff'>;

/**
 * Up to six people for `query`, from `candidates` in their order (owner, senders, members):
 * those with a handle, not the user's own, once per lower-cased handle, whose handle or one of
 * whose name's words starts with the query.
 */
export function mentionSuggestions<P extends Candidate>(candidates: readonly (P | null | undefined)[], query: string, ownHandle: string | null): P[] {
  const seen = new Set<string>();
  const own = ownHandle?.toLowerCase() ?? null;
  const locale = localeTag();
  const chosen: P[] = [];
  for (const person of candidates) {
    const handle = person?.handle?.trim().toLowerCase() ?? '';
    if (!person || handle === '' || seen.has(handle)) continue;
    seen.add(handle);
    if (handle === own) continue;
    const words = person.name.toLocaleLowerCase(locale).split(/\s+/u);
    if (!handle.startsWith(query) && !words.some((word) => word !== '' && word.startsWith(query))) continue;
    chosen.push(person);
    if (chosen.length === SUGGESTION_LIMIT) break;
  }
  return chosen;
}

/** The text after picking `handle` for the mention typed at `mention`: "@handle " and the caret. */
export function pickMention(text: string, caret: number, mention: TypedMention, handle: string): { text: string; caret: number } {
  const inserted = `@${handle} `;
  return { text: text.slice(0, mention.start) + inserted + text.slice(caret), caret: mention.start + inserted.length };
}
