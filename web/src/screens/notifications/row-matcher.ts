// Matches one row's Turkish side against a whole notification text in time linear in the
// text's length, with the answer a backtracking matcher of the same row would give: lazy parts
// take the shortest text that lets the rest match, digit, word and amount parts the longest,
// an optional piece is taken when the rest can match with it, and the listed alternatives are
// tried in order.
//
// The search follows that backtracking order and remembers every state (a step at an index)
// that once failed, so none is tried twice. A lazy part's ends are tried only where the next
// step can begin (found by a search for its literal), and a part that failed from one index
// rules out, for every later try, the ends it tried: each end of each part is tried once.
import { type Piece, readSpec } from './pattern-pieces';
import type { RunForm, TextPlaces } from './text-places';

type CaptureForm = 'any' | 'first' | RunForm;

type Step =
  | { kind: 'literal'; text: string; next: number }
  | { kind: 'capture'; group: string; form: CaptureForm; next: number }
  | { kind: 'choice'; group: string; choices: readonly string[]; next: number }
  | { kind: 'optional'; group: string; next: number }
  | { kind: 'close'; group: string; next: number }
  | { kind: 'end' };

/** Captured parts by group ("c1", "c2", …) and optional pieces that were present ("o0", …). */
export type RowGroups = Record<string, string | undefined>;

const CAPTURE_FORMS: Readonly<Record<string, CaptureForm>> = {
  '': 'any',
  digits: 'digits',
  word: 'word',
  amount: 'amount',
  first: 'first',
};

const NONE = Number.MAX_SAFE_INTEGER;
const LIST_SEPARATOR = ', ';

export interface RowMatcher {
  /** The alternatives of each "{n: a / b}" part, by part id. */
  readonly alternatives: ReadonlyMap<string, readonly string[]>;
  match(places: TextPlaces): RowGroups | null;
}

function compileSteps(pieces: Piece[], alternatives: Map<string, string[]>): Step[] {
  const steps: Step[] = [];
  let optionals = 0;
  const add = (list: Piece[]) => {
    for (const piece of list) {
      if (piece.kind === 'text') {
        steps.push({ kind: 'literal', text: piece.text, next: steps.length + 1 });
      } else if (piece.kind === 'optional') {
        const group = `o${optionals}`;
        optionals += 1;
        const open = { kind: 'optional' as const, group, next: 0 };
        steps.push(open);
        add(piece.pieces);
        steps.push({ kind: 'close', group, next: steps.length + 1 });
        open.next = steps.length;
      } else {
        const spec = readSpec(piece.spec);
        const group = `c${spec.id}`;
        if (spec.choices.length > 0) {
          alternatives.set(spec.id, spec.choices);
          steps.push({ kind: 'choice', group, choices: spec.choices, next: steps.length + 1 });
        } else {
          steps.push({ kind: 'capture', group, form: CAPTURE_FORMS[spec.form] ?? 'any', next: steps.length + 1 });
        }
      }
    }
  };
  add(pieces);
  steps.push({ kind: 'end' });
  return steps;
}

/** The search of one row in one text. */
class RowSearch {
  private readonly failed: (Uint8Array | undefined)[];
  /** Per part: the start it last failed from (−1: none yet) and the furthest end it tried there. */
  private readonly triedStart: Int32Array;
  private readonly triedFurthest: Int32Array;
  /**
   * Per step, what its latest try chose: a part's end, an alternative's number, whether an
   * optional piece was taken. Each step's last try on the path that matched is its last try
   * of all, since a step is tried again only from steps before it.
   */
  private readonly chosen: Int32Array;
  private readonly text: string;

  constructor(
    private readonly steps: readonly Step[],
    private readonly places: TextPlaces,
  ) {
    this.failed = new Array<Uint8Array | undefined>(steps.length);
    this.triedStart = new Int32Array(steps.length).fill(-1);
    this.triedFurthest = new Int32Array(steps.length);
    this.chosen = new Int32Array(steps.length);
    this.text = places.text;
  }

  run(): RowGroups | null {
    return this.matches(0, 0) ? this.groups() : null;
  }

  /** The parts along the path that matched. */
  private groups(): RowGroups {
    const groups: RowGroups = {};
    const opened = new Map<string, number>();
    let at = 0;
    let index = 0;
    for (;;) {
      const step = this.steps[index] as Step;
      const chosen = this.chosen[index] as number;
      switch (step.kind) {
        case 'end':
          return groups;
        case 'literal':
          at += step.text.length;
          index = step.next;
          break;
        case 'choice': {
          const choice = step.choices[chosen] as string;
          groups[step.group] = choice;
          at += choice.length;
          index = step.next;
          break;
        }
        case 'capture':
          groups[step.group] = this.text.slice(at, chosen);
          at = chosen;
          index = step.next;
          break;
        case 'optional':
          opened.set(step.group, at);
          index = chosen === 1 ? index + 1 : step.next;
          break;
        case 'close':
          groups[step.group] = this.text.slice(opened.get(step.group) ?? at, at);
          index = step.next;
          break;
      }
    }
  }

