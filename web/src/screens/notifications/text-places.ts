// The places in one notification text that the row matcher asks about: where a literal piece
// starts (looked for once per text and shared by every row tried), which characters a digit,
// word or amount part may hold, and where a ", " begins.

/** The character classes a captured part may be limited to. */
export type RunForm = 'digits' | 'word' | 'amount';

const IN_RUN: Readonly<Record<RunForm, (code: number) => boolean>> = {
  digits: (code) => code >= 0x30 && code <= 0x39,
  // The text's white space is already collapsed to single blanks.
  word: (code) => code !== 0x20,
  amount: (code) => (code >= 0x30 && code <= 0x39) || code === 0x2e,
};

const COMMA = 0x2c;
const BLANK = 0x20;

export class TextPlaces {
  readonly text: string;
  private readonly starts = new Map<string, readonly number[]>();

  constructor(text: string) {
    this.text = text;
  }

  get length(): number {
    return this.text.length;
  }

  /** Whether `literals` occur in the text in this order, each after the end of the one before. */
  holdsInOrder(literals: readonly string[]): boolean {
    let from = 0;
    for (const literal of literals) {
      const at = this.text.indexOf(literal, from);
      if (at === -1) return false;
      from = at + literal.length;
    }
    return true;
  }

  /** Every index where `literal` starts, overlapping ones included, in increasing order. */
  startsOf(literal: string): readonly number[] {
    let found = this.starts.get(literal);
    if (found === undefined) {
      const places: number[] = [];
      for (let at = this.text.indexOf(literal); at !== -1; at = this.text.indexOf(literal, at + 1)) places.push(at);
      found = places;
      this.starts.set(literal, found);
    }
    return found;
  }

  /** Whether the character at `at` may stand in a part of `form`. */
  inRun(form: RunForm, at: number): boolean {
    return at < this.text.length && IN_RUN[form](this.text.charCodeAt(at));
  }

  /** The end of the run of `form` characters that starts at `at` (`at` itself when none does). */
  runEnd(form: RunForm, at: number): number {
    let end = at;
    while (this.inRun(form, end)) end += 1;
    return end;
  }

  /** Whether a ", " begins at `at`. */
  separatorAt(at: number): boolean {
    return this.text.charCodeAt(at) === COMMA && this.text.charCodeAt(at + 1) === BLANK;
  }
}
