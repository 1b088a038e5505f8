// Folding, word matching, relevance and the Recommended order of catalogue items, mirroring
// the program's local matching so that the browser preview answers like the program.
import type { Item } from '../ipc/types';
import { turkishSummary } from './summaries';

/** Lower-cases (full Unicode mapping), removes every U+0307 and turns "ı" into "i". */
export function normalizeSearch(text: string): string {
  return text.toLowerCase().replace(/\u0307/g, '').replace(/\u0131/g, 'i');
}

// Unicode White_Space, as the program splits and trims with it. JavaScript's own \s and trim()
// differ from it: they leave out U+0085 NEXT LINE and take in U+FEFF.
const WHITE_SPACE_RUN = /\p{White_Space}+/u;
const EDGE_WHITE_SPACE = /^\p{White_Space}+|\p{White_Space}+$/gu;

/** The pieces between runs of Unicode White_Space, in order, without empty pieces. */
export function splitWords(text: string): string[] {
  return text.split(WHITE_SPACE_RUN).filter((word) => word.length > 0);
}

/** The text without Unicode White_Space at either end. */
export function trimWhiteSpace(text: string): string {
  return text.replace(EDGE_WHITE_SPACE, '');
}

/** The folded search text, trimmed and split at runs of white space, without empty words. */
export function searchWords(search: string): string[] {
  return splitWords(normalizeSearch(trimWhiteSpace(search)));
}

const LETTER_OR_DIGIT = /[\p{Alphabetic}\p{N}]/u;

function codePointBefore(text: string, index: number): string {
  const low = text.charCodeAt(index - 1);
  if (index >= 2 && low >= 0xdc00 && low <= 0xdfff) {
    const high = text.charCodeAt(index - 2);
    if (high >= 0xd800 && high <= 0xdbff) return text.slice(index - 2, index);
  }
  return text.slice(index - 1, index);
}

/**
 * True when some occurrence of `word` in `text` (occurrences tried left to right, not
 * overlapping) starts the text or follows a character that is neither a letter nor a digit.
 */
export function matchesWordStart(text: string, word: string): boolean {
  if (word.length === 0) return true;
  let from = 0;
  for (;;) {
    const at = text.indexOf(word, from);
    if (at < 0) return false;
    if (at === 0 || !LETTER_OR_DIGIT.test(codePointBefore(text, at))) return true;
    from = at + word.length;
  }
}

function pickText(item: Item): string {
  const pick = item.pick;
  if (!pick) return '';
  return [pick.summary?.en ?? '', pick.summary?.tr ?? '', pick.pitch?.tr ?? '', pick.about?.tr?.what ?? ''].join(' ');
}

function wordScore(item: Item, name: string, word: string): number {
  if (name === word) return 100;
  if (name.startsWith(word)) return 70;
  if (matchesWordStart(name, word)) return 50;
  if (matchesWordStart(normalizeSearch(`${item.repo} ${item.author}`), word)) return 30;
  if (item.tags.some((tag) => matchesWordStart(normalizeSearch(tag), word))) return 20;
  const described = `${item.description} ${turkishSummary(item.repo, item.name)}`;
  if (matchesWordStart(normalizeSearch(described), word)) return 8;
  if (item.pick && matchesWordStart(normalizeSearch(pickText(item)), word)) return 8;
  return 0;
}

/** The sum of the words' points; 0 as soon as one word matches nothing. */
export function relevanceScore(item: Item, words: readonly string[]): number {
  const name = normalizeSearch(item.name);
  let total = 0;
  for (const word of words) {
    const points = wordScore(item, name, word);
    if (points === 0) return 0;
    total += points;
  }
  return total;
}

/** True when there are no words, or the item scores above 0. */
export function matchesWords(item: Item, words: readonly string[]): boolean {
  return words.length === 0 || relevanceScore(item, words) > 0;
}

/** "repo:" and the repository, or "author:" and the author when the item has no repository. */
export function publisherKey(item: Item): string {
  return item.repo !== '' ? `repo:${item.repo}` : `author:${item.author}`;
}

/** Every publisher's first item, then every publisher's second item, and so on. */
export function recommendedOrder<T extends Item>(items: readonly T[]): T[] {
  const seen = new Map<string, number>();
  const layers: T[][] = [];
  for (const item of items) {
    const key = publisherKey(item);
    const rank = seen.get(key) ?? 0;
    seen.set(key, rank + 1);
    (layers[rank] ??= []).push(item);
  }
  return layers.flat();
}

/** More stars first (none counts as 0); on a tie a count before none; then by name. */
export function compareByStars(a: Item, b: Item): number {
  const difference = (b.stars ?? 0) - (a.stars ?? 0);
  if (difference !== 0) return difference;
  const hasA = a.stars !== undefined;
  const hasB = b.stars !== undefined;
  if (hasA !== hasB) return hasA ? -1 : 1;
  return a.name < b.name ? -1 : a.name > b.name ? 1 : 0;
}
