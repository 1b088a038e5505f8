// The messages' words for a site error (sending, replying, undo, actions, reports, earlier
// messages), ahead of the shell's general site error text.
import { pickText } from '../../../i18n/text';
import { siteErrorText, type SiteErrorRecord } from '../../../ipc/site-errors';

function kindText(error: SiteErrorRecord): string | null {
  switch (error.kind) {
    case 'rateLimited':
      return pickText('You are writing very fast. Wait a little and try again.', 'Çok hızlı yazıyorsun. Biraz bekleyip yeniden dene.');
    case 'emailUnverified':
      return pickText('Verify your email to write messages.', 'Mesaj yazmak için e-posta adresini doğrula.');
    case 'unauthenticated':
      return pickText('Sign in to write messages.', 'Mesaj yazmak için giriş yap.');
    case 'notFound':
      return pickText('This conversation was not found.', 'Bu sohbet bulunamadı.');
    default:
      return null;
  }
}

function codeText(code: string | undefined): string | null {
  switch (code) {
    case 'mesaj-kapali':
      return pickText('This person is not taking messages right now.', 'Bu kişi şu an mesaj almıyor.');
    case 'yeni-hesap':
      return pickText('Your account is very new. Try again a little later.', 'Hesabın çok yeni. Biraz sonra yeniden dene.');
    case 'istek-bekliyor':
      return pickText(
        'Your request has not been accepted yet. You can keep writing once it is.',
        'İsteğin henüz kabul edilmedi. Kabul edilince yazmaya devam edebilirsin.',
      );
    case 'icerik':
      return pickText('The message could not be sent: empty, too long or not allowed.', 'Mesaj gönderilemedi: boş, çok uzun ya da uygunsuz.');
    default:
      return null;
  }
}

export function messagesErrorText(error: SiteErrorRecord): string {
  return kindText(error) ?? codeText(error.code) ?? siteErrorText(error);
}
