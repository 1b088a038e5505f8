// The one text of every failed management call, by the kind and code of the site error and the
// context naming what was attempted.
import { SITE_HOST } from '../../config/build-settings';
import { pickText } from '../../i18n/text';
import { siteCodeText, siteErrorText, type SiteErrorRecord } from '../../ipc/site-errors';
import { MOST_MODERATORS } from './permissions';

export type ManageErrorContext =
  | 'lists'
  | 'members'
  | 'perms'
  | 'role'
  | 'invite'
  | 'transfer'
  | 'accept-transfer'
  | 'insights'
  | 'log'
  | 'edit'
  | 'media'
  | 'delete'
  | 'topic'
  | 'chat';

type Pair = readonly [english: string, turkish: string];
const say = ([english, turkish]: Pair): string => pickText(english, turkish);

function forbiddenText(code: string, context: ManageErrorContext): string | null {
  switch (code) {
    case 'yetki':
      if (context === 'media') {
        return say([
          'Only the owner and moderators with the pictures permission can change pictures.',
          'Görselleri yalnız sahip ve görsel izni olan moderatörler değiştirebilir.',
        ]);
      }
      if (context === 'delete') {
        return say([
          'Only the owner can delete this community, and not while the ZUV team is reviewing it.',
          'Bu topluluğu yalnız sahibi silebilir; ZUV ekibi incelerken silinemez.',
        ]);
      }
      return say([
        'You are not allowed to do this here any more. Reload the community to see your current permissions.',
        'Burada artık bunu yapma iznin yok. Güncel izinlerini görmek için topluluğu yenile.',
      ]);
    case 'kapali':
      return context === 'chat'
        ? say(['This community is read-only for now.', 'Bu topluluk şu an yalnız okunuyor.'])
        : say(['This person does not accept community invitations.', 'Bu kişi topluluk davetlerini kabul etmiyor.']);
    case 'yeni-hesap':
      return context === 'transfer'
        ? say(['The new owner’s account must be at least 7 days old and verified.', 'Yeni sahibin hesabı en az 7 günlük ve doğrulanmış olmalı.'])
        : say([
            'Your account is less than two days old, so you can only invite people you are connected with.',
            'Hesabın iki günden yeni; şimdilik yalnız bağlantın olan kişileri davet edebilirsin.',
          ]);
    case 'cok-topluluk':
      return context === 'accept-transfer'
        ? say(['You already own 10 communities, the most one account can have.', 'Zaten 10 topluluğun sahibisin; bir hesap en fazla bu kadarına sahip olabilir.'])
        : say(['This moderator cannot own more communities.', 'Bu moderatör daha fazla topluluğun sahibi olamaz.']);
    case 'origin':
      return siteCodeText('origin');
    default:
      return null;
  }
}

const CONFLICT_TEXTS: Readonly<Record<string, () => string>> = {
  'yonetici-siniri': () =>
    pickText(
      `A community can have at most ${MOST_MODERATORS} moderators. Remove one to make room.`,
      `En çok ${MOST_MODERATORS} moderatör olabilir. Birini çıkarınca yer açılır.`,
    ),
  'devir-var': () => say(['An ownership offer is already open. Withdraw it first.', 'Açık bir devir teklifi var. Önce onu geri çek.']),
  devir: () => say(['The offer is no longer valid: it expired or was withdrawn.', 'Teklif artık geçerli değil: süresi doldu ya da geri çekildi.']),
  durum: () => say(['This person is banned. Lift the ban before inviting them.', 'Bu kişi yasaklı. Davet etmeden önce yasağı kaldır.']),
  sahip: () => say(['The owner cannot leave. Hand the community to a moderator first.', 'Sahip ayrılamaz. Önce topluluğu bir moderatöre devret.']),
};

