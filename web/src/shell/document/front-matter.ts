// The front matter of a Markdown document: a first line "---", any lines, and a line "---". Its
// "key: value" lines become an ordered list of pairs; the document's body is what follows.

export type FrontMatter = Array<[key: string, value: string]>;

export interface SplitDocument {
  meta: FrontMatter;
  body: string;
}

const BLOCK = /^---\n(?:([\s\S]*?)\n)?---(?:\n|$)/;
const KEY_LINE = /^([A-Za-z][A-Za-z0-9_-]*):\s*(.*)$/;
const BLOCK_MARKER = /^[>|][-+]?$/;
const QUOTED = /^(["'])([\s\S]*)\1$/;

function valueOf(written: string): string {
  const value = written.trim();
  if (BLOCK_MARKER.test(value)) return '';
  return QUOTED.exec(value)?.[2] ?? value;
}

function readPairs(block: string): FrontMatter {
  const pairs: FrontMatter = [];
  for (const line of block.split('\n')) {
    const key = KEY_LINE.exec(line);
    if (key) {
      pairs.push([key[1] ?? '', valueOf(key[2] ?? '')]);
      continue;
    }
    const last = pairs.at(-1);
    const more = line.trim();
    // An indented line after a pair continues its value (a folded or literal block, say).
    if (last && /^\s/.test(line) && more !== '') last[1] = last[1] === '' ? more : `${last[1]} ${more}`;
  }
  return pairs;
}

export function splitFrontMatter(text: string): SplitDocument {
  const normalised = text.replace(/\r\n/g, '\n');
  const block = BLOCK.exec(normalised);
  if (!block) return { meta: [], body: text };
  return {
    meta: readPairs(block[1] ?? ''),
    body: normalised.slice(block[0].length).replace(/^\n+/, ''),
  };
}
