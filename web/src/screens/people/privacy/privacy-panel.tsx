// The privacy section of Settings: who sees the profile and may reach the user, what the
// profile shows, the in-app and e-mail notifications, and the blocked and muted people. Each
// control sends its one key, in the order the changes were made; the whole section is read-only
// until the account is verified.
import { useId } from 'react';
import { pickText } from '../../../i18n/text';
import { useLanguage } from '../../../i18n/language';
import type { ScreenSlotProps } from '../../../shell/frame/slot-contract';
import { Group, Row, SectionHead, Switch, type SaveStatus } from '../../../shell/settings/kit';
import { GatePanel, RetryNotice, useAccountKey, useSessionGate } from '../../../shell/site-kit';
import { Segmented, Spinner } from '../../../ui';
import { peopleErrorText } from '../people-error-text';
import { BlockedList } from './blocked-list';
import {
  ACTIVITY_BITS,
  CONNECT_CHOICES,
  MESSAGE_CHOICES,
  NOTIFY_BITS,
  SWITCH_KEYS,
  activityBitLabel,
  connectChoiceLabel,
  hasBit,
  isReadOnly,
  messageChoiceLabel,
  notifyBitLabel,
  switchLabel,
  withBit,
  type SettingKey,
} from './privacy-settings';
import { isSaving, shownValue, usePrivacySettings, type PrivacyCalls, type PrivacyState, type PrivacyStore } from './privacy-store';
import type { BlockListCalls } from './use-block-list';
import './privacy.css';

export interface PrivacyPanelProps {
  calls?: PrivacyCalls;
  blockCalls?: BlockListCalls;
}

const WHAT = { en: 'change your privacy settings', tr: 'Gizlilik ayarlarını değiştirmek' };

function statusOf(state: PrivacyState, key: SettingKey): SaveStatus | null {
  if (isSaving(state, key)) return { key, phase: 'saving' };
  const error = state.errors[key];
  return error ? { key, phase: 'error', message: peopleErrorText(error, 'action') } : null;
}

interface ControlsProps {
  state: PrivacyState;
  store: PrivacyStore;
  locked: boolean;
}

function SwitchRows({ state, store, locked }: ControlsProps) {
  const ids = useId();
  return (
    <>
      {SWITCH_KEYS.map((key) => {
        const words = switchLabel(key);
        const labelId = `${ids}-${key}`;
        return (
          <Row
            key={key}
            label={words.label}
            help={words.help}
            labelId={labelId}
            status={statusOf(state, key)}
            control={
              <Switch
                checked={shownValue(state, key) === 1}
                labelledBy={labelId}
                disabled={locked}
                onChange={(on) => void store.change(key, on ? 1 : 0)}
              />
            }
          />
        );
      })}
    </>
  );
}

function ChoiceRow({ state, store, locked, settingKey, label, choices, choiceLabel }: ControlsProps & { settingKey: SettingKey; label: string; choices: readonly number[]; choiceLabel: (value: never) => string }) {
  return (
    <Row
      label={label}
      status={statusOf(state, settingKey)}
      control={
        <Segmented<string>
          label={label}
          value={String(shownValue(state, settingKey))}
          disabled={locked}
          onChange={(value) => void store.change(settingKey, Number(value))}
          options={choices.map((value) => ({ value: String(value), label: choiceLabel(value as never) }))}
        />
      }
    />
  );
}

function BitBox({ state, store, locked, settingKey, bit, label }: ControlsProps & { settingKey: SettingKey; bit: number; label: string }) {
  const value = shownValue(state, settingKey);
  return (
    <input
      type="checkbox"
      className="pv-check"
      aria-label={label}
      checked={hasBit(value, bit)}
      disabled={locked}
      aria-busy={isSaving(state, settingKey)}
      onChange={(event) => void store.change(settingKey, withBit(value, bit, event.target.checked))}
    />
  );
}

function KeyError({ state, settingKey }: { state: PrivacyState; settingKey: SettingKey }) {
  const error = state.errors[settingKey];
  if (!error) return null;
  return (
    <p className="st-row-error pv-key-error" role="alert" data-key={settingKey}>
      {peopleErrorText(error, 'action')}
    </p>
  );
}

