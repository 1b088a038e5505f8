// Outside names as shown: the order-changing and hidden characters become U+FFFD, the joiners,
// one variation selector a character, emoji tag sequences, surrogate pairs and combining marks
// stay; and the first letter of a name, by code point and with its marks.
import { describe, expect, it } from 'vitest';
import { firstLetter, shownOutsideName } from '../../../src/ui';

const R = '\uFFFD';

describe('shownOutsideName', () => {
  it.each<[string, string, string]>([
    ['the empty text', '', ''],
    ['a plain name', 'frontend-design', 'frontend-design'],
    ['a right-to-left override and its pop', '\u202Egnp.exe\u202C Invoice tool', `${R}gnp.exe${R} Invoice tool`],
    ['a licence turned by an override', '\u202EMIT<tpircs>', `${R}MIT<tpircs>`],
    ['the embeddings', '\u202Aa\u202Bb\u202Dc', `${R}a${R}b${R}c`],
    ['the isolates', '\u2066a\u2067b\u2068c\u2069', `${R}a${R}b${R}c${R}`],
    ['the direction marks', '\u200Ea\u200Fb\u061Cc', `${R}a${R}b${R}c`],
    ['a zero-width space', 'frontend\u200B-design', `frontend${R}-design`],
    ['the word joiner, soft hyphen and byte-order mark', 'a\u2060b\u00ADc\uFEFF', `a${R}b${R}c${R}`],
    ['a Hangul filler standing for a name', '\u3164', R],
    ['the invisible operators', 'f\u2061(x)', `f${R}(x)`],
    ['controls and line separators', 'a\u0000b\u0007c\u2028d\u2029e\u007F', `a${R}b${R}c${R}d${R}e${R}`],
    ['a tab and line ends, which show as spaces', 'a\tb\nc\r', 'a\tb\nc\r'],
    ['a tag character outside a flag, as one mark', 'run\u{E0001}\u{E0069}', `run${R}${R}`],
    ['a lone surrogate', 'a\uD800b', `a${R}b`],
    ['a run of variation selectors after one character', 'a\uFE00\uFE01\u{E0100}', `a\uFE00${R}${R}`],
    ['a variation selector with nothing before it', '\uFE0Fa', `${R}a`],
  ])('shows %s', (_, text, shown) => {
    expect(shownOutsideName(text)).toBe(shown);
  });

  it.each<[string, string]>([
    ['the joiners of an emoji sequence', '👩\u200D💻 Coder'],
    ['the non-joiner of Persian', 'می\u200Cخواهم'],
    ['the joiner of Devanagari', 'क्\u200Dष'],
    ['a surrogate pair', '𝒜da 🦊'],
    ['combining marks', 'Cafe\u0301 n\u0303'],
    ['one variation selector a character', '❤\uFE0F ☺\uFE0E 葛\u{E0100}'],
    ['a keycap', '1\uFE0F\u20E3'],
    ['a flag of tag letters', '🏴\u{E0067}\u{E0062}\u{E0065}\u{E006E}\u{E0067}\u{E007F} England'],
    ['right-to-left script, which the isolation orders', 'שלום עולם'],
  ])('keeps %s', (_, text) => {
    expect(shownOutsideName(text)).toBe(text);
  });
});

describe('firstLetter', () => {
  it.each<[string, string, string | null]>([
    ['a plain name', 'Ada', 'A'],
    ['a name after an override', '\u202EAda', 'A'],
    ['a name after spaces, digits and punctuation', '  42 · «ada»', 'a'],
    ['a name after an emoji', '🦊 Fox', 'F'],
    ['a letter beyond the first plane, whole', '𝒜da', '𝒜'],
    ['a letter with its combining accent', 'e\u0301mile', 'e\u0301'],
    ['a right-to-left name', '\u200Fשלום', 'ש'],
    ['a name with no letter', '\u202E 42 \u200B', null],
    ['the empty name', '', null],
  ])('of %s', (_, text, letter) => {
    expect(firstLetter(text)).toBe(letter);
  });
});
