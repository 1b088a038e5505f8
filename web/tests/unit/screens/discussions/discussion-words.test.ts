import { afterEach, describe, expect, it } from 'vitest';
import { setLanguage } from '../../../../src/i18n';
import { channelLabel } from '../../../../src/shell/site-kit/channel-labels';
import { excerpt, isReplyKind, localReplyId, replyCountText, splitMentions, timeOf, voteCountText } from '../../../../src/screens/discussions/discussion-text';
import { BODY_LIMIT, REPLY_LIMIT, TITLE_LIMIT, checkLength, checkMessage, counterText, postableChannels } from '../../../../src/screens/discussions/form-limits';
import { postErrorOutcome, waitText } from '../../../../src/screens/discussions/post-outcome';
import type { SiteErrorRecord } from '../../../../src/ipc/site-errors';

afterEach(() => setLanguage('en'));

describe('form limits', () => {
  it.each([
    ['', REPLY_LIMIT, 'required'],
    ['   \n\t ', REPLY_LIMIT, 'required'],
    ['ab', REPLY_LIMIT, 'too-short'],
    ['  abc  ', REPLY_LIMIT, null],
    ['x'.repeat(600), REPLY_LIMIT, null],
    ['x'.repeat(601), REPLY_LIMIT, 'too-long'],
    // A character outside the basic plane counts two, as the site counts it.
    ['😀😀😀', { min: 6, max: 120 }, null],
    ['😀😀', TITLE_LIMIT, 'too-short'],
    ['Title', TITLE_LIMIT, 'too-short'],
    ['x'.repeat(4001), BODY_LIMIT, 'too-long'],
  ] as const)('checks %j', (text, limit, expected) => {
    expect(checkLength(text, limit)).toBe(expected);
  });

  it.each([
    ['en', 'too-short', REPLY_LIMIT, 'Write at least 3 characters.'],
    ['en', 'too-long', REPLY_LIMIT, 'Keep it under 601 characters.'],
    ['en', 'too-long', BODY_LIMIT, 'Keep it under 4,001 characters.'],
    ['en', 'too-short', { min: 1, max: 5 }, 'Write at least 1 character.'],
    ['en', 'required', REPLY_LIMIT, 'This field is required.'],
    ['en', 'kanal', REPLY_LIMIT, 'Only the team can post in this channel.'],
    ['tr', 'too-short', REPLY_LIMIT, 'En az 3 karakter yaz.'],
    ['tr', 'too-long', REPLY_LIMIT, 'En fazla 600 karakter olabilir.'],
    ['tr', 'required', REPLY_LIMIT, 'Bu alan gerekli.'],
  ] as const)('words %s %s', (language, result, limit, expected) => {
    setLanguage(language);
    expect(checkMessage(result, limit)).toBe(expected);
  });

  it('counts the trimmed text against the maximum and offers announcements only to administrators', () => {
    expect(counterText('  hello  ', REPLY_LIMIT)).toBe('5 / 600');
    expect(counterText('', BODY_LIMIT)).toBe('0 / 4,000');
    expect(postableChannels(false)).not.toContain('duyuru');
    expect(postableChannels(true)).toEqual(['genel', 'yardim', 'vitrin', 'benchmark', 'fikir', 'duyuru']);
  });
});

describe('waits', () => {
  it.each([
    [0, '1 s', '1 sn'],
    [0.2, '1 s', '1 sn'],
    [30, '30 s', '30 sn'],
    [59.5, '1 min', '1 dk'],
    [60, '1 min', '1 dk'],
    [61, '2 min', '2 dk'],
    [3600, '60 min', '60 dk'],
    [Number.NaN, '1 s', '1 sn'],
  ])('writes %d seconds', (seconds, english, turkish) => {
    expect(waitText(seconds)).toBe(english);
    setLanguage('tr');
    expect(waitText(seconds)).toBe(turkish);
  });
});