  private matches(index: number, at: number): boolean {
    const failed = this.failed[index];
    if (failed?.[at]) return false;
    if (this.attempt(index, at)) return true;
    const memory = failed ?? new Uint8Array(this.text.length + 1);
    memory[at] = 1;
    this.failed[index] = memory;
    return false;
  }

  private attempt(index: number, at: number): boolean {
    const step = this.steps[index] as Step;
    switch (step.kind) {
      case 'end':
        return at === this.text.length;
      case 'literal':
        return this.text.startsWith(step.text, at) && this.matches(step.next, at + step.text.length);
      case 'choice':
        return step.choices.some((choice, number) => {
          this.chosen[index] = number;
          return this.text.startsWith(choice, at) && this.matches(step.next, at + choice.length);
        });
      case 'optional':
        this.chosen[index] = 1;
        if (this.matches(index + 1, at)) return true;
        this.chosen[index] = 0;
        return this.matches(step.next, at);
      case 'close':
        return this.matches(step.next, at);
      case 'capture':
        return step.form === 'any' || step.form === 'first' ? this.lazyPart(index, step, at) : this.runPart(index, step, step.form, at);
    }
  }

  /** The smallest index from `from` on where step `index` can begin, or NONE. */
  private nextStart(index: number, from: number): number {
    const step = this.steps[index] as Step;
    switch (step.kind) {
      case 'end':
        return from <= this.text.length ? this.text.length : NONE;
      case 'literal':
        return found(this.text.indexOf(step.text, from));
      case 'choice':
        return Math.min(...step.choices.map((choice) => found(this.text.indexOf(choice, from))));
      case 'optional':
        return Math.min(this.nextStart(index + 1, from), this.nextStart(step.next, from));
      case 'close':
        return this.nextStart(step.next, from);
      case 'capture':
        return from;
    }
  }

  private failedFrom(index: number, start: number, furthest: number): false {
    this.triedStart[index] = start;
    this.triedFurthest[index] = furthest;
    return false;
  }

  /** Any text, or any text up to the first ", ": the shortest end first. */
  private lazyPart(index: number, step: Extract<Step, { kind: 'capture' }>, at: number): boolean {
    const furthest = step.form === 'first' ? Math.min(found(this.text.indexOf(LIST_SEPARATOR, at)), this.text.length) : this.text.length;
    const before = this.triedStart[index] as number;
    // A start at or past one that failed with the same furthest end has nothing new to try;
    // one before it need try only the ends up to that start.
    const sameReach = before !== -1 && this.triedFurthest[index] === furthest;
    if (sameReach && at >= before) return false;
    const last = sameReach ? before : furthest;
    for (let end = this.nextStart(step.next, at + 1); end <= last; end = this.nextStart(step.next, end + 1)) {
      this.chosen[index] = end;
      if (this.matches(step.next, end)) return true;
    }
    return this.failedFrom(index, at, furthest);
  }

  /** Digits, a word or an amount: the longest end first. */
  private runPart(index: number, step: Extract<Step, { kind: 'capture' }>, form: RunForm, at: number): boolean {
    const before = this.triedStart[index] as number;
    const beforeEnd = this.triedFurthest[index] as number;
    if (before !== -1 && at >= before && at < beforeEnd) return false;
    // Walking the run up to a start that failed in it means the run ends where that one's did,
    // and only the ends up to that start are new.
    const stop = before !== -1 && at < before ? before : this.text.length;
    let end = at;
    while (end < stop && this.places.inRun(form, end)) end += 1;
    const reachedBefore = before !== -1 && end === before && end < this.text.length;
    for (let last = end; last > at; last -= 1) {
      this.chosen[index] = last;
      if (this.matches(step.next, last)) return true;
    }
    return this.failedFrom(index, at, reachedBefore ? beforeEnd : end);
  }
}

function found(at: number): number {
  return at === -1 ? NONE : at;
}

/** The literals every match holds in this order (those outside optional pieces), and the row's fixed start and end. */
function fixedLiterals(pieces: Piece[]): { required: string[]; prefix: string; suffix: string } {
  const required = pieces.filter((piece) => piece.kind === 'text').map((piece) => piece.text);
  const first = pieces[0];
  const last = pieces[pieces.length - 1];
  return {
    required,
    prefix: first?.kind === 'text' ? first.text : '',
    suffix: last?.kind === 'text' ? last.text : '',
  };
}

export function compileRow(pieces: Piece[]): RowMatcher {
  const alternatives = new Map<string, string[]>();
  const steps = compileSteps(pieces, alternatives);
  const { required, prefix, suffix } = fixedLiterals(pieces);
  return {
    alternatives,
    match(places) {
      const text = places.text;
      // Rows whose fixed texts are missing are turned away before any search.
      if (!text.startsWith(prefix) || !text.endsWith(suffix)) return null;
      if (!places.holdsInOrder(required)) return null;
      return new RowSearch(steps, places).run();
    },
  };
}
