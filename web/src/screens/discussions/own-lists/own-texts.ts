// The words of the own-list rows: a comment's excerpt, the skill name read from an id, the kind
// labels, where a comment stands, and a row's date.
import { formatShortDay } from '../../../i18n/format';
import { pickText } from '../../../i18n/text';
import { readTime, type OwnComment, type OwnTopic } from './own-records';

export const COMMENT_EXCERPT_MAX = 120;
/** A cut goes back to the last space only when that space lies beyond this share of the limit. */
const SPACE_SHARE = 0.6;
const TRAILING = /[\s,.;:!?-]+$/u;

/** Every run of white space as one space, both ends trimmed. */
export function foldSpace(text: string): string {
  return text.replace(/\s+/gu, ' ').trim();
}

/** The folded text, or at most `max` UTF-16 units of it cut at a late space, with "…". */
export function excerptOf(text: string, max: number = COMMENT_EXCERPT_MAX): string {
  const line = foldSpace(text);
  if (line.length <= max) return line;
  let cut = line.slice(0, max);
  const space = cut.lastIndexOf(' ');
  if (space > max * SPACE_SHARE) cut = cut.slice(0, space);
  return `${cut.replace(TRAILING, '')}…`;
}

const lastPart = (text: string, separator: string): string | undefined =>
  text
    .split(separator)
    .filter((part) => part !== '')
    .at(-1);

/** "skill:acme/tools:tools/pdf/SKILL.md" → "pdf"; the id itself when no name is left. */
export function skillNameOf(id: string): string {
  const path = lastPart(id, ':') ?? id;
  const folder = path.replace(/\/?skill\.md$/iu, '');
  return lastPart(folder, '/') ?? id;
}

const KIND_LABELS: Readonly<Record<string, readonly [string, string]>> = {
  Yorum: ['Comment', 'Yorum'],
  Soru: ['Question', 'Soru'],
  Paylaşım: ['Share', 'Paylaşım'],
  Yanıt: ['Reply', 'Yanıt'],
};

/** The label of a comment's kind word; a word the interface does not know as it is. */
export function commentKindLabel(kind: string): string {
  const pair = Object.hasOwn(KIND_LABELS, kind) ? KIND_LABELS[kind] : undefined;
  return pair ? pickText(pair[0], pair[1]) : kind;
}

/** Where a comment stands: "in {topic}" or "on {skill or product}", in the interface language. */
export function placePhrase(comment: OwnComment, topics: ReadonlyMap<string, OwnTopic>): string {
  const { kind, id } = comment.place;
  if (kind === 'topic') {
    const label = topics.get(id)?.title ?? pickText('A community topic', 'Bir topluluk konusu');
    return pickText(`in ${label}`, `${label} konusunda`);
  }
  const label = kind === 'product' ? (comment.product ?? pickText('A paid skill', 'Ücretli bir skill')) : skillNameOf(id);
  return pickText(`on ${label}`, `${label} altında`);
}

/** A row's date: the day and short month (the year when not this year), "—" when unreadable. */
export function rowDate(at: unknown, now: number = Date.now()): { text: string; iso: string | null } {
  const time = readTime(at);
  if (time === null) return { text: '—', iso: null };
  return { text: formatShortDay(time, now), iso: new Date(time).toISOString() };
}
