// Whether a text holds a link, for the first message to someone the user is not connected
// with: a web address scheme, "www.", or a whole word with a dot and a common ending.
const ENDINGS = ['com', 'net', 'org', 'io', 'co', 'me', 'ly', 'gg', 'app', 'dev', 'xyz', 'link', 'info', 'biz', 'ru', 'tr', 'to', 'sh'];

// A word is made of letters, digits, "_" and "-"; the lookarounds keep the word and its ending
// whole, so "a.comb" or "x.com2" hold no link but "x.com.tr" and "site.dev/path" do.
const WORD = "[\\p{L}\\p{N}_-]";
const LINK = new RegExp(
  `https?://|www\\.|(?<!${WORD})${WORD}+\\.(?:${ENDINGS.join('|')})(?!${WORD})`,
  'iu',
);

export function containsLink(text: string): boolean {
  return LINK.test(text);
}