describe('postErrorOutcome', () => {
  const cases: Array<[string, SiteErrorRecord, object]> = [
    ['signin', { kind: 'unauthenticated' }, { kind: 'signin', message: 'Your session ended. Sign in again to post.' }],
    ['verify', { kind: 'emailUnverified' }, { kind: 'verify', message: 'Verify your email to post in the community.' }],
    [
      'rate 30 s',
      { kind: 'rateLimited', retryAfter: 30 },
      { kind: 'rate', retryAfter: 30, message: 'You are posting faster than the community allows. Try again in 30 s.' },
    ],
    [
      'rate 61 s',
      { kind: 'rateLimited', retryAfter: 61 },
      { kind: 'rate', retryAfter: 61, message: 'You are posting faster than the community allows. Try again in 2 min.' },
    ],
    ['rate without wait', { kind: 'rateLimited' }, { kind: 'rate', retryAfter: 0 }],
    ['offline', { kind: 'offline' }, { kind: 'message', retry: true, message: 'You are offline. Your text is kept here; send it when the connection is back.' }],
    ['timeout', { kind: 'timeout' }, { kind: 'message', retry: true }],
    ['server', { kind: 'server', status: 500 }, { kind: 'message', retry: true }],
    ['unavailable', { kind: 'unavailable' }, { kind: 'message', retry: true }],
    [
      'validation with a dotted field',
      { kind: 'validation', code: 'too-long', field: 'body.0.text' },
      { kind: 'fields', fields: { body: 'This is too long.' }, message: 'This is too long.' },
    ],
    [
      'validation gecersiz without field',
      { kind: 'validation', code: 'gecersiz' },
      { kind: 'message', retry: false, message: 'The site did not accept this. Check the channel, title and text.' },
    ],
    ['validation other code without field', { kind: 'validation', code: 'icerik' }, { kind: 'message', message: 'This text contains words that are not allowed.' }],
    [
      'new account wait',
      { kind: 'forbidden', code: 'yeni-hesap', detail: { wait: 90_000 } },
      { kind: 'message', retry: false, message: 'New accounts can comment here in 2 min.' },
    ],
    ['new account without wait', { kind: 'forbidden', code: 'yeni-hesap' }, { kind: 'message', message: 'New accounts can comment on paid skills after two days.' }],
    [
      'channel refused',
      { kind: 'forbidden', code: 'kanal' },
      { kind: 'fields', fields: { channel: 'Only the team can post in this channel.' }, message: 'Only the team can post in this channel.' },
    ],
    ['locked', { kind: 'forbidden', code: 'kilitli' }, { kind: 'message', retry: false, message: 'This topic is locked.' }],
    ['not found', { kind: 'notFound' }, { kind: 'message', retry: false, message: 'It is no longer there.' }],
    ['desktop only', { kind: 'desktopOnly' }, { kind: 'message', message: 'Available in the desktop app.' }],
  ];
  it.each(cases)('maps %s', (_, error, expected) => {
    expect(postErrorOutcome(error)).toMatchObject(expected);
  });

  it('speaks Turkish', () => {
    setLanguage('tr');
    expect(postErrorOutcome({ kind: 'rateLimited', retryAfter: 61 }).message).toBe('Topluluğun izin verdiğinden hızlı yazıyorsun. 2 dk sonra tekrar dene.');
    expect(postErrorOutcome({ kind: 'unauthenticated' }).message).toBe('Oturumun kapandı. Yazmak için yeniden giriş yap.');
    expect(postErrorOutcome({ kind: 'forbidden', code: 'yeni-hesap', detail: { wait: 5000 } }).message).toBe('Yeni hesaplar burada 5 sn sonra yorum yazabilir.');
  });
});

