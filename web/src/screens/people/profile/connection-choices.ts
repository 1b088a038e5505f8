// The connection steps a profile offers, by the viewer's relation to the person and whether
// the site lets the viewer ask to connect: none on one's own profile.
import { pickText } from '../../../i18n/text';
import type { ConnectAction, Profile } from '../../../ipc/people-types';

export interface ConnectionChoice {
  action: ConnectAction;
  label: string;
  variant: 'primary' | 'secondary';
  /** The step is asked again in a dialog before it is taken. */
  confirm: boolean;
}

export function connectionChoices(profile: Pick<Profile, 'me' | 'rel' | 'can'>): ConnectionChoice[] {
  if (profile.me) return [];
  switch (profile.rel?.state ?? 'none') {
    case 'on':
      return [{ action: 'remove', label: pickText('Connected', 'Bağlantı kuruldu'), variant: 'secondary', confirm: true }];
    case 'out':
      return [{ action: 'cancel', label: pickText('Cancel request', 'İsteği geri çek'), variant: 'secondary', confirm: false }];
    case 'in':
      return [
        { action: 'accept', label: pickText('Accept request', 'İsteği kabul et'), variant: 'primary', confirm: false },
        { action: 'decline', label: pickText('Decline', 'Reddet'), variant: 'secondary', confirm: false },
      ];
    default:
      return profile.can?.connect ? [{ action: 'request', label: pickText('Connect', 'Bağlantı kur'), variant: 'primary', confirm: false }] : [];
  }
}

/** The status line after a step was taken. */
export function connectionDoneText(action: ConnectAction, name: string): string {
  switch (action) {
    case 'request':
      return pickText(`Request sent to ${name}.`, `${name} kişisine istek gönderildi.`);
    case 'cancel':
      return pickText('Request withdrawn.', 'İstek geri çekildi.');
    case 'accept':
      return pickText(`You and ${name} are connected.`, `${name} ile bağlantı kurdunuz.`);
    case 'decline':
      return pickText('Request declined.', 'İstek reddedildi.');
    case 'remove':
      return pickText(`You are no longer connected with ${name}.`, `${name} ile artık bağlantınız yok.`);
  }
}
