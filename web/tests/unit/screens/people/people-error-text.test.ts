// The people screens' error words: the codes with texts of their own, the two contexts of a
// missing profile or list, the rate limits, the length codes, and the general fallbacks.
import { afterEach, describe, expect, it } from 'vitest';
import { setLanguage } from '../../../../src/i18n';
import type { SiteErrorRecord } from '../../../../src/ipc/site-errors';
import { peopleErrorText } from '../../../../src/screens/people/people-error-text';

afterEach(() => setLanguage('en'));

describe('peopleErrorText', () => {
  it.each<[string, SiteErrorRecord, 'profile' | 'list', string, string]>([
    ['many waiting requests', { kind: 'rateLimited', code: 'cok-bekleyen', retryAfter: 60 }, 'profile', 'You have 50 requests waiting. Withdraw some first.', 'Bekleyen 50 isteğin var. Önce bazılarını geri çek.'],
    ['another rate limit', { kind: 'rateLimited', retryAfter: 60 }, 'list', 'Too many changes in a short time. Wait a little and try again.', 'Kısa sürede çok fazla değişiklik. Biraz bekleyip tekrar dene.'],
    ['a missing profile', { kind: 'notFound', code: 'yok' }, 'profile', 'This profile is not available.', 'Bu profil açık değil.'],
    ['a missing list', { kind: 'notFound' }, 'list', 'People are not available on zuvskills.example right now.', 'Kişiler şu an zuvskills.example üzerinde kullanılamıyor.'],
    ['banned words', { kind: 'validation', code: 'icerik', field: 'motto' }, 'profile', 'This text contains words that are not allowed.', 'Bu metin izin verilmeyen sözcükler içeriyor.'],
    ['an invalid value', { kind: 'validation', code: 'gecersiz', field: 'user' }, 'list', 'Check what you entered.', 'Girdiğin bilgileri kontrol et.'],
    ['a closed person', { kind: 'forbidden', code: 'kapali' }, 'profile', 'This person does not take requests or messages right now.', 'Bu kişi şu an istek ya da mesaj almıyor.'],
    ['a taken handle', { kind: 'conflict', code: 'alinmis', field: 'handle' }, 'profile', 'This handle is taken. Pick another one.', 'Bu kullanıcı adı alınmış. Başka bir tane seç.'],
    ['a reserved name', { kind: 'validation', code: 'ayrilmis' }, 'profile', 'This name is reserved for the ZUV team. Pick another one.', 'Bu ad ZUV ekibine ayrılmış. Başka bir ad seç.'],
    ['a full showcase', { kind: 'conflict', code: 'vitrin-dolu', field: 'skill' }, 'profile', 'Your showcase is full. Unpin a skill first.', 'Vitrinin dolu. Önce bir skill’i kaldır.'],
    ['an unusable picture', { kind: 'validation', code: 'gorsel' }, 'profile', 'This picture cannot be used. Use a PNG, JPEG or WebP image.', 'Bu görsel kullanılamıyor. PNG, JPEG ya da WebP bir görsel kullan.'],
    ['pictures turned off', { kind: 'forbidden', code: 'gorsel-kapali' }, 'profile', 'Picture uploads are turned off for now.', 'Görsel yükleme şu an kapalı.'],
    ['a picture too large', { kind: 'tooLarge' }, 'profile', 'This picture is too large. Try a smaller one.', 'Görsel çok büyük. Daha küçük bir görsel dene.'],
    ['a text too long', { kind: 'validation', code: 'too-long', field: 'bio' }, 'profile', 'Check the length of what you entered.', 'Girdiğin metnin uzunluğunu kontrol et.'],
    ['a text too short', { kind: 'validation', code: 'too-short' }, 'list', 'Check the length of what you entered.', 'Girdiğin metnin uzunluğunu kontrol et.'],
    ['an empty text', { kind: 'validation', code: 'required' }, 'list', 'Check the length of what you entered.', 'Girdiğin metnin uzunluğunu kontrol et.'],
    ['no connection', { kind: 'offline' }, 'list', 'No connection to zuvskills.example. Check your network.', 'zuvskills.example ile bağlantı yok. Ağını kontrol et.'],
    ['a signed-out call', { kind: 'unauthenticated' }, 'profile', 'Sign in to continue.', 'Devam etmek için giriş yap.'],
    ['a call outside the desktop', { kind: 'desktopOnly' }, 'list', 'Available in the desktop app.', 'Masaüstü uygulamasında kullanılabilir.'],
    ['an unknown code of a refusal', { kind: 'forbidden', code: 'baska' }, 'profile', 'Check what you entered.', 'Girdiğin bilgileri kontrol et.'],
    ['a length code outside validation', { kind: 'conflict', code: 'too-long' }, 'profile', 'This is too long.', 'Bu çok uzun.'],
  ])('words %s', (_case, error, context, english, turkish) => {
    setLanguage('en');
    expect(peopleErrorText(error, context)).toBe(english);
    setLanguage('tr');
    expect(peopleErrorText(error, context)).toBe(turkish);
  });

  it('keeps the general missing text for a missing item outside both contexts', () => {
    expect(peopleErrorText({ kind: 'notFound' }, 'action')).toBe('It is no longer there.');
  });
});
