// The community screens' words for a failed call, by the screen part that met it: the site's
// code first, then the error's kind, then the shell's general text of a site error.
import { pickText } from '../../i18n/text';
import { isSiteErrorKind, siteCodeText, siteErrorText, type SiteErrorRecord } from '../../ipc/site-errors';

/** Where the failure was met; "topics" is the page's topic list and speaks as the page does. */
export type CommunityErrorContext = 'page' | 'topics' | 'chat' | 'join' | 'report' | 'create' | 'members';

type TextPair = readonly [english: string, turkish: string];

/** Codes whose sentence is the same wherever they are met. */
const CODE_TEXTS: Readonly<Record<string, TextPair>> = {
  uye: ['Join this community to do this.', 'Bunun için topluluğa katıl.'],
  'uye-degil': ['The chat is open to members only.', 'Sohbet yalnız üyelere açık.'],
  alinmis: ['This address is taken. Try another one.', 'Bu adres alınmış. Başka bir tane dene.'],
  ayrilmis: ['This name is reserved for the ZUV team. Pick another one.', 'Bu ad ZUV ekibine ayrılmış. Başka bir ad seç.'],
  'cok-topluluk': [
    'You already run 10 communities, the most one account can have.',
    'Zaten 10 topluluk yönetiyorsun; bir hesap en fazla bu kadar kurabilir.',
  ],
  'yeni-hesap': ['Your account is very new. Try again a little later.', 'Hesabın çok yeni. Biraz sonra yeniden dene.'],
};

/** Codes with their own sentence in one context; elsewhere the shell's text of the code. */
const CONTEXT_CODE_TEXTS: Readonly<Record<string, { context: CommunityErrorContext; text: TextPair }>> = {
  sahip: {
    context: 'join',
    text: [
      'Founders cannot leave their community. Hand it to a moderator first in Manage → Members.',
      'Kurucu topluluğundan ayrılamaz. Önce Yönet → Üyeler bölümünden bir moderatöre devret.',
    ],
  },
  icerik: {
    context: 'chat',
    text: [
      'The message was not sent: it is empty, too long, has more than three links or words that are not allowed.',
      'Mesaj gönderilmedi: boş, çok uzun, üçten fazla bağlantı ya da izin verilmeyen sözcükler içeriyor.',
    ],
  },
  yetki: {
    context: 'join',
    text: ['You cannot join this community right now.', 'Bu topluluğa şu an katılamazsın.'],
  },
};

const pick = (pair: TextPair) => pickText(pair[0], pair[1]);

function codeText(code: string, context: CommunityErrorContext): string | null {
  if (code === 'kapali') {
    return context === 'chat'
      ? pickText('This community is read-only for now.', 'Bu topluluk şu an yalnız okunuyor.')
      : pickText('This person does not accept invitations.', 'Bu kişi davet kabul etmiyor.');
  }
  if (Object.hasOwn(CODE_TEXTS, code)) return pick(CODE_TEXTS[code] as TextPair);
  if (Object.hasOwn(CONTEXT_CODE_TEXTS, code)) {
    const entry = CONTEXT_CODE_TEXTS[code] as { context: CommunityErrorContext; text: TextPair };
    return entry.context === context ? pick(entry.text) : siteCodeText(code);
  }
  return null;
}

function kindText(error: SiteErrorRecord, context: CommunityErrorContext): string | null {
  switch (error.kind) {
    case 'notFound':
      return context === 'chat'
        ? pickText('This message is no longer there.', 'Bu mesaj artık yok.')
        : pickText(
            'This community is not available. The address may be wrong, it may have closed, or it is open to members only.',
            'Bu topluluk açılamadı. Adres yanlış olabilir, topluluk kapanmış ya da yalnız üyelerine açık olabilir.',
          );
    case 'validation':
      if (error.code === 'gecersiz' && context === 'report') {
        return pickText('This could not be reported. You cannot report your own posts.', 'Bu şikâyet edilemedi. Kendi yazdıklarını şikâyet edemezsin.');
      }
      return context === 'chat' ? pickText('The message was not sent: it is empty or too long.', 'Mesaj gönderilmedi: boş ya da çok uzun.') : null;
    case 'rateLimited': {
      if (context === 'chat') return pickText('You are writing very fast. Wait a moment and try again.', 'Çok hızlı yazıyorsun. Biraz bekleyip yeniden dene.');
      const seconds = Number.isFinite(error.retryAfter) ? (error.retryAfter as number) : 0;
      const minutes = Math.max(1, Math.ceil(seconds / 60));
      return pickText(`Too many tries for now. Try again in ${minutes} min.`, `Şimdilik çok fazla deneme. ${minutes} dk sonra yeniden dene.`);
    }
    case 'emailUnverified':
      return pickText('Verify your email first.', 'Önce e-postanı doğrula.');
    case 'unauthenticated':
      return pickText('Sign in to continue.', 'Devam etmek için giriş yap.');
    default:
      return null;
  }
}

/** The message of a failed community call met in `context` ("page" when not given). */
export function communityErrorText(error: SiteErrorRecord, context: CommunityErrorContext = 'page'): string {
  if (!isSiteErrorKind(error.kind)) return siteErrorText({ kind: 'internal' });
  const own = (error.code ? codeText(error.code, context) : null) ?? kindText(error, context);
  return own ?? siteErrorText(error);
}
