// The inline marks of a pipe-table cell, read left to right: `code` in backticks (a run of
// backticks closed by a run as long),
// [text](address) links, **strong** and __strong__, *emphasis* and _emphasis_ (the contents of
// links and marks read again); a backslash before punctuation keeps that character as it is,
// and everything else is plain text. The result has the shape of the lexer's inline tokens, so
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

/** The index of the "]" that closes the "[" at `open`, or −1. */
function closingBracket(text: string, open: number): number {
  let depth = 0;
  for (let index = open; index < text.length; index += 1) {
    const character = text[index];
    if (character === '\\') index += 1;
    else if (character === '[') depth += 1;
    else if (character === ']' && --depth === 0) return index;
  }
  return -1;
}

/** The end of the delimiter run `marker` that closes one opened at `start`, or −1. */
function closingMarker(text: string, marker: string, start: number): number {
  const contentStart = start + marker.length;
  let at = text.indexOf(marker, contentStart + 1);
  // An underscore mark neither opens nor closes inside a word (snake_case stays text).
  while (at !== -1 && marker[0] === '_' && isWordCharacter(text[at + marker.length])) {
    at = text.indexOf(marker, at + 1);
  }
  return at;
}

export function parseCellInline(text: string): Token[] {
  const tokens: Token[] = [];
  let plain = '';
  const flush = () => {
    if (plain !== '') tokens.push({ type: 'text', raw: plain, text: plain });
    plain = '';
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
      const close = closingBracket(text, index);
      const end = close !== -1 && text[close + 1] === '(' ? text.indexOf(')', close + 2) : -1;
      if (end !== -1) {
        flush();
        const label = text.slice(index + 1, close);
        tokens.push({
          type: 'link',
          raw: text.slice(index, end + 1),
          href: text.slice(close + 2, end).trim(),
          title: null,
          text: label,
          tokens: parseCellInline(label),
        });
        index = end + 1;
        continue;
      }
    }
    if (character === '*' || character === '_') {
      const marker = next === character ? character.repeat(2) : character;
      const opens = character === '*' || !isWordCharacter(text[index - 1]);
      const end = opens ? closingMarker(text, marker, index) : -1;
      if (end !== -1) {
        flush();
        const inner = text.slice(index + marker.length, end);
        tokens.push({
          type: marker.length === 2 ? 'strong' : 'em',
          raw: text.slice(index, end + marker.length),
          text: inner,
          tokens: parseCellInline(inner),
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
