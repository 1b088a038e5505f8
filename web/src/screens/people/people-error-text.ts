// The people screens' words for a site error, by the context that met it ("profile" for a
// profile being opened, "list" for the people lists); the rest is the shell's general text.
import { SITE_HOST } from '../../config/build-settings';
import { pickText } from '../../i18n/text';
import { siteCodeText, siteErrorText, type SiteErrorRecord } from '../../ipc/site-errors';

export type PeopleErrorContext = 'profile' | 'list' | 'action';

function codeText(code: string | undefined): string | null {
  switch (code) {
    case 'kapali':
      return pickText('This person does not take requests or messages right now.', 'Bu kişi şu an istek ya da mesaj almıyor.');
    case 'alinmis':
      return pickText('This handle is taken. Pick another one.', 'Bu kullanıcı adı alınmış. Başka bir tane seç.');
    case 'ayrilmis':
    case 'icerik':
    case 'gecersiz':
      return siteCodeText(code);
    case 'vitrin-dolu':
      return pickText('Your showcase is full. Unpin a skill first.', 'Vitrinin dolu. Önce bir skill’i kaldır.');
    case 'gorsel':
      return pickText('This picture cannot be used. Use a PNG, JPEG or WebP image.', 'Bu görsel kullanılamıyor. PNG, JPEG ya da WebP bir görsel kullan.');
    case 'gorsel-kapali':
      return pickText('Picture uploads are turned off for now.', 'Görsel yükleme şu an kapalı.');
    default:
      return null;
  }
}

const LENGTH_CODES: ReadonlySet<string> = new Set(['too-long', 'too-short', 'required']);

export function peopleErrorText(error: SiteErrorRecord, context: PeopleErrorContext): string {
  if (error.kind === 'rateLimited') {
    return error.code === 'cok-bekleyen'
      ? pickText('You have 50 requests waiting. Withdraw some first.', 'Bekleyen 50 isteğin var. Önce bazılarını geri çek.')
      : pickText('Too many changes in a short time. Wait a little and try again.', 'Kısa sürede çok fazla değişiklik. Biraz bekleyip tekrar dene.');
  }
  if (error.kind === 'notFound' && context === 'profile') return pickText('This profile is not available.', 'Bu profil açık değil.');
  if (error.kind === 'notFound' && context === 'list') {
    return pickText(`People are not available on ${SITE_HOST} right now.`, `Kişiler şu an ${SITE_HOST} üzerinde kullanılamıyor.`);
  }
  const own = codeText(error.code);
  if (own !== null) return own;
  if (error.kind === 'tooLarge') return pickText('This picture is too large. Try a smaller one.', 'Görsel çok büyük. Daha küçük bir görsel dene.');
  if (error.kind === 'validation' && error.code !== undefined && LENGTH_CODES.has(error.code)) {
    return pickText('Check the length of what you entered.', 'Girdiğin metnin uzunluğunu kontrol et.');
  }
  return siteErrorText(error);
}
