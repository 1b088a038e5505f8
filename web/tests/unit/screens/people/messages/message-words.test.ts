// The link rule of a first message, the composer's counter, keys and text after a failure, and
// the messages' error words.
import { afterEach, describe, expect, it } from 'vitest';
import { setLanguage } from '../../../../../src/i18n';
import type { SiteErrorRecord } from '../../../../../src/ipc/site-errors';
import { counterText, isSendKey, textAfterFailure, type SendKey } from '../../../../../src/screens/people/messages/composer-rules';
import { containsLink } from '../../../../../src/screens/people/messages/link-rule';
import { messagesErrorText } from '../../../../../src/screens/people/messages/messages-error-text';

afterEach(() => setLanguage('en'));

describe('containsLink', () => {
  it.each<[string, boolean]>([
    ['see example.com', true],
    ['x.com.tr', true],
    ['EXAMPLE.IO', true],
    ['mail@site.dev', true],
    ['www.', true],
    ['go to WWW.thing', true],
    ['http://localhost', true],
    ['HTTPS://x', true],
    ['my_site-1.app/path', true],
    ['word.DEV', true],
    ['ends a sentence with site.sh.', true],
    ['(look: a.to)', true],
    ['a.b', false],
    ['version 1.2', false],
    ['a.comb', false],
    ['x.com2', false],
    ['dots.. com', false],
    ['plain words, no links', false],
    ['', false],
    ['httpx:// is no scheme', false],
  ])('%j', (text, expected) => {
    expect(containsLink(text)).toBe(expected);
  });

  it('gives the same answer on every call (no state kept between tests)', () => {
    expect([containsLink('a.io'), containsLink('a.io'), containsLink('a.io')]).toEqual([true, true, true]);
  });
});

describe('counterText', () => {
  it.each<[number, string | null]>([
    [0, null],
    [1799, null],
    [1800, '1800/2000'],
    [2000, '2000/2000'],
  ])('%i characters', (length, expected) => {
    expect(counterText(length)).toBe(expected);
  });
});

describe('isSendKey', () => {
  const enter: SendKey = { key: 'Enter', shiftKey: false, isComposing: false, keyCode: 13 };
  it.each<[string, SendKey, boolean]>([
    ['Enter', enter, true],
    ['Shift+Enter', { ...enter, shiftKey: true }, false],
    ['Enter during a composition', { ...enter, isComposing: true }, false],
    ['Enter with the composing key code of WebKitGTK', { ...enter, keyCode: 229 }, false],
    ['another key', { ...enter, key: 'a', keyCode: 65 }, false],
  ])('%s', (_case, event, expected) => {
    expect(isSendKey(event)).toBe(expected);
  });
});

describe('textAfterFailure', () => {
  it.each<[string, string, boolean, string]>([
    ['an empty box of a composer that puts text back', '', true, 'sent text'],
    ['a box the user typed into meanwhile', 'new text', true, 'new text'],
    ['a composer that does not put text back', '', false, ''],
  ])('%s', (_case, current, restore, expected) => {
    expect(textAfterFailure(current, 'sent text', restore)).toBe(expected);
  });
});

describe('messagesErrorText', () => {
  it.each<[string, SiteErrorRecord, string, string]>([
    ['writing too fast', { kind: 'rateLimited', code: 'icerik' }, 'You are writing very fast. Wait a little and try again.', 'Çok hızlı yazıyorsun. Biraz bekleyip yeniden dene.'],
    ['an unverified email', { kind: 'emailUnverified' }, 'Verify your email to write messages.', 'Mesaj yazmak için e-posta adresini doğrula.'],
    ['a signed-out call', { kind: 'unauthenticated', code: 'mesaj-kapali' }, 'Sign in to write messages.', 'Mesaj yazmak için giriş yap.'],
    ['a missing conversation', { kind: 'notFound', code: 'yok' }, 'This conversation was not found.', 'Bu sohbet bulunamadı.'],
    ['closed messages', { kind: 'forbidden', code: 'mesaj-kapali' }, 'This person is not taking messages right now.', 'Bu kişi şu an mesaj almıyor.'],
    ['a new account', { kind: 'forbidden', code: 'yeni-hesap' }, 'Your account is very new. Try again a little later.', 'Hesabın çok yeni. Biraz sonra yeniden dene.'],
    ['a waiting request', { kind: 'conflict', code: 'istek-bekliyor' }, 'Your request has not been accepted yet. You can keep writing once it is.', 'İsteğin henüz kabul edilmedi. Kabul edilince yazmaya devam edebilirsin.'],
    ['a refused text', { kind: 'validation', code: 'icerik' }, 'The message could not be sent: empty, too long or not allowed.', 'Mesaj gönderilemedi: boş, çok uzun ya da uygunsuz.'],
    ['no connection', { kind: 'offline' }, 'No connection to zuvskills.example. Check your network.', 'zuvskills.example ile bağlantı yok. Ağını kontrol et.'],
    ['a call outside the desktop', { kind: 'desktopOnly' }, 'Available in the desktop app.', 'Masaüstü uygulamasında kullanılabilir.'],
  ])('words %s', (_case, error, english, turkish) => {
    setLanguage('en');
    expect(messagesErrorText(error)).toBe(english);
    setLanguage('tr');
    expect(messagesErrorText(error)).toBe(turkish);
  });
});