function ActivityGroup(props: ControlsProps) {
  return (
    <Group title={pickText('What your profile shows', 'Profilinde görünenler')}>
      <div className="pv-bits">
        {ACTIVITY_BITS.map((bit) => (
          <label key={bit} className="pv-bit">
            <BitBox {...props} settingKey="show_activity" bit={bit} label={activityBitLabel(bit)} />
            <span>{activityBitLabel(bit)}</span>
          </label>
        ))}
      </div>
      <KeyError state={props.state} settingKey="show_activity" />
    </Group>
  );
}

function NotifyGroup(props: ControlsProps) {
  const app = pickText('In the app', 'Uygulamada');
  const mail = pickText('By email', 'E-postayla');
  return (
    <Group title={pickText('Notifications', 'Bildirimler')}>
      <table className="pv-notify">
        <thead>
          <tr>
            <th scope="col">{pickText('Event', 'Olay')}</th>
            <th scope="col">{app}</th>
            <th scope="col">{mail}</th>
          </tr>
        </thead>
        <tbody>
          {NOTIFY_BITS.map((bit) => (
            <tr key={bit}>
              <th scope="row">{notifyBitLabel(bit)}</th>
              <td>
                <BitBox {...props} settingKey="notify_app" bit={bit} label={`${notifyBitLabel(bit)}, ${app}`} />
              </td>
              <td>
                <BitBox {...props} settingKey="notify_mail" bit={bit} label={`${notifyBitLabel(bit)}, ${mail}`} />
              </td>
            </tr>
          ))}
        </tbody>
      </table>
      <KeyError state={props.state} settingKey="notify_app" />
      <KeyError state={props.state} settingKey="notify_mail" />
    </Group>
  );
}

function SettingsBody({ state, store }: { state: PrivacyState; store: PrivacyStore }) {
  if (state.status === 'loading' || state.status === 'idle') {
    return (
      <p className="pv-loading" role="status">
        <Spinner size="sm" />
        {pickText('Loading your settings…', 'Ayarların yükleniyor…')}
      </p>
    );
  }
  if (state.status === 'error' || state.settings === null) {
    return <RetryNotice text={peopleErrorText(state.loadError ?? { kind: 'internal' }, 'action')} onRetry={() => store.retry()} />;
  }
  const locked = isReadOnly(state.settings);
  const controls = { state, store, locked };
  return (
    <>
      {locked ? (
        <p className="pv-locked" role="note">
          {pickText('Verify your email to change these settings. Until then they stay as they are.', 'Bu ayarları değiştirmek için e-postanı doğrula. O zamana kadar oldukları gibi kalırlar.')}
        </p>
      ) : null}
      <Group title={pickText('Profile and reach', 'Profil ve erişim')}>
        <SwitchRows {...controls} />
        <ChoiceRow {...controls} settingKey="allow_connect" label={pickText('Who can send you connection requests', 'Sana kimler bağlantı isteği gönderebilir')} choices={CONNECT_CHOICES} choiceLabel={connectChoiceLabel} />
        <ChoiceRow {...controls} settingKey="allow_message" label={pickText('Who can message you', 'Sana kimler mesaj yazabilir')} choices={MESSAGE_CHOICES} choiceLabel={messageChoiceLabel} />
      </Group>
      <ActivityGroup {...controls} />
      <NotifyGroup {...controls} />
    </>
  );
}

export function PrivacyPanel({ calls, blockCalls }: PrivacyPanelProps) {
  useLanguage();
  const gate = useSessionGate();
  const accountKey = useAccountKey();
  const signedIn = gate === null || gate === 'verify';
  const { state, store } = usePrivacySettings(signedIn ? accountKey : null, calls);
  return (
    <section id="settings-privacy" className="st-section pv-section" aria-labelledby="privacy-title">
      <SectionHead
        id="privacy-title"
        title={pickText('Privacy', 'Gizlilik')}
        description={pickText('Who can see and reach you on the site, and what it tells you about.', 'Sitede seni kimlerin görüp ulaşabileceği ve sana neleri bildirdiği.')}
      />
      {signedIn ? (
        <>
          <SettingsBody state={state} store={store} />
          <BlockedList accountKey={accountKey} calls={blockCalls} />
        </>
      ) : (
        <GatePanel gate={gate} what={WHAT} compact />
      )}
    </section>
  );
}

/** The frame's settings slot. */
export function PrivacyPanelSlot(handed: ScreenSlotProps) {
  return <PrivacyPanel {...(handed as unknown as PrivacyPanelProps)} />;
}
