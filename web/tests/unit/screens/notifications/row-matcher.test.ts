// The linear row matcher against the backtracking regular expressions the table used to
// compile to: on texts made from the rows' own pieces, mended, cut and padded by a seeded
// generator, every row answers the same parts and the same optional pieces as the expression.
import { describe, expect, it } from 'vitest';
import { seededRandom } from '../../../../src/art';
import { NOTIFICATION_PATTERNS } from '../../../../src/screens/notifications/notification-patterns';
import { type Piece, parsePieces, readSpec } from '../../../../src/screens/notifications/pattern-pieces';
import { type RowGroups, compileRow } from '../../../../src/screens/notifications/row-matcher';
import { TextPlaces } from '../../../../src/screens/notifications/text-places';
import { hostileNotifications } from '../../support/hostile-notifications';

// The reference: each row's Turkish side as the backtracking expression of lazy groups.
const escape = (text: string) => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
const REFERENCE_FORMS: Readonly<Record<string, string>> = {
  '': '.+?',
  digits: '\\d+',
  word: '\\S+',
  amount: '[\\d.]+',
  first: '(?:(?!, ).)+?',
};

function referenceSource(pieces: Piece[], optionals: { next: number }): string {
  return pieces
    .map((piece) => {
      if (piece.kind === 'text') return escape(piece.text);
      if (piece.kind === 'optional') {
        const group = `o${optionals.next}`;
        optionals.next += 1;
        return `(?<${group}>${referenceSource(piece.pieces, optionals)})?`;
      }
      const spec = readSpec(piece.spec);
      if (spec.choices.length > 0) return `(?<c${spec.id}>${spec.choices.map(escape).join('|')})`;
      return `(?<c${spec.id}>${REFERENCE_FORMS[spec.form] ?? REFERENCE_FORMS['']})`;
    })
    .join('');
}

function referenceMatch(pattern: RegExp, text: string): RowGroups | null {
  const match = pattern.exec(text);
  if (!match) return null;
  // Only the groups that took part, as the matcher answers them.
  return Object.fromEntries(Object.entries(match.groups ?? {}).filter(([, value]) => value !== undefined));
}

const ROWS = NOTIFICATION_PATTERNS.map(([turkish]) => {
  const pieces = parsePieces(turkish);
  return {
    pieces,
    reference: new RegExp(`^${referenceSource(pieces, { next: 0 })}$`, 'u'),
    matcher: compileRow(pieces),
  };
});

// Every literal of every row: the separators a hostile or unlucky text is made of.
function literalsOf(pieces: Piece[]): string[] {
  return pieces.flatMap((piece) => {
    if (piece.kind === 'text') return [piece.text];
    if (piece.kind === 'optional') return literalsOf(piece.pieces);
    return readSpec(piece.spec).choices;
  });
}
const LITERALS = ROWS.flatMap((row) => literalsOf(row.pieces));
const FRAGMENTS = ['Ayşe', 'a', ' ', ', ', ',', '“', '”', '1', '42', '.', '3.5', 'v2', '😀', '\u{1f600}'.slice(0, 1), 'ğ', '→', ': '];

type Random = () => number;
const pick = <T,>(random: Random, list: readonly T[]): T => list[Math.floor(random() * list.length)] as T;

function fill(random: Random, form: string): string {
  const count = 1 + Math.floor(random() * 4);
  const roll = random();
  if (roll < 0.1) return '';
  let text = '';
  for (let index = 0; index < count; index += 1) {
    if (form === 'digits' && roll < 0.8) text += String(Math.floor(random() * 1000));
    else if (form === 'amount' && roll < 0.8) text += pick(random, ['1', '2.5', '.', '10.']);
    else if (form === 'word' && roll < 0.8) text += pick(random, ['v2', 'Max', 'ğ', '😀', '.', '“']);
    else text += random() < 0.3 ? pick(random, LITERALS) : pick(random, FRAGMENTS);
  }
  return text;
}

function expand(random: Random, pieces: Piece[]): string {
  return pieces
    .map((piece) => {
      if (piece.kind === 'text') {
        const roll = random();
        if (roll < 0.04) return '';
        if (roll < 0.08) return piece.text.slice(0, Math.floor(random() * piece.text.length));
        if (roll < 0.12) return piece.text + piece.text;
        return piece.text;
      }
      if (piece.kind === 'optional') return random() < 0.5 ? expand(random, piece.pieces) : '';
      const spec = readSpec(piece.spec);
      if (spec.choices.length > 0 && random() < 0.85) return pick(random, spec.choices);
      return fill(random, spec.form);
    })
    .join('');
}

/** A text made from one row (or, now and then, two rows run together), padded at either end now and then. */
function generatedText(random: Random): string {
  let text = expand(random, pick(random, ROWS).pieces);
  if (random() < 0.1) text += expand(random, pick(random, ROWS).pieces);
  if (random() < 0.1) text = pick(random, FRAGMENTS) + text;
  if (random() < 0.1) text += pick(random, FRAGMENTS);
  return text;
}

describe('the linear row matcher', () => {
  it('answers as the backtracking expressions do on 25,000 generated texts', { timeout: 120_000 }, () => {
    const random = seededRandom(20261219);
    let matched = 0;
    for (let round = 0; round < 25_000; round += 1) {
      const text = generatedText(random);
      const places = new TextPlaces(text);
      for (const [index, row] of ROWS.entries()) {
        const expected = referenceMatch(row.reference, text);
        const actual = row.matcher.match(places);
        if (expected !== null) matched += 1;
        if (JSON.stringify(actual) !== JSON.stringify(expected)) {
          // One readable failure names the row and the text.
          expect({ row: index + 1, text, groups: actual }).toEqual({ row: index + 1, text, groups: expected });
        }
      }
    }
    // The generator reaches the rows: a good share of its texts match one.
    expect(matched).toBeGreaterThan(5_000);
  });

  it.each(hostileNotifications(600).map((hostile) => [hostile.name, hostile.text] as const))(
    'answers as the expressions do on a short text of %s',
    (_name, text) => {
      const places = new TextPlaces(text);
      for (const row of ROWS) expect(row.matcher.match(places)).toEqual(referenceMatch(row.reference, text));
    },
  );

  it.each<[string, string, RowGroups | null]>([
    ['the shortest first part', 'a, “b, “c” topluluğunda yeni konu açtı: “d”', { c1: 'a', c2: 'b, “c', c3: 'd' }],
    ['the longest digits', 'Ali sana 123 jeton gönderdi.', { c1: 'Ali', c2: '123' }],
    ['an optional piece taken', 'Ali sana 2 jeton gönderdi. “x”', { c1: 'Ali', c2: '2', o0: ' “x”', c3: 'x' }],
    ['a first part up to the first ", "', 'Ali, Veli, Ajanlar topluluğuna katılmak istiyor.', { c1: 'Ali', c2: 'Veli, Ajanlar' }],
    ['a first part that cannot begin at ", "', ', Ajanlar topluluğuna katılmak istiyor.', null],
  ])('picks as backtracking does: %s', (_name, text, groups) => {
    const places = new TextPlaces(text);
    const first = <T,>(answers: (T | null)[]) => answers.find((answer) => answer !== null) ?? null;
    expect(first(ROWS.map((row) => referenceMatch(row.reference, text)))).toEqual(groups);
    expect(first(ROWS.map((row) => row.matcher.match(places)))).toEqual(groups);
  });
});
