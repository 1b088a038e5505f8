// Pipe tables on top of CommonMark, which has none: every paragraph whose source holds a "|"
// and a "-" is read as a table (a header row, an alignment row and body rows), and when it is
// one the paragraph is replaced by the table, followed by a paragraph of any lines after the
// last body row. The pass walks the lexer's tokens and looks inside every block that holds
// others (block quotes, lists and their items).
import type { Token, Tokens } from 'marked';
import { backtickRun, codeSpanEnd, parseCellInline } from './cell-inline';

export type CellAlign = 'left' | 'center' | 'right' | null;

const ALIGNMENT_ROW = /^\|?[ \t]*:?-+:?[ \t]*(?:\|[ \t]*:?-+:?[ \t]*)*\|?$/;

/**
 * The cells of a row: without one leading "|" and one trailing "|" (unless written "\|"), split
 * at every "|" outside a backtick span; "\|" is a literal "|"; each cell trimmed.
 */
export function splitRow(line: string): string[] {
  let row = line.trim();
  if (row.startsWith('|')) row = row.slice(1);
  if (row.endsWith('|') && !row.endsWith('\\|')) row = row.slice(0, -1);
  const cells: string[] = [];
  let cell = '';
  let index = 0;
  while (index < row.length) {
    if (row.startsWith('\\|', index)) {
      cell += '|';
      index += 2;
      continue;
    }
    const character = row[index];
    if (character === '`') {
      const run = backtickRun(row, index);
      const end = codeSpanEnd(row, index, run);
      const span = row.slice(index, end === -1 ? index + run : end);
      cell += span.replaceAll('\\|', '|');
      index += span.length;
      continue;
    }
    if (character === '|') {
      cells.push(cell.trim());
      cell = '';
    } else {
      cell += character;
    }
    index += 1;
  }
  cells.push(cell.trim());
  return cells;
}

function alignmentOf(cell: string): CellAlign {
  const starts = cell.startsWith(':');
  const ends = cell.endsWith(':');
  if (starts && ends) return 'center';
  if (ends) return 'right';
  if (starts) return 'left';
  return null;
}

function tableCell(text: string, align: CellAlign, header: boolean): Tokens.TableCell {
  return { text, tokens: parseCellInline(text), header, align };
}

/** The table a paragraph's source makes, and the paragraph of the lines after it, if any. */
export function readPipeTable(source: string): Token[] | undefined {
  if (!source.includes('|') || !source.includes('-')) return undefined;
  const lines = source.replace(/\n+$/, '').split('\n').map((line) => line.trim());
  const [head, delimiter] = lines;
  if (head === undefined || delimiter === undefined || !head.includes('|')) return undefined;
  if (!delimiter.includes('|') || !delimiter.includes('-') || !ALIGNMENT_ROW.test(delimiter)) return undefined;
  const align = splitRow(delimiter).map(alignmentOf);
  const headers = splitRow(head);
  if (headers.length !== align.length) return undefined;

  let end = 2;
  while (end < lines.length && lines[end] !== '' && (lines[end] ?? '').includes('|')) end += 1;
  const rows = lines.slice(2, end).map((line) => {
    const cells = splitRow(line);
    return align.map((cellAlign, column) => tableCell(cells[column] ?? '', cellAlign, false));
  });
  const table: Tokens.Table = {
    type: 'table',
    raw: lines.slice(0, end).join('\n'),
    align,
    header: headers.map((text, column) => tableCell(text, align[column] ?? null, true)),
    rows,
  };

  const after = lines.slice(end).filter((line) => line !== '').join(' ');
  if (after === '') return [table];
  const paragraph: Tokens.Paragraph = { type: 'paragraph', raw: after, text: after, tokens: parseCellInline(after) };
  return [table, paragraph];
}

function inBlocks(tokens: Token[]): Token[] {
  return tokens.flatMap((token) => inBlock(token));
}

function inBlock(token: Token): Token[] {
  switch (token.type) {
    case 'paragraph':
      return readPipeTable(token.raw) ?? [token];
    case 'text':
      // A list item's paragraphs come from the lexer as block text tokens, whose text is their
      // source lines (their raw text may hold doubled line breaks).
      return readPipeTable((token as Tokens.Text).text) ?? [token];
    case 'blockquote':
      return [{ ...token, tokens: inBlocks((token as Tokens.Blockquote).tokens) }];
    case 'list': {
      const list = token as Tokens.List;
      return [{ ...list, items: list.items.map((item) => ({ ...item, tokens: inBlocks(item.tokens) })) }];
    }
    default:
      return [token];
  }
}

/** The document's block tokens with every paragraph written as a pipe table made a table. */
export function pipeTablePlugin(tokens: Token[]): Token[] {
  return inBlocks(tokens);
}
