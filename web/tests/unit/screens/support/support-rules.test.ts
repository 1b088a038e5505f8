// The help desk's own checks: every invisible range taken out (tab and line breaks kept),
// lengths in UTF-16 units, the card test's runs and separators with the Luhn check, the
// transaction id, the problems of a new request and of a reply, and which show before a send.
import { describe, expect, it } from 'vitest';
import {
  cleanLength,
  cleanText,
  containsCardNumber,
  firstProblemField,
  INVISIBLE_RANGES,
  isTransactionId,
  replyProblem,
  requestProblems,
  requestToSend,
  shownProblem,
  type RequestDraft,
} from '../../../../src/screens/support/support-rules';

const VISA = '4111111111111111'; // passes the Luhn check
const char = (code: number) => String.fromCodePoint(code);

describe('cleanText', () => {
  it.each(INVISIBLE_RANGES.flatMap(([from, to]) => [from, to]).map((code) => [code.toString(16)]))('removes U+%s', (code) => {
    expect(cleanText(`a${char(parseInt(code, 16))}b`)).toBe('ab');
  });

  it.each([
    ['tab', '\t'],
    ['line feed', '\n'],
    ['carriage return', '\r'],
    ['zero-width non-joiner', '\u200c'],
    ['zero-width joiner', '\u200d'],
  ])('keeps a %s inside the text', (_name, kept) => {
    expect(cleanText(`a${kept}b`)).toBe(`a${kept}b`);
  });

  it('trims white space left once the invisible characters are gone', () => {
    expect(cleanText('\u200b  \n subject \t\ufeff')).toBe('subject');
  });
});

describe('cleanLength', () => {
  it.each([
    ['an emoji counts two units', 'ab😀', 4],
    ['invisible characters count nothing', 'a\u200bb\u00ad', 2],
    ['the edges are trimmed', '  abc  ', 3],
    ['Turkish letters count one each', 'şğü', 3],
  ])('%s', (_name, text, length) => {
    expect(cleanLength(text)).toBe(length);
  });
});

describe('containsCardNumber', () => {
  it.each([
    ['a bare 16-digit card', VISA, true],
    ['four groups with single spaces', '4111 1111 1111 1111', true],
    ['four groups with hyphens', 'card 4111-1111-1111-1111 ok', true],
    ['two spaces between groups break the run', '4111  1111  1111  1111', false],
    ['12 digits are too short to test', '411111111111', false],
    ['a 13-digit Luhn run', '4222222222222', true],
    ['16 digits that fail the Luhn check', '4111111111111112', false],
    // The first 19 digits are one run that fails; the rest is too short to test again.
    ['a 20-digit run tested once, at 19 digits', '41111111111111111110', false],
    ['a card after a failed run is still found', `4111111111111112 and ${VISA}`, true],
    ['a short run joined to a card makes one failing run', `12345 ${VISA}`, false],
    ['a run joined by a separator and a letter', '4111 1111 1111 111a1', false],
  ])('%s', (_name, text, found) => {
    expect(containsCardNumber(text)).toBe(found);
  });
});

describe('isTransactionId', () => {
  it.each([
    ['pay_1AbC-9', true],
    ['abc', true],
    ['ab', false],
    ['x'.repeat(64), true],
    ['x'.repeat(65), false],
    ['pay 123', false],
    ['pay.123', false],
    ['ödeme1', false],
  ])('%s → %s', (text, valid) => {
    expect(isTransactionId(text)).toBe(valid);
  });
});

const draft = (over: Partial<RequestDraft> = {}): RequestDraft => ({
  kind: 'sorun',
  subject: 'Install fails',
  body: 'The install stops at 40 percent.',
  transactionId: '',
  shareable: false,
  ...over,
});

describe('requestProblems', () => {
  it.each<[string, Partial<RequestDraft>, ReturnType<typeof requestProblems>]>([
    ['a sound draft', {}, {}],
    ['no kind and empty texts', { kind: null, subject: '', body: ' \u200b ' }, { kind: 'kind', subject: 'required', body: 'required' }],
    ['an unknown kind', { kind: 'genel' }, { kind: 'kind' }],
    ['short texts', { subject: 'ab', body: 'too short' }, { subject: 'too-short', body: 'too-short' }],
    ['long texts', { subject: 'x'.repeat(121), body: 'y'.repeat(4001) }, { subject: 'too-long', body: 'too-long' }],
    ['a card in the subject and the body', { subject: `Card ${VISA}`, body: `My card is ${VISA}` }, { subject: 'card', body: 'card' }],
    ['a too-long body with a card names the length', { body: `${VISA} ${'y'.repeat(4000)}` }, { body: 'too-long' }],
    ['a card as transaction id', { kind: 'hesap', transactionId: ` ${VISA} ` }, { transactionId: 'card' }],
    ['a malformed transaction id', { kind: 'hesap', transactionId: 'pay 1' }, { transactionId: 'format' }],
    ['a sound transaction id', { kind: 'hesap', transactionId: ' pay_123 ' }, {}],
    ['a transaction id outside "hesap" is not looked at', { kind: 'sorun', transactionId: 'pay 1' }, {}],
  ])('%s', (_name, over, problems) => {
    expect(requestProblems(draft(over))).toEqual(problems);
  });

  it('finds the first field in the order kind, subject, message, transaction id', () => {
    expect(firstProblemField({ transactionId: 'format', body: 'required' })).toBe('body');
    expect(firstProblemField({ transactionId: 'format', kind: 'kind' })).toBe('kind');
    expect(firstProblemField({})).toBeNull();
  });
});

describe('shownProblem', () => {
  it.each([
    ['card', false, 'card'],
    ['card', true, 'card'],
    ['too-short', false, null],
    ['too-short', true, 'too-short'],
    ['required', false, null],
    ['format', true, 'format'],
  ] as const)('%s, attempted %s → %s', (problem, attempted, shown) => {
    expect(shownProblem(problem, attempted)).toBe(shown);
  });
});

describe('replyProblem', () => {
  it.each([
    ['', 'required'],
    ['\u200b\n', 'required'],
    ['k', null],
    ['z'.repeat(4001), 'too-long'],
    [`here: ${VISA}`, 'card'],
  ])('%j → %s', (text, problem) => {
    expect(replyProblem(text)).toBe(problem);
  });
});

describe('requestToSend', () => {
  it.each([
    ['a suggestion with the box ticked shares', { kind: 'oneri', shareable: true }, { transactionId: null, shareable: true }],
    ['the box under another kind does not', { kind: 'sorun', shareable: true }, { transactionId: null, shareable: false }],
    ['"hesap" sends the trimmed id', { kind: 'hesap', transactionId: ' pay_7 ' }, { transactionId: 'pay_7', shareable: false }],
    ['"hesap" without an id sends null', { kind: 'hesap', transactionId: '  ' }, { transactionId: null, shareable: false }],
    ['an id typed under "hesap" is dropped for "sorun"', { kind: 'sorun', transactionId: 'pay_7' }, { transactionId: null, shareable: false }],
  ] as const)('%s', (_name, over, sent) => {
    const answer = requestToSend({ ...draft(over), kind: over.kind });
    expect(answer).toEqual({ kind: over.kind, subject: 'Install fails', body: 'The install stops at 40 percent.', ...sent });
  });

  it('sends the cleaned subject and body', () => {
    expect(requestToSend({ ...draft({ subject: ' \u200bHi there\u2060 ', body: '\ufeffLine one\nLine two\u200e ' }), kind: 'sorun' })).toMatchObject({
      subject: 'Hi there',
      body: 'Line one\nLine two',
    });
  });
});
