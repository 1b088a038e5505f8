// The account menu of the top bar: who is signed in, the account's places and signing out.
import { ChevronDown } from 'lucide-react';
import { pickText } from '../../i18n/text';
import { SITE_HOST } from '../../config/build-settings';
import { firstLetter, Menu, type MenuItem, OutsideText } from '../../ui';
import { openMessages, openOwnProfile, openPeople } from '../navigation';
import { UnreadMark } from './unread-marks';

export interface AccountRecord {
  name: string;
  email: string;
  verified?: boolean;
  credits?: number;
  offline?: boolean;
  preview?: boolean;
}

export interface AccountMenuProps {
  account: AccountRecord;
  onDashboard: () => void;
  onDeveloper: () => void;
  onSupport: () => void;
  onSettings: () => void;
  onSignOut: () => void;
  onVerify?: () => void;
  onSignIn?: () => void;
  /** The screen-reader text of the Messages item's unread mark. */
  messagesMark?: string | null;
}

/** The avatar's letter: the first letter of the name, else of the e-mail, else "?", in capitals. */
export function avatarLetter(account: Pick<AccountRecord, 'name' | 'email'>): string {
  return (firstLetter(account.name) ?? firstLetter(account.email) ?? '?').toLocaleUpperCase();
}

function stateLine(account: AccountRecord): { text: string; tone: 'neutral' | 'warning' | 'success' } {
  if (account.preview) return { text: pickText(`No ${SITE_HOST} account`, `${SITE_HOST} hesabı yok`), tone: 'neutral' };
  if (account.offline) return { text: pickText('Offline: showing your saved account', 'Çevrimdışı: kayıtlı hesabın gösteriliyor'), tone: 'warning' };
  if (account.verified === false) return { text: pickText('Email not verified', 'E-posta doğrulanmadı'), tone: 'warning' };
  return { text: pickText('Email verified', 'E-posta doğrulandı'), tone: 'success' };
}

export function AccountMenu(props: AccountMenuProps) {
  const { account } = props;
  const unverified = !account.preview && account.verified === false;
  const label = [
    pickText(`Account menu, ${account.name}`, `Hesap menüsü, ${account.name}`),
    ...(unverified ? [pickText('email not verified', 'e-posta doğrulanmadı')] : []),
    ...(account.offline ? [pickText('offline', 'çevrimdışı')] : []),
  ].join(', ');
  const state = stateLine(account);
  const items: MenuItem[] = [
    ...(account.preview && props.onSignIn ? [{ id: 'sign-in', label: pickText(`Sign in to ${SITE_HOST}`, `${SITE_HOST} hesabına giriş yap`), onSelect: props.onSignIn }] : []),
    ...(unverified && props.onVerify ? [{ id: 'verify', label: pickText('Verify email', 'E-postayı doğrula'), onSelect: props.onVerify }] : []),
    { id: 'dashboard', label: pickText('Dashboard', 'Panel'), onSelect: props.onDashboard },
    ...(account.preview
      ? []
      : [
          { id: 'profile', label: pickText('Your profile', 'Profilin'), onSelect: openOwnProfile },
          {
            id: 'messages',
            label: props.messagesMark ? (
              <>
                {pickText('Messages', 'Mesajlar')}
                <UnreadMark text={props.messagesMark} />
              </>
            ) : (
              pickText('Messages', 'Mesajlar')
            ),
            onSelect: () => openMessages(),
          },
          { id: 'people', label: pickText('People', 'Kişiler'), onSelect: () => openPeople() },
        ]),
    { id: 'developer', label: pickText('Developer portal', 'Geliştirici portalı'), onSelect: props.onDeveloper },
    { id: 'support', label: pickText('Help & support', 'Yardım ve destek'), onSelect: props.onSupport },
    { id: 'settings', label: pickText('Settings', 'Ayarlar'), onSelect: props.onSettings },
    { type: 'separator', id: 'end' },
    account.preview
      ? { id: 'leave-preview', label: pickText('Leave preview', 'Önizlemeden çık'), onSelect: props.onSignOut }
      : { id: 'sign-out', label: pickText('Sign out', 'Çıkış yap'), onSelect: props.onSignOut },
  ];
  const header = (
    <div className="dk-account-header">
      <span className="dk-avatar" data-size="32" aria-hidden>
        {avatarLetter(account)}
      </span>
      <span className="dk-account-who">
        <OutsideText className="dk-account-name" text={account.name} />
        {account.email ? <OutsideText className="dk-account-email" text={account.email} /> : null}
        <span className="dk-account-state" data-tone={state.tone}>
          {state.text}
        </span>
        {typeof account.credits === 'number' ? (
          <span className="dk-account-credits">
            {pickText(`${account.credits} ${account.credits === 1 ? 'credit' : 'credits'}`, `${account.credits} kredi`)}
          </span>
        ) : null}
      </span>
    </div>
  );
  return (
    <Menu
      label={pickText('Account', 'Hesap')}
      placement="bottom-end"
      header={header}
      items={items}
      trigger={
        <button type="button" className="dk-account-trigger" aria-label={label}>
          <span className="dk-avatar" aria-hidden>
            {avatarLetter(account)}
          </span>
          {unverified || account.offline ? <span className="dk-warning-dot" aria-hidden /> : null}
          <ChevronDown size={14} aria-hidden className="dk-account-chevron" />
        </button>
      }
    />
  );
}