describe('excerpt', () => {
  const words = (count: number) => Array.from({ length: count }, (_, n) => `word${n}`).join(' ');
  it('keeps a short body on one line', () => {
    expect(excerpt('  A short\n\nbody  ')).toBe('A short body');
    expect(excerpt('x'.repeat(120))).toBe('x'.repeat(120));
  });

  it('cuts a long body at its last space when that keeps 60 % of the limit, without trailing punctuation', () => {
    const text = excerpt(`${words(30)}`);
    expect(text.length).toBeLessThanOrEqual(120);
    expect(text.endsWith('…')).toBe(true);
    expect(text.slice(0, -1)).toBe(words(30).slice(0, 119).slice(0, words(30).slice(0, 119).lastIndexOf(' ')));
    expect(excerpt(`${'a'.repeat(100)}, ${'b'.repeat(60)}`)).toBe(`${'a'.repeat(100)}…`);
  });

  it('cuts inside a word when the last space comes too early', () => {
    const text = excerpt(`short ${'x'.repeat(200)}`);
    expect(text).toBe(`short ${'x'.repeat(113)}…`);
    expect(text.length).toBe(120);
  });
});

describe('timeOf', () => {
  it.each([
    [1_767_225_600, 1_767_225_600_000],
    ['1767225600', 1_767_225_600_000],
    [999_999_999_999, 999_999_999_999_000],
    [1_767_225_600_000, 1_767_225_600_000],
    [' 1767225600000 ', 1_767_225_600_000],
    ['2026-01-01T00:00:00Z', 1_767_225_600_000],
    ['2026-01-01T03:00:00+03:00', 1_767_225_600_000],
    ['', null],
    ['soon', null],
    [null, null],
    [Number.POSITIVE_INFINITY, null],
  ])('reads %j', (at, expected) => {
    expect(timeOf(at)).toBe(expected);
  });
});

describe('counts and words', () => {
  it.each([
    ['en', 1, '1 reply', '1 vote'],
    ['en', 0, '0 replies', '0 votes'],
    ['en', 1200, '1,200 replies', '1,200 votes'],
    ['tr', 1, '1 yanıt', '1 oy'],
    ['tr', 1200, '1.200 yanıt', '1.200 oy'],
  ] as const)('%s %d', (language, count, replies, votes) => {
    setLanguage(language);
    expect(replyCountText(count)).toBe(replies);
    expect(voteCountText(count)).toBe(votes);
  });

  it.each([
    ['Yanıt', true],
    ['yanit', true],
    ['REPLY', true],
    ['Reply to', true],
    ['Yorum', false],
    ['Replying', false],
    ['', false],
  ])('reply kind %j is %s', (kind, expected) => {
    expect(isReplyKind(kind)).toBe(expected);
  });

  it('labels the channels, and an unknown code by itself', () => {
    expect(channelLabel('fikir')).toBe('Ideas');
    expect(channelLabel('duyuru')).toBe('Announcements');
    expect(channelLabel('sohbet')).toBe('sohbet');
    setLanguage('tr');
    expect(channelLabel('yardim')).toBe('Yardım');
  });

  it('writes a local reply id of the time and five base-36 characters', () => {
    let n = 0;
    const id = localReplyId(1_767_225_600_123, () => [0, 0.5, 0.99, 0.1, 0.3][n++] as number);
    expect(id).toBe('local-1767225600123-0iz3a');
    expect(localReplyId()).toMatch(/^local-\d+-[0-9a-z]{5}$/);
  });
});

describe('splitMentions', () => {
  it.each([
    ['no mention', [{ kind: 'text', text: 'no mention' }]],
    [
      'thanks @ada-l, see @bo_b.',
      [
        { kind: 'text', text: 'thanks ' },
        { kind: 'mention', handle: 'ada-l' },
        { kind: 'text', text: ', see ' },
        { kind: 'mention', handle: 'bo_b' },
        { kind: 'text', text: '.' },
      ],
    ],
    ['mail me at ada@example.com', [{ kind: 'text', text: 'mail me at ada@example.com' }]],
    ['@x alone is too short', [{ kind: 'text', text: '@x alone is too short' }]],
    ['<b>@ada</b>', [{ kind: 'text', text: '<b>' }, { kind: 'mention', handle: 'ada' }, { kind: 'text', text: '</b>' }]],
  ])('splits %j', (text, pieces) => {
    expect(splitMentions(text)).toEqual(pieces);
  });
});
