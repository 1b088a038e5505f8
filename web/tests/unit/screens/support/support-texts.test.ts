// The help desk's words: the error texts by context in both languages, the wait of a rate
// limit, the problem texts under the fields, and the labels with their fallbacks.
import { afterEach, describe, expect, it } from 'vitest';
import { setLanguage } from '../../../../src/i18n';
import type { SiteErrorRecord } from '../../../../src/ipc/site-errors';
import {
  kindLabel,
  problemText,
  reportReasonText,
  reportStatusBadge,
  reportTargetLabel,
  statusBadge,
  supportErrorText,
  waitText,
  type SupportErrorContext,
} from '../../../../src/screens/support/support-texts';

afterEach(() => setLanguage('en'));

const CARD_EN = 'This looks like a card number. Remove it: requests cannot contain card numbers, and the ZUV team never needs them.';

describe('waitText', () => {
  it.each([
    [30, '1 min', '1 dk'],
    [61, '2 min', '2 dk'],
    [0, '1 min', '1 dk'],
    [3600, '60 min', '60 dk'],
    [5399, '90 min', '90 dk'],
    [5400, 'about 2 h', 'yaklaşık 2 sa'],
    [86_400, 'about 24 h', 'yaklaşık 24 sa'],
  ])('%i s', (seconds, english, turkish) => {
    expect(waitText(seconds)).toBe(english);
    setLanguage('tr');
    expect(waitText(seconds)).toBe(turkish);
  });
});

describe('supportErrorText', () => {
  it.each<[string, SiteErrorRecord, SupportErrorContext, string, string]>([
    ['a card refusal', { kind: 'validation', code: 'kart', field: 'body' }, 'reply', CARD_EN, 'Bu bir kart numarasına benziyor. Kaldır: kayıtlar kart numarası içeremez, ZUV ekibinin de buna hiç ihtiyacı olmaz.'],
    ['the open limit', { kind: 'conflict', code: 'acik-sinir' }, 'create', 'You already have 5 open requests. Close one you no longer need, or wait until the team resolves one.', 'Zaten 5 açık kaydın var. Artık gerekmeyeni kapat ya da ekibin birini çözmesini bekle.'],
    ['a suggestion past sharing', { kind: 'conflict', code: 'durum' }, 'share', 'This suggestion can no longer be made public.', 'Bu öneri artık herkese açılamaz.'],
    ['the daily requests', { kind: 'rateLimited', retryAfter: 30 }, 'create', 'You can open 5 requests a day. Try again in 1 min.', 'Günde 5 kayıt açabilirsin. 1 dk sonra tekrar dene.'],
    ['the daily messages', { kind: 'rateLimited', retryAfter: 5400 }, 'reply', 'You can send 30 messages a day. Try again in about 2 h.', 'Günde 30 mesaj gönderebilirsin. yaklaşık 2 sa sonra tekrar dene.'],
    ['an unverified account', { kind: 'emailUnverified' }, 'close', 'Verify your email to contact support.', 'Destek için önce e-postanı doğrula.'],
    ['no session', { kind: 'unauthenticated' }, 'create', 'Sign in to contact support.', 'Destek için giriş yap.'],
    ['a missing thread', { kind: 'notFound' }, 'thread', 'This request was not found.', 'Bu kayıt bulunamadı.'],
    ['a missing desk elsewhere', { kind: 'notFound' }, 'create', 'Support is not available on zuvskills.example yet. Try again later.', 'Destek zuvskills.example üzerinde henüz açık değil. Daha sonra tekrar dene.'],
    ['a 404 of the site', { kind: 'server', status: 404 }, 'thread', 'Support is not available on zuvskills.example yet. Try again later.', 'Destek zuvskills.example üzerinde henüz açık değil. Daha sonra tekrar dene.'],
    ['a plain browser', { kind: 'desktopOnly' }, 'reply', 'Support is not available on zuvskills.example yet. Try again later.', 'Destek zuvskills.example üzerinde henüz açık değil. Daha sonra tekrar dene.'],
    ['another validation', { kind: 'validation', code: 'gecersiz', field: 'id' }, 'close', 'Check what you wrote and try again.', 'Yazdıklarını kontrol edip tekrar dene.'],
    ['another conflict falls to the general text', { kind: 'conflict', code: 'baska' }, 'share', 'Check what you entered.', 'Girdiğin bilgileri kontrol et.'],
    ['a server failure falls to the general text', { kind: 'server', status: 500 }, 'thread', 'zuvskills.example had a problem. Try again.', 'zuvskills.example tarafında bir sorun oldu. Tekrar dene.'],
  ])('%s', (_name, error, context, english, turkish) => {
    expect(supportErrorText(error, context)).toBe(english);
    setLanguage('tr');
    expect(supportErrorText(error, context)).toBe(turkish);
  });
});

describe('problemText', () => {
  it.each([
    ['subject', 'card', CARD_EN],
    ['transactionId', 'kart', CARD_EN],
    ['kind', 'kind', 'Choose what this is about.'],
    ['subject', 'too-short', 'Use at least 3 characters.'],
    ['body', 'too-long', 'At most 4,000 characters.'],
    ['reply', 'required', 'Write a message first.'],
    ['transactionId', 'format', 'Use the id from your receipt: 3 to 64 letters, digits, _ or -.'],
    ['reply', 'too-short', 'Check this field.'],
  ] as const)('%s %s', (field, problem, text) => {
    expect(problemText(field, problem)).toBe(text);
  });
});

describe('labels', () => {
  it('names kinds, statuses and reports, with a fallback for words it does not know', () => {
    expect(['sorun', 'sikayet', 'oneri', 'hesap', 'toString'].map(kindLabel)).toEqual(['Problem', 'Complaint', 'Suggestion', 'Account and payments', 'Request']);
    expect(['acik', 'inceleme', 'cozuldu', 'x'].map(statusBadge)).toEqual([
      { text: 'Open', tone: 'outline' },
      { text: 'In review', tone: 'info' },
      { text: 'Resolved', tone: 'success' },
      { text: 'Open', tone: 'outline' },
    ]);
    expect(['kisi', 'sohbet', 'other'].map(reportTargetLabel)).toEqual(['Person', 'Chat message', 'Content']);
    expect(['kimlik', 'other'].map(reportReasonText)).toEqual(['Impersonation', 'Other']);
    expect(['kaldirildi', 'reddedildi', 'bekliyor'].map((status) => reportStatusBadge(status).text)).toEqual(['Removed', 'No action taken', 'Under review']);
    setLanguage('tr');
    expect(kindLabel('hesap')).toBe('Hesap ve ödeme');
    expect(reportTargetLabel('sohbet')).toBe('Sohbet mesajı');
  });
});
