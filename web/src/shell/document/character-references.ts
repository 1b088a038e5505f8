// Character references in document text (&amp;, &#233;, &#x1F600;), turned into the characters
// they name, as a Markdown renderer that writes HTML leaves to the browser. Only a name of
// letters and digits is ever looked up, so the text handed to the page's own decoder is "&",
// that name and ";" and holds no markup; the decoder is a textarea, whose content is never
// parsed as elements.

const REFERENCE = /&(?:#([0-9]{1,7})|#[xX]([0-9a-fA-F]{1,6})|([A-Za-z][A-Za-z0-9]{1,31}));/g;
const REPLACEMENT = '\uFFFD';

function fromCodePoint(code: number): string {
  const valid = code > 0 && code <= 0x10ffff && (code < 0xd800 || code > 0xdfff);
  return valid ? String.fromCodePoint(code) : REPLACEMENT;
}

let decoder: HTMLTextAreaElement | null = null;
const named = new Map<string, string | null>();

function namedCharacter(name: string): string | null {
  const known = named.get(name);
  if (known !== undefined) return known;
  decoder ??= document.createElement('textarea');
  const reference = `&${name};`;
  decoder.innerHTML = reference;
  const decoded = decoder.value;
  // A name the page does not know stays as written; so does one of which the page only knows a
  // legacy prefix ("&notit;" reads as "¬it;"), which leaves the rest of the text behind it.
  const whole = decoded !== reference && (!decoded.endsWith(';') || decoded === ';');
  const value = whole ? decoded : null;
  named.set(name, value);
  return value;
}

export function decodeCharacterReferences(text: string): string {
  if (!text.includes('&')) return text;
  return text.replace(REFERENCE, (whole, decimal?: string, hex?: string, name?: string) => {
    if (decimal !== undefined) return fromCodePoint(Number.parseInt(decimal, 10));
    if (hex !== undefined) return fromCodePoint(Number.parseInt(hex, 16));
    return (name !== undefined ? namedCharacter(name) : null) ?? whole;
  });
}
