// Shows the site's Turkish notification texts in English by the pattern table; a text that
// matches no row, and every text while the interface speaks Turkish, is shown unchanged.
import type { Language } from '../../i18n/language';
import { BADGE_NAMES, NOTIFICATION_PATTERNS, SUBMISSION_KINDS } from './notification-patterns';

type Piece =
  | { kind: 'text'; text: string }
  | { kind: 'part'; spec: string }
  | { kind: 'optional'; pieces: Piece[] };

/** Reads "{…}" parts and "[ … ]" optional pieces out of one side of a row. */
function parsePieces(source: string): Piece[] {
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

interface PartSpec {
  id: string;
  form: string;
  choices: string[];
}

/** "2 count: token / tokens" → id "2", form "count", choices ["token", "tokens"]. */
function readSpec(spec: string): PartSpec {
  const colon = spec.indexOf(':');
  const head = colon < 0 ? spec : spec.slice(0, colon);
  const choices = colon < 0 ? [] : spec.slice(colon + 1).split(' / ').map((choice) => choice.trim());
  const [id = '', ...form] = head.trim().split(/\s+/);
  return { id: id.replace(/\*$/, ''), form: id.endsWith('*') ? 'sender' : form.join(' '), choices };
}

const escape = (text: string) => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

const CAPTURE_FORMS: Readonly<Record<string, string>> = {
  '': '.+?',
  digits: '\\d+',
  word: '\\S+',
  amount: '[\\d.]+',
  first: '(?:(?!, ).)+?',
};

interface CompiledRow {
  pattern: RegExp;
  english: Piece[];
  /** The listed alternatives of each "{n: a / b}" part, by part id. */
  alternatives: Map<string, string[]>;
}

function compileTurkish(pieces: Piece[], alternatives: Map<string, string[]>, optionals: { next: number }): string {
  return pieces
    .map((piece) => {
      if (piece.kind === 'text') return escape(piece.text);
      if (piece.kind === 'optional') {
        const group = `o${optionals.next}`;
        optionals.next += 1;
        return `(?<${group}>${compileTurkish(piece.pieces, alternatives, optionals)})?`;
      }
      const spec = readSpec(piece.spec);
      if (spec.choices.length > 0) {
        alternatives.set(spec.id, spec.choices);
        return `(?<c${spec.id}>${spec.choices.map(escape).join('|')})`;
      }
      return `(?<c${spec.id}>${CAPTURE_FORMS[spec.form] ?? CAPTURE_FORMS['']})`;
    })
    .join('');
}

function compileRow([turkish, english]: readonly [string, string]): CompiledRow {
  const alternatives = new Map<string, string[]>();
  const source = compileTurkish(parsePieces(turkish), alternatives, { next: 0 });
  return { pattern: new RegExp(`^${source}$`, 'u'), english: parsePieces(english), alternatives };
}

const ROWS: readonly CompiledRow[] = NOTIFICATION_PATTERNS.map(compileRow);

function badgeName(name: string): string {
  return Object.hasOwn(BADGE_NAMES, name) ? (BADGE_NAMES[name] as string) : name;
}

function writePart(spec: PartSpec, groups: Record<string, string | undefined>, row: CompiledRow): string {
  const value = groups[`c${spec.id}`] ?? '';
  switch (spec.form) {
    case 'count':
      return `${value} ${value === '1' ? spec.choices[0] : spec.choices[1]}`;
    case 'sender':
      return value === 'Biri' ? 'Someone' : value;
    case 'badge':
      return badgeName(value);
    case 'lower badge':
      return badgeName(value).toLowerCase();
    case 'kind':
      return Object.hasOwn(SUBMISSION_KINDS, value) ? (SUBMISSION_KINDS[value] as string) : value;
    case 'choice':
      return spec.choices[row.alternatives.get(spec.id)?.indexOf(value) ?? -1] ?? value;
    default:
      return value;
  }
}

function writeEnglish(pieces: Piece[], groups: Record<string, string | undefined>, row: CompiledRow, optionals: { next: number }): string {
  return pieces
    .map((piece) => {
      if (piece.kind === 'text') return piece.text;
      if (piece.kind === 'optional') {
        const present = groups[`o${optionals.next}`] !== undefined;
        optionals.next += 1;
        return present ? writeEnglish(piece.pieces, groups, row, optionals) : '';
      }
      return writePart(readSpec(piece.spec), groups, row);
    })
    .join('');
}

/** The English text of a Turkish notification text, or null when no row matches it. */
export function englishNotificationText(text: string): string | null {
  const collapsed = text.replace(/\s+/gu, ' ').trim();
  for (const row of ROWS) {
    const match = row.pattern.exec(collapsed);
    if (match) return writeEnglish(row.english, match.groups ?? {}, row, { next: 0 });
  }
  return null;
}

/** The text as the interface shows it in the given language. */
export function notificationText(text: string, language: Language): string {
  if (language === 'tr') return text;
  return englishNotificationText(text) ?? text;
}
