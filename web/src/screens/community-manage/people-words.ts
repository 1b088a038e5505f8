// The words of the people lists: list labels and empty texts, the meta word by state, the action
// labels, the confirmations that ask first and the success texts.
import { pickText } from '../../i18n/text';
import type { PeopleList } from '../../ipc/manage-types';
import type { EntryAction } from './entry-actions';

export function listLabel(list: PeopleList): string {
  switch (list) {
    case 'uye':
      return pickText('Members', 'Üyeler');
    case 'istek':
      return pickText('Requests', 'İstekler');
    case 'davet':
      return pickText('Invitations', 'Davetler');
    default:
      return pickText('Banned', 'Yasaklılar');
  }
}

export function listEmptyText(list: PeopleList): string {
  switch (list) {
    case 'uye':
      return pickText('No members yet.', 'Henüz üye yok.');
    case 'istek':
      return pickText('No requests are waiting.', 'Bekleyen istek yok.');
    case 'davet':
      return pickText('No invitations are open.', 'Bekleyen davet yok.');
    default:
      return pickText('Nobody is banned.', 'Yasaklı kimse yok.');
  }
}

export function stateWord(state: string | null): string {
  switch (state) {
    case 'istek':
      return pickText('asked', 'istek gönderdi');
    case 'davet':
      return pickText('invited', 'davet edildi');
    case 'yasakli':
      return pickText('banned', 'yasaklandı');
    default:
      return pickText('joined', 'katıldı');
  }
}

export function actionLabel(action: EntryAction): string {
  switch (action) {
    case 'accept':
      return pickText('Accept', 'Kabul et');
    case 'decline':
      return pickText('Decline', 'Reddet');
    case 'withdraw':
      return pickText('Withdraw invitation', 'Daveti geri al');
    case 'unban':
      return pickText('Lift ban', 'Yasağı kaldır');
    case 'promote':
      return pickText('Make moderator', 'Moderatör yap');
    case 'demote':
      return pickText('Remove as moderator', 'Moderatörlükten al');
    case 'remove':
      return pickText('Remove from community', 'Topluluktan çıkar');
    default:
      return pickText('Ban', 'Yasakla');
  }
}

export interface AskFirst {
  title: string;
  consequence: string;
  confirm: string;
  danger: boolean;
}

function comebackText(visibility: string): string {
  if (visibility === 'gizli') return pickText('They can only come back with a new invitation.', 'Ancak yeni bir davetle geri dönebilir.');
  if (visibility === 'onayli') return pickText('They can ask to join again.', 'Yeniden katılma isteği gönderebilir.');
  return pickText('They can join again at any time.', 'İstediği zaman yeniden katılabilir.');
}

export function askFirstOf(action: 'demote' | 'remove' | 'ban', name: string, visibility: string): AskFirst {
  switch (action) {
    case 'ban':
      return {
        title: pickText(`Ban ${name}?`, `${name} yasaklansın mı?`),
        consequence: pickText(
          `${name} is removed and can no longer see this community, join it or be invited until you lift the ban.`,
          `${name} çıkarılır; yasağı kaldırana kadar bu topluluğu göremez, katılamaz ve davet edilemez.`,
        ),
        confirm: pickText('Ban', 'Yasakla'),
        danger: true,
      };
    case 'demote':
      return {
        title: pickText(`Remove ${name} as moderator?`, `${name} moderatörlükten alınsın mı?`),
        consequence: pickText(`${name} stays a member and loses every moderator permission.`, `${name} üye olarak kalır ve bütün moderatör izinlerini kaybeder.`),
        confirm: pickText('Remove as moderator', 'Moderatörlükten al'),
        danger: false,
      };
    default:
      return {
        title: pickText(`Remove ${name}?`, `${name} çıkarılsın mı?`),
        consequence: `${pickText(`${name} loses access to the members’ topics and the chat.`, `${name} üyelere açık konulara ve sohbete erişimini kaybeder.`)} ${comebackText(visibility)}`,
        confirm: pickText('Remove', 'Çıkar'),
        danger: true,
      };
  }
}

export function successText(action: EntryAction, name: string, state: string | null): string {
  switch (action) {
    case 'accept':
      return state === 'uye' ? pickText(`${name} joined the community.`, `${name} topluluğa katıldı.`) : pickText(`${name} is no longer waiting.`, `${name} artık beklemiyor.`);
    case 'decline':
      return pickText(`The request from ${name} was declined.`, `${name} isteği reddedildi.`);
    case 'withdraw':
      return pickText(`The invitation to ${name} was withdrawn.`, `${name} daveti geri alındı.`);
    case 'unban':
      return pickText(`${name} is no longer banned.`, `${name} artık yasaklı değil.`);
    case 'promote':
      return pickText(`${name} is now a moderator.`, `${name} artık moderatör.`);
    case 'demote':
      return pickText(`${name} is a member again.`, `${name} artık üye.`);
    case 'remove':
      return pickText(`${name} was removed from the community.`, `${name} topluluktan çıkarıldı.`);
    default:
      return pickText(`${name} is banned.`, `${name} yasaklandı.`);
  }
}
