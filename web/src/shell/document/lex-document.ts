// The lexer of document text: CommonMark without the GFM extensions (no tables, no bare
// address links), so the pipe-table pass alone decides what is a table.
//
// A document from outside may nest as deep as its size allows (twenty thousand ">" in a row),
// and the lexer reads each level by calling itself. Blocks and inline marks therefore nest at
// most MAX_NESTING levels: the source of a deeper level is shown as plain text. An emphasis
// mark looks for its closing mark only within EMPHASIS_REACH characters, so a text of many
// marks that never close is not read once per mark; a link is looked for within LINK_REACH
// characters.
import { Lexer, type Token, type Tokens, Tokenizer, getDefaults } from 'marked';

export const MAX_NESTING = 32;
export const EMPHASIS_REACH = 2_000;
export const EMPHASIS_BUDGET = 200_000;
export const LINK_REACH = 2_000;

function plainParagraph(source: string): Tokens.Paragraph {
  const text = source.replace(/\n+$/, '');
  return { type: 'paragraph', raw: source, text, tokens: [{ type: 'text', raw: text, text }] };
}

/** The last index of a "*" or "_" that could close an emphasis (one not after white space). */
function lastClosers(masked: string): Record<string, number> {
  const last: Record<string, number> = { '*': -1, _: -1 };
  for (let at = masked.length - 1; at > 0 && (last['*'] === -1 || last._ === -1); at -= 1) {
    const mark = masked[at] as string;
    if ((mark === '*' || mark === '_') && last[mark] === -1 && !/\s/.test(masked[at - 1] as string)) last[mark] = at;
  }
  return last;
}

/**
 * A tokenizer whose emphasis marks look for their closing mark only so far: within
 * EMPHASIS_REACH characters, not at all when no mark that could close one follows, and not
 * once the document's searches that found nothing have read EMPHASIS_BUDGET characters.
 */
function documentTokenizer(): Tokenizer {
  const tokenizer = new Tokenizer();
  const emStrong = tokenizer.emStrong.bind(tokenizer);
  let budget = EMPHASIS_BUDGET;
  let closersOf = '';
  let closers: Record<string, number> = {};
  tokenizer.emStrong = (source, masked, previous) => {
    if (budget <= 0) return undefined;
    if (masked !== closersOf) {
      closersOf = masked;
      closers = lastClosers(masked);
    }
    // The masked text is the whole run's; its tail lines up with the source.
    const offset = masked.length - source.length;
    if ((closers[source[0] as string] ?? -1) <= offset) return undefined;
    const reach = Math.min(source.length, EMPHASIS_REACH);
    const token = emStrong(source.slice(0, reach), masked.slice(offset, offset + reach), previous);
    if (token === undefined) budget -= reach;
    return token;
  };
  const link = tokenizer.link.bind(tokenizer);
  tokenizer.link = (source) => link(source.length <= LINK_REACH ? source : source.slice(0, LINK_REACH));
  return tokenizer;
}

// A link's title must stand apart from its address by white space, as CommonMark has it: with
// the title allowed right after the address, every place the address could end tries a title
// to the end of the text, and a text of "[a](" written over and over takes minutes.
const TITLE_AFTER_ADDRESS = '(?:(?:[ \\t]*(?:\\n[ \\t]*)?)(';
const TITLE_APART = '(?:(?:[ \\t]+(?:\\n[ \\t]*)?|[ \\t]*\\n[ \\t]*)(';

function withTitleApart(link: RegExp): RegExp {
  return new RegExp(link.source.replace(TITLE_AFTER_ADDRESS, TITLE_APART), link.flags);
}

export function lexDocument(body: string): Token[] {
  // The lexer keeps its options object and writes its tokenizer into it: one per document.
  const tokenizer = documentTokenizer();
  const lexer = new Lexer({ ...getDefaults(), gfm: false, tokenizer });
  const rules = tokenizer.rules;
  tokenizer.rules = { ...rules, inline: { ...rules.inline, link: withTitleApart(rules.inline.link) } };
  const blockTokens = lexer.blockTokens.bind(lexer) as (source: string, tokens?: Token[], clipped?: boolean) => Token[];
  const inlineTokens = lexer.inlineTokens.bind(lexer) as (source: string, tokens?: Token[]) => Token[];
  let blockDepth = -1;
  let inlineDepth = -1;
  lexer.blockTokens = ((source: string, tokens: Token[] = [], clipped = false) => {
    if (blockDepth + 1 >= MAX_NESTING) {
      tokens.push(plainParagraph(source));
      return tokens;
    }
    blockDepth += 1;
    try {
      return blockTokens(source, tokens, clipped);
    } finally {
      blockDepth -= 1;
    }
  }) as typeof lexer.blockTokens;
  lexer.inlineTokens = ((source: string, tokens: Token[] = []) => {
    if (inlineDepth + 1 >= MAX_NESTING) {
      tokens.push({ type: 'text', raw: source, text: source });
      return tokens;
    }
    inlineDepth += 1;
    try {
      return inlineTokens(source, tokens);
    } finally {
      inlineDepth -= 1;
    }
  }) as typeof lexer.inlineTokens;
  return lexer.lex(body);
}
