// Shows the site's Turkish notification texts in English by the pattern table; a text that
// matches no row, and every text while the interface speaks Turkish, is shown unchanged. The
// rows are matched in time linear in the text's length, so a long hostile text costs little.
import type { Language } from '../../i18n/language';
import { BADGE_NAMES, NOTIFICATION_PATTERNS, SUBMISSION_KINDS } from './notification-patterns';
import { type PartSpec, type Piece, parsePieces, readSpec } from './pattern-pieces';
import { type RowGroups, type RowMatcher, compileRow } from './row-matcher';
import { TextPlaces } from './text-places';

interface CompiledRow {
  matcher: RowMatcher;
  english: Piece[];
}

function compile([turkish, english]: readonly [string, string]): CompiledRow {
  return { matcher: compileRow(parsePieces(turkish)), english: parsePieces(english) };
}

const ROWS: readonly CompiledRow[] = NOTIFICATION_PATTERNS.map(compile);

function badgeName(name: string): string {
  return Object.hasOwn(BADGE_NAMES, name) ? (BADGE_NAMES[name] as string) : name;
}

function writePart(spec: PartSpec, groups: RowGroups, row: CompiledRow): string {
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
      return spec.choices[row.matcher.alternatives.get(spec.id)?.indexOf(value) ?? -1] ?? value;
    default:
      return value;
  }
}

function writeEnglish(pieces: Piece[], groups: RowGroups, row: CompiledRow, optionals: { next: number }): string {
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
  // Only runs that are not one blank already are written anew.
  const collapsed = text.replace(/\s{2,}|[^\S ]/g, ' ').trim();
  const places = new TextPlaces(collapsed);
  for (const row of ROWS) {
    const groups = row.matcher.match(places);
    if (groups) return writeEnglish(row.english, groups, row, { next: 0 });
  }
  return null;
}

/** The text as the interface shows it in the given language. */
export function notificationText(text: string, language: Language): string {
  if (language === 'tr') return text;
  return englishNotificationText(text) ?? text;
}
