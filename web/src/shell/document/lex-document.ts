// The lexer of document text: CommonMark without the GFM extensions (no tables, no bare
// address links), so the pipe-table pass alone decides what is a table.
import { Lexer, type Token, getDefaults } from 'marked';

export function lexDocument(body: string): Token[] {
  // The lexer keeps its options object and writes its tokenizer into it: one per document.
  return new Lexer({ ...getDefaults(), gfm: false }).lex(body);
}
