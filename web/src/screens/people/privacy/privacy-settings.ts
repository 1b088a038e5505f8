// The privacy and notification settings as the panel offers them: the keys a change may carry,
// the choices of each, the bits of the bit sets with their words, and the patch of one change.
import { pickText } from '../../../i18n/text';
import type { Settings } from '../../../ipc/people-types';

export type SettingKey = 'profile_public' | 'discoverable' | 'allow_connect' | 'allow_message' | 'show_activity' | 'notify_app' | 'notify_mail' | 'mail_news';

/** One change: a single key with its new value. */
export type SettingsPatch = Partial<Record<SettingKey, number>>;

/** The switches: 1 on, 0 off. */
export const SWITCH_KEYS = ['profile_public', 'discoverable', 'mail_news'] as const;

/** Who may send connection requests: everyone or no one (the site refuses 1). */
export const CONNECT_CHOICES = [2, 0] as const;

/** Who may start a conversation: everyone, connections only, no one. */
export const MESSAGE_CHOICES = [2, 1, 0] as const;

export const ACTIVITY_BITS = [1, 2, 4, 8] as const;

/** The notified events, the same bits for the in-app and the e-mail notifications. */
export const NOTIFY_BITS = [1, 2, 4, 8, 16, 32, 64] as const;

export function hasBit(value: number, bit: number): boolean {
  return (value & bit) !== 0;
}

export function withBit(value: number, bit: number, on: boolean): number {
  return on ? value | bit : value & ~bit;
}

/** The patch that sets `key` to `value`; none when the settings already hold it. */
export function settingPatch(settings: Settings, key: SettingKey, value: number): SettingsPatch | null {
  return settings[key] === value ? null : { [key]: value };
}

/** The settings stay read-only until the site says the account is verified. */
export function isReadOnly(settings: Settings): boolean {
  return !settings.verified;
}

export function switchLabel(key: (typeof SWITCH_KEYS)[number]): { label: string; help: string } {
  switch (key) {
    case 'profile_public':
      return {
        label: pickText('Public profile', 'Herkese açık profil'),
        help: pickText('Everyone can see your profile. Off, only you can.', 'Profilini herkes görebilir. Kapalıyken yalnızca sen görürsün.'),
      };
    case 'discoverable':
      return {
        label: pickText('Show me in people search', 'Beni kişi aramasında göster'),
        help: pickText('You appear in the people directory and in search.', 'Kişi listesinde ve aramada görünürsün.'),
      };
    case 'mail_news':
      return {
        label: pickText('News and suggestions by email', 'E-postayla haberler ve öneriler'),
        help: pickText('Now and then, what is new on the site and people you may like.', 'Arada bir, sitedeki yenilikler ve sevebileceğin kişiler.'),
      };
  }
}

export function connectChoiceLabel(value: (typeof CONNECT_CHOICES)[number]): string {
  return value === 2 ? pickText('Everyone', 'Herkes') : pickText('No one', 'Hiç kimse');
}

export function messageChoiceLabel(value: (typeof MESSAGE_CHOICES)[number]): string {
  if (value === 2) return pickText('Everyone', 'Herkes');
  if (value === 1) return pickText('Connections', 'Bağlantılarım');
  return pickText('No one', 'Hiç kimse');
}

export function activityBitLabel(bit: (typeof ACTIVITY_BITS)[number]): string {
  switch (bit) {
    case 1:
      return pickText('Comments and topics', 'Yorumlar ve konular');
    case 2:
      return pickText('Showcase', 'Vitrin');
    case 4:
      return pickText('Tokens and badges', 'Jetonlar ve rozetler');
    case 8:
      return pickText('Communities joined', 'Katıldığı topluluklar');
  }
}

export function notifyBitLabel(bit: (typeof NOTIFY_BITS)[number]): string {
  switch (bit) {
    case 1:
      return pickText('New follower', 'Yeni takipçi');
    case 2:
      return pickText('Connection requests', 'Bağlantı istekleri');
    case 4:
      return pickText('New message', 'Yeni mesaj');
    case 8:
      return pickText('Replies', 'Yanıtlar');
    case 16:
      return pickText('Updates from people you follow', 'Takip ettiklerinden güncellemeler');
    case 32:
      return pickText('Tokens and badges', 'Jetonlar ve rozetler');
    case 64:
      return pickText('News from your communities', 'Topluluklarından haberler');
  }
}