function notFoundText(context: ManageErrorContext): string {
  switch (context) {
    case 'invite':
      return say(['No one with this username was found.', 'Bu kullanıcı adıyla kimse bulunamadı.']);
    case 'role':
      return say([
        'No member with this username was found. Only members can become moderators.',
        'Bu kullanıcı adıyla bir üye bulunamadı. Yalnız üyeler moderatör olabilir.',
      ]);
    case 'transfer':
      return say(['Ownership cannot go to this moderator right now.', 'Sahiplik şu an bu moderatöre geçemez.']);
    case 'members':
    case 'perms':
      return say(['This person is no longer on this list. Reload the list.', 'Bu kişi artık bu listede değil. Listeyi yenile.']);
    case 'topic':
      return say(['This topic is no longer there.', 'Bu konu artık yok.']);
    case 'chat':
      return say([
        'This message is gone already, or it belongs to a moderator only the owner can remove.',
        'Bu mesaj zaten silinmiş ya da yalnız sahibin silebileceği bir moderatöre ait.',
      ]);
    case 'insights':
    case 'log':
    case 'lists':
      return pickText(`This is not available to you, or not on ${SITE_HOST} yet.`, `Bu sana açık değil ya da ${SITE_HOST}’da henüz yok.`);
    default:
      return say(['This community is no longer there.', 'Bu topluluk artık yok.']);
  }
}

function validationText(code: string, context: ManageErrorContext): string | null {
  switch (code) {
    case 'gorsel':
      return say(['This file is not a picture. Choose WebP, JPEG or PNG.', 'Bu dosya görsel değil. WebP, JPEG ya da PNG seç.']);
    case 'icerik':
      return say(['Some of this text breaks the community rules. Change it and try again.', 'Bu metnin bir kısmı topluluk kurallarına uymuyor. Değiştirip yeniden dene.']);
    case 'ayrilmis':
      return siteCodeText('ayrilmis');
    case 'gecersiz':
      return context === 'invite' || context === 'role'
        ? say(['Enter a username like @ada.', '@ada gibi bir kullanıcı adı yaz.'])
        : say(['A field is missing or not valid.', 'Bir alan eksik ya da hatalı.']);
    default:
      return null;
  }
}

export function manageErrorText(error: SiteErrorRecord, context: ManageErrorContext): string {
  const code = typeof error.code === 'string' ? error.code : '';
  switch (error.kind) {
    case 'forbidden':
      return forbiddenText(code, context) ?? siteErrorText(error);
    case 'conflict':
      return CONFLICT_TEXTS[code]?.() ?? siteErrorText(error);
    case 'notFound':
      return notFoundText(context);
    case 'validation':
      return validationText(code, context) ?? siteErrorText(error);
    case 'tooLarge':
      return say(['The picture is too large even after shrinking. Try a smaller one.', 'Görsel küçültüldükten sonra da çok büyük. Daha küçük bir görsel dene.']);
    case 'unavailable':
      return code === 'gorsel-kapali'
        ? pickText(`Picture uploads are switched off on ${SITE_HOST} right now.`, `${SITE_HOST}’da görsel yükleme şu an kapalı.`)
        : siteErrorText(error);
    case 'rateLimited': {
      if (context === 'media') return say(['You reached today’s upload limit. Try again tomorrow.', 'Bugünlük yükleme hakkın doldu. Yarın yeniden dene.']);
      const minutes = Math.max(1, Math.ceil((error.retryAfter ?? 0) / 60));
      return pickText(`Too many changes for now. Try again in ${minutes} min.`, `Şimdilik çok fazla değişiklik. ${minutes} dk sonra yeniden dene.`);
    }
    case 'emailUnverified':
      return say(['Verify your email first.', 'Önce e-postanı doğrula.']);
    case 'unauthenticated':
      return say(['Sign in to continue.', 'Devam etmek için giriş yap.']);
    default:
      return siteErrorText(error);
  }
}

/** A failure shown as an empty state: the call cannot run here, or the site has nothing to show. */
export const isNotAvailable = (error: SiteErrorRecord): boolean => error.kind === 'desktopOnly' || (error.kind === 'notFound' && error.code === 'yok');
