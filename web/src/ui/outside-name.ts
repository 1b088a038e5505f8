// Names and short texts that come from outside (tool names, publishers, licences, tags, account
// and file names) as they are shown: characters that would turn the text's order or hide part of
// it appear as U+FFFD, so "<RLO>gnp.exe" cannot pass for "exe.png" and "front<ZWSP>end" cannot
// pass for "frontend". Everything else stays as written.

/** What a hidden or order-changing character is shown as. */
const SHOWN_HIDDEN = '\uFFFD';

// The zero-width non-joiner and joiner shape scripts and emoji sequences, so they stay (the
// joiner stands alone, outside a class, where it joins nothing).
const KEPT = String.raw`[\t\n\r\u200C]|\u200D`;
const VARIATION_SELECTOR = String.raw`[\u180B-\u180D\u180F\uFE00-\uFE0F\u{E0100}-\u{E01EF}]`;
// A flag such as England's: a black flag, tag letters, the cancel tag.
const EMOJI_TAG_SEQUENCE = String.raw`\u{1F3F4}[\u{E0020}-\u{E007E}]+\u{E007F}`;
// A character the eye does not see, or one that turns the order of what follows: the direction
// marks, embeddings, overrides and isolates are all format characters (Cf), as are the
// zero-width space, the word joiner and the byte-order mark; the default-ignorable set adds the
// Hangul fillers and the like, which render as nothing. Controls other than the tab and the
// line ends (which show as spaces), line and paragraph separators and lone surrogates are not
// text at all.
const HIDDEN = String.raw`(?!${KEPT})[\p{Cf}\p{Default_Ignorable_Code_Point}\p{Cc}\p{Zl}\p{Zp}\p{Cs}]`;

// A kept emoji tag sequence, a variation selector that follows a character of its own (one a
// character; a run of them carries hidden data), or a hidden character.
const SHOWN_PATTERN = new RegExp(
  String.raw`(${EMOJI_TAG_SEQUENCE})|((?<!${VARIATION_SELECTOR}|^)${VARIATION_SELECTOR})|${HIDDEN}`,
  'gu',
);

/** `text` with every hidden or order-changing character shown as U+FFFD. */
export function shownOutsideName(text: string): string {
  return text.replace(SHOWN_PATTERN, (_, tagSequence?: string, selector?: string) => tagSequence ?? selector ?? SHOWN_HIDDEN);
}

// A letter with the marks that sit on it, so "é" written as "e" and a combining accent stays whole.
const FIRST_LETTER = /\p{L}\p{M}*/u;

/** The first letter of `text` (a Unicode letter with its combining marks), or null when it has none. */
export function firstLetter(text: string): string | null {
  return FIRST_LETTER.exec(text)?.[0] ?? null;
}
