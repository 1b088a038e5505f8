// The help desk's own checks of what the user writes, the same as the program's so that a
// problem shows while typing: invisible characters taken out, lengths in UTF-16 units, card
// numbers found by the Luhn check, the transaction id's form. The program still decides.

export const TICKET_KINDS = ['sorun', 'sikayet', 'oneri', 'hesap'] as const;
export type TicketKind = (typeof TICKET_KINDS)[number];

export const SUBJECT_LENGTH = { min: 3, max: 120 } as const;
export const BODY_LENGTH = { min: 10, max: 4000 } as const;
export const REPLY_LENGTH = { min: 1, max: 4000 } as const;
export const OPEN_LIMIT = 5;
export const DAILY_REQUESTS = 5;
export const DAILY_MESSAGES = 30;
export const NOTICE_MS = 6000;

/** The code points the program strips from a support text, as inclusive ranges. */
export const INVISIBLE_RANGES: readonly (readonly [number, number])[] = [
  [0x0000, 0x0008],
  [0x000b, 0x000c],
  [0x000e, 0x001f],
  [0x007f, 0x009f],
  [0x00ad, 0x00ad],
  [0x061c, 0x061c],
  [0x115f, 0x1160],
  [0x180e, 0x180e],
  [0x200b, 0x200b],
  [0x200e, 0x200f],
  [0x2028, 0x2029],
  [0x202a, 0x202e],
  [0x2060, 0x2060],
  [0x2066, 0x2069],
  [0x3164, 0x3164],
  [0xfeff, 0xfeff],
  [0xffa0, 0xffa0],
];

const hex = (code: number) => `\\u{${code.toString(16)}}`;
const INVISIBLE = new RegExp(`[${INVISIBLE_RANGES.map(([from, to]) => `${hex(from)}-${hex(to)}`).join('')}]`, 'gu');

/** The text without the invisible characters, then trimmed. */
export function cleanText(text: string): string {
  return text.replace(INVISIBLE, '').trim();
}

/** The length the program measures: UTF-16 code units of the cleaned text. */
export function cleanLength(text: string): number {
  return cleanText(text).length;
}

// A digit and 12 to 18 more, each after at most one space or hyphen; taken left to right
// without overlap, so a run that fails the Luhn check is not looked at again.
const CARD_RUN = /[0-9](?:[ -]?[0-9]){12,18}/g;

function passesLuhn(digits: string): boolean {
  let sum = 0;
  let doubled = false;
  for (let index = digits.length - 1; index >= 0; index -= 1) {
    let value = digits.charCodeAt(index) - 48;
    if (doubled) {
      value *= 2;
      if (value > 9) value -= 9;
    }
    sum += value;
    doubled = !doubled;
  }
  return sum % 10 === 0;
}

export function containsCardNumber(text: string): boolean {
  for (const match of text.matchAll(CARD_RUN)) {
    if (passesLuhn(match[0].replace(/[ -]/g, ''))) return true;
  }
  return false;
}

const TRANSACTION_ID = /^[A-Za-z0-9_-]{3,64}$/;

export function isTransactionId(text: string): boolean {
  return TRANSACTION_ID.test(text);
}

export type LengthProblem = 'required' | 'too-short' | 'too-long';
export type FieldProblem = LengthProblem | 'card' | 'format' | 'kind';

export function lengthProblem(text: string, limits: { min: number; max: number }): LengthProblem | null {
  const length = cleanLength(text);
  if (length === 0) return 'required';
  if (length < limits.min) return 'too-short';
  if (length > limits.max) return 'too-long';
  return null;
}

/** A length problem, else "card" when the text as typed holds a card number. */
function textProblem(text: string, limits: { min: number; max: number }): FieldProblem | null {
  return lengthProblem(text, limits) ?? (containsCardNumber(text) ? 'card' : null);
}

export interface RequestDraft {
  kind: string | null;
  subject: string;
  body: string;
  transactionId: string;
  shareable: boolean;
}

export type RequestField = 'kind' | 'subject' | 'body' | 'transactionId';
/** The order in which the focus looks for a field with a problem. */
export const REQUEST_FIELDS: readonly RequestField[] = ['kind', 'subject', 'body', 'transactionId'];

export type RequestProblems = Partial<Record<RequestField, FieldProblem>>;

export const isTicketKind = (kind: string | null): kind is TicketKind => (TICKET_KINDS as readonly (string | null)[]).includes(kind);

/** Every problem of the draft at once. */
export function requestProblems(draft: RequestDraft): RequestProblems {
  const problems: RequestProblems = {};
  if (!isTicketKind(draft.kind)) problems.kind = 'kind';
  const subject = textProblem(draft.subject, SUBJECT_LENGTH);
  if (subject) problems.subject = subject;
  const body = textProblem(draft.body, BODY_LENGTH);
  if (body) problems.body = body;
  const transaction = draft.transactionId.trim();
  if (draft.kind === 'hesap' && transaction !== '') {
    if (containsCardNumber(transaction)) problems.transactionId = 'card';
    else if (!isTransactionId(transaction)) problems.transactionId = 'format';
  }
  return problems;
}

/** A reply's problem: its length, else a card number in it. */
export function replyProblem(text: string): FieldProblem | null {
  return textProblem(text, REPLY_LENGTH);
}

/** A card problem shows at once; the others after the first send attempt. */
export function shownProblem(problem: FieldProblem | null | undefined, attempted: boolean): FieldProblem | null {
  if (!problem) return null;
  return problem === 'card' || attempted ? problem : null;
}

/** The first field with a problem, in the focus order. */
export function firstProblemField(problems: RequestProblems): RequestField | null {
  return REQUEST_FIELDS.find((field) => problems[field] !== undefined) ?? null;
}

/** What a new request sends: cleaned texts, the id only for "hesap", sharing only for "oneri". */
export function requestToSend(draft: RequestDraft & { kind: TicketKind }) {
  const transaction = draft.transactionId.trim();
  return {
    kind: draft.kind,
    subject: cleanText(draft.subject),
    body: cleanText(draft.body),
    transactionId: draft.kind === 'hesap' && transaction !== '' ? transaction : null,
    shareable: draft.kind === 'oneri' && draft.shareable,
  };
}
