// The inline marks of a pipe-table cell, read left to right: `code` in backticks (a run of
// backticks closed by a run as long),
// [text](address) links, **strong** and __strong__, *emphasis* and _emphasis_ (the contents of
// links and marks read again); a backslash before punctuation keeps that character as it is,
// and everything else is plain text. Marks nest at most CELL_NESTING deep, and each search for
// a closing bracket, parenthesis or mark reads the text once, however many marks never close. The result has the shape of the lexer's inline tokens, so
// cells render like the rest of the document.
import type { Token } from 'marked';

const ASCII_PUNCTUATION = /[!-/:-@[-`{-~]/;
const WORD_CHARACTER = /[\p{L}\p{N}]/u;

/** The length of the run of backticks that starts at `start`. */
export function backtickRun(text: string, start: number): number {
  let end = start;
  while (text[end] === '`') end += 1;
  return end - start;
}

/** Where the code span opened by a run of `length` backticks at `start` ends, or −1. */
export function codeSpanEnd(text: string, start: number, length: number): number {
  let at = start + length;
  while (at < text.length) {
    const found = text.indexOf('`', at);
    if (found === -1) return -1;
    const run = backtickRun(text, found);
    if (run === length) return found + run;
    at = found + run;
  }
  return -1;
}

/** A code span's text: one blank on each side is dropped when both are there. */
function codeText(inner: string): string {
  return inner.length > 2 && inner.startsWith(' ') && inner.endsWith(' ') && inner.trim() !== '' ? inner.slice(1, -1) : inner;
}

function isWordCharacter(character: string | undefined): boolean {
  return character !== undefined && WORD_CHARACTER.test(character);
}

/** For each "[" of the text, the index of the "]" that closes it (−1: none), in one pass. */
function closingBrackets(text: string): Int32Array {
  const closing = new Int32Array(text.length).fill(-1);
  const open: number[] = [];
  for (let index = 0; index < text.length; index += 1) {
    const character = text[index];
    if (character === '\\') index += 1;
    else if (character === '[') open.push(index);
    else if (character === ']' && open.length > 0) closing[open.pop() as number] = index;
  }
  return closing;
}

/**
 * Looks for a text from a place on, for a reader that only moves forward: the answer of the
 * last search serves every later one that starts at or before it, so a text of many openings
 * and no closing is searched once.
 */
class ForwardSearch {
  private from = -1;
  private found = -1;

  constructor(
    private readonly next: (from: number) => number,
    private readonly accepts: (at: number) => boolean = () => true,
  ) {}

  search(from: number): number {
    if (this.from !== -1 && from >= this.from && (this.found === -1 || from <= this.found)) return this.found;
    let at = this.next(from);
    while (at !== -1 && !this.accepts(at)) at = this.next(at + 1);
    this.from = from;
    this.found = at;
    return at;
  }
}

/** Cell marks nest at most this deep; the text of a deeper mark stays as it is written. */
export const CELL_NESTING = 32;

export function parseCellInline(text: string, depth = 0): Token[] {
  if (depth >= CELL_NESTING) return text === '' ? [] : [{ type: 'text', raw: text, text }];
  const tokens: Token[] = [];
  let plain = '';
  const flush = () => {
    if (plain !== '') tokens.push({ type: 'text', raw: plain, text: plain });
    plain = '';
  };
  const brackets = closingBrackets(text);
  const parenthesis = new ForwardSearch((from) => text.indexOf(')', from));
  // The mark that closes one opened before: an underscore mark neither opens nor closes inside
  // a word (snake_case stays text).
  const closers = new Map<string, ForwardSearch>();
  const closerOf = (marker: string) => {
    let search = closers.get(marker);
    if (search === undefined) {
      search = new ForwardSearch(
        (from) => text.indexOf(marker, from),
        (at) => marker[0] !== '_' || !isWordCharacter(text[at + marker.length]),
      );
      closers.set(marker, search);
    }
    return search;
  };
  let index = 0;
  while (index < text.length) {
    const character = text[index] ?? '';
    const next = text[index + 1];
    if (character === '\\' && next !== undefined && ASCII_PUNCTUATION.test(next)) {
      flush();
      tokens.push({ type: 'escape', raw: `\\${next}`, text: next });
      index += 2;
      continue;
    }
    if (character === '`') {
      const run = backtickRun(text, index);
      const end = codeSpanEnd(text, index, run);
      if (end !== -1) {
        flush();
        tokens.push({ type: 'codespan', raw: text.slice(index, end), text: codeText(text.slice(index + run, end - run)) });
      } else {
        plain += text.slice(index, index + run);
      }
      index = end !== -1 ? end : index + run;
      continue;
    }
    if (character === '[') {
      const close = brackets[index] as number;
      const end = close !== -1 && text[close + 1] === '(' ? parenthesis.search(close + 2) : -1;
      if (end !== -1) {
        flush();
        const label = text.slice(index + 1, close);
        tokens.push({
          type: 'link',
          raw: text.slice(index, end + 1),
          href: text.slice(close + 2, end).trim(),
          title: null,
          text: label,
          tokens: parseCellInline(label, depth + 1),
        });
        index = end + 1;
        continue;
      }
    }
    if (character === '*' || character === '_') {
      const marker = next === character ? character.repeat(2) : character;
      const opens = character === '*' || !isWordCharacter(text[index - 1]);
      const end = opens ? closerOf(marker).search(index + marker.length + 1) : -1;
      if (end !== -1) {
        flush();
        const inner = text.slice(index + marker.length, end);
        tokens.push({
          type: marker.length === 2 ? 'strong' : 'em',
          raw: text.slice(index, end + marker.length),
          text: inner,
          tokens: parseCellInline(inner, depth + 1),
        });
        index = end + marker.length;
        continue;
      }
    }
    plain += character;
    index += 1;
  }
  flush();
  return tokens;
}
