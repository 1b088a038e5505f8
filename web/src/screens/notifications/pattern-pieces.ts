// The pieces of one side of a notification row: plain text, "{…}" parts and "[ … ]" optional
// pieces, and what a part's braces say.

export type Piece =
  | { kind: 'text'; text: string }
  | { kind: 'part'; spec: string }
  | { kind: 'optional'; pieces: Piece[] };

/** Reads "{…}" parts and "[ … ]" optional pieces out of one side of a row. */
export function parsePieces(source: string): Piece[] {
  const stack: Piece[][] = [[]];
  let text = '';
  const top = () => stack[stack.length - 1] as Piece[];
  const flush = () => {
    if (text !== '') top().push({ kind: 'text', text });
    text = '';
  };
  for (let index = 0; index < source.length; index += 1) {
    const char = source[index] as string;
    if (char === '{') {
      flush();
      const end = source.indexOf('}', index);
      top().push({ kind: 'part', spec: source.slice(index + 1, end) });
      index = end;
    } else if (char === '[') {
      flush();
      stack.push([]);
    } else if (char === ']') {
      flush();
      const pieces = stack.pop() as Piece[];
      top().push({ kind: 'optional', pieces });
    } else {
      text += char;
    }
  }
  flush();
  return top();
}

export interface PartSpec {
  id: string;
  form: string;
  choices: string[];
}

/** "2 count: token / tokens" → id "2", form "count", choices ["token", "tokens"]. */
export function readSpec(spec: string): PartSpec {
  const colon = spec.indexOf(':');
  const head = colon < 0 ? spec : spec.slice(0, colon);
  const choices = colon < 0 ? [] : spec.slice(colon + 1).split(' / ').map((choice) => choice.trim());
  const [id = '', ...form] = head.trim().split(/\s+/);
  return { id: id.replace(/\*$/, ''), form: id.endsWith('*') ? 'sender' : form.join(' '), choices };
}
