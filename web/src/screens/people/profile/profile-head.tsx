// The head of a profile: the cover and avatar, the name with its marks, and the viewer's
// steps: connecting, "Message" and "More" (mute, block, report), with their questions.
import { useEffect, useRef, useState } from 'react';
import { Check, Ellipsis, Pencil } from 'lucide-react';
import { formatLongDate } from '../../../i18n/format';
import { countLabel, pickText } from '../../../i18n/text';
import type { BlockKind, ConnectAction, Profile } from '../../../ipc/people-types';
import { siteCall, toSiteError } from '../../../ipc/site-call';
import { openConversation } from '../../../shell/navigation';
import { useSlots } from '../../../shell/frame/slot-contract';
import { ensureSignedIn, SiteAvatar, StaffMark, useAccountKey, useSitePicture } from '../../../shell/site-kit';
import { Button, Menu, type MenuItem } from '../../../ui';
import { blockedPeople } from '../blocked-people';
import { ConfirmDialog } from '../confirm-dialog';
import { peopleErrorText } from '../people-error-text';
import { usePeoplePage } from '../people-page';
import { ReportDialog } from '../report-dialog';
import { connectionChoices, connectionDoneText } from './connection-choices';

type Asking = 'block' | 'remove' | 'report' | null;

export interface ProfileHeadProps {
  profile: Profile;
  onChange: (profile: Profile) => void;
  /** Whether the own profile's editor is open. */
  editing?: boolean;
  onEdit?: () => void;
}

export function ProfileHead({ profile, onChange, editing = false, onEdit }: ProfileHeadProps) {
  const page = usePeoplePage();
  const slots = useSlots();
  const accountKey = useAccountKey();
  const cover = useSitePicture(profile.cover);
  const [busy, setBusy] = useState<string | null>(null);
  const [error, setError] = useState('');
  const [asking, setAsking] = useState<Asking>(null);
  const name = profile.name || profile.handle || profile.id;
  const choices = connectionChoices(profile);
  const closeAsking = () => {
    setAsking(null);
    setError('');
  };
  const mine = profile.rel?.mine ?? null;
  // Closing the editor hands the focus back to the button that opened it.
  const editButton = useRef<HTMLButtonElement | null>(null);
  const wasEditing = useRef(editing);
  useEffect(() => {
    if (wasEditing.current && !editing) editButton.current?.focus();
    wasEditing.current = editing;
  }, [editing]);

  const connect = async (action: ConnectAction) => {
    if (busy !== null) return;
    setError('');
    if (!(await ensureSignedIn(page, true, pickText('Verify your email to connect with people.', 'Kişilerle bağlantı kurmak için e-postanı doğrula.')))) return;
    setBusy(action);
    try {
      const result = await siteCall('site_people_connect', { user: profile.id, action });
      onChange({ ...profile, rel: { state: result.state, mine: profile.rel?.mine ?? null } });
      page.flash(connectionDoneText(action, name));
      setAsking(null);
    } catch (failure) {
      setError(peopleErrorText(toSiteError(failure), 'action'));
    } finally {
      setBusy(null);
      page.refreshNotifications();
    }
  };

  const block = async (kind: BlockKind | null) => {
    if (busy !== null) return;
    setError('');
    if (!(await ensureSignedIn(page, false))) return;
    setBusy(kind ?? 'lift');
    try {
      const result = await siteCall('site_people_block', { user: profile.id, kind });
      onChange({ ...profile, rel: { state: profile.rel?.state ?? 'none', mine: result.kind } });
      blockedPeople.note(accountKey, profile.id, result.kind);
      page.flash(
        result.kind === 'engel'
          ? pickText(`You blocked ${name}.`, `${name} engellendi.`)
          : result.kind === 'sessiz'
            ? pickText(`You muted ${name}.`, `${name} sessize alındı.`)
            : pickText(`${name} is no longer blocked or muted.`, `${name} artık engelli ya da sessizde değil.`),
      );
      setAsking(null);
    } catch (failure) {
      setError(peopleErrorText(toSiteError(failure), 'action'));
    } finally {
      setBusy(null);
    }
  };

  const moreItems: MenuItem[] = [
    ...(mine === 'engel'
      ? [{ id: 'unblock', label: pickText('Unblock', 'Engeli kaldır'), onSelect: () => void block(null) }]
      : [
          mine === 'sessiz'
            ? { id: 'unmute', label: pickText('Unmute', 'Sessizden çıkar'), onSelect: () => void block(null) }
            : { id: 'mute', label: pickText('Mute', 'Sessize al'), onSelect: () => void block('sessiz') },
          { id: 'block', label: pickText('Block', 'Engelle'), tone: 'danger' as const, onSelect: () => setAsking('block') },
        ]),
    { type: 'separator', id: 'line' },
    { id: 'report', label: pickText('Report', 'Şikâyet et'), tone: 'danger', onSelect: () => setAsking('report') },
  ];

  const since = profile.since !== null ? pickText(`Member since ${formatLongDate(profile.since)}`, `${formatLongDate(profile.since)} tarihinden beri üye`) : null;

  return (
    <header className="pp-profile-head">
      <div className="pp-cover" data-picture={cover ? 'true' : undefined}>
        {cover ? <img className="pp-cover-image" src={cover} alt="" draggable={false} /> : null}
      </div>
      <div className="pp-profile-id">
        <SiteAvatar name={name} path={profile.avatar} size={96} className="pp-profile-avatar" />
        <div className="pp-profile-names">
          <h2 className="pp-profile-name" id="pp-profile-title" tabIndex={-1}>
            {name}
          </h2>
          <p className="pp-profile-handles">
            {profile.handle ? <span className="pp-profile-handle">@{profile.handle}</span> : null}
            {profile.mate ? <span className="pp-profile-mate">{pickText(`Mate: ${profile.mate}`, `Eşlikçi: ${profile.mate}`)}</span> : null}
          </p>
          <p className="pp-marks">
            {profile.staff ? <StaffMark /> : null}
            {profile.verified ? <span className="pp-mark pp-mark-verified">{pickText('Verified', 'Onaylı')}</span> : null}
            {profile.publisher ? <span className="pp-mark">{pickText('Publisher', 'Yayıncı')}</span> : null}
            {profile.me ? <span className="pp-mark">{pickText('You', 'Sen')}</span> : null}
          </p>
          <slots.PersonBadges user={profile.id} />
          {profile.motto ? <p className="pp-profile-motto">{profile.motto}</p> : null}
          <p className="pp-profile-meta">
            {since ? <span>{since}</span> : null}
            <span>{countLabel(profile.connections, ['connection', 'connections'], 'bağlantı')}</span>
          </p>
        </div>
        {profile.me ? (
          editing || onEdit === undefined ? null : (
            <div className="pp-profile-actions">
              <Button ref={editButton} variant="secondary" leadingIcon={<Pencil aria-hidden />} onClick={onEdit}>
                {pickText('Edit profile', 'Profili düzenle')}
              </Button>
            </div>
          )
        ) : (
          <div className="pp-profile-actions">
            {choices.map((choice) => (
              <Button
                key={choice.action}
                variant={choice.variant}
                loading={busy === choice.action}
                leadingIcon={choice.action === 'remove' ? <Check aria-hidden /> : undefined}
                onClick={() => (choice.confirm ? setAsking('remove') : void connect(choice.action))}
              >
                {choice.label}
              </Button>
            ))}
            {profile.can?.message ? (
              <Button variant="secondary" onClick={() => openConversation({ user: profile.id, name })}>
                {pickText('Message', 'Mesaj')}
              </Button>
            ) : null}
            <Menu
              label={pickText(`More for ${name}`, `${name} için diğer`)}
              placement="bottom-end"
              items={moreItems}
              trigger={
                <Button variant="ghost" aria-label={pickText('More', 'Diğer')} leadingIcon={<Ellipsis aria-hidden />}>
                  {pickText('More', 'Diğer')}
                </Button>
              }
            />
          </div>
        )}
      </div>
      {error && asking === null ? (
        <p className="pp-action-error" role="alert">
          {error}
        </p>
      ) : null}
      <ConfirmDialog
        open={asking === 'block'}
        title={pickText(`Block ${name}?`, `${name} engellensin mi?`)}
        body={pickText(
          `${name} can no longer connect with you or message you, and you will not see each other in people lists. You can unblock them later.`,
          `${name} artık seninle bağlantı kuramaz, sana mesaj yazamaz ve kişi listelerinde birbirinizi görmezsiniz. Engeli sonra kaldırabilirsin.`,
        )}
        confirm={pickText('Block', 'Engelle')}
        busy={busy === 'engel'}
        error={asking === 'block' ? error : ''}
        onConfirm={() => void block('engel')}
        onClose={closeAsking}
      />
      <ConfirmDialog
        open={asking === 'remove'}
        title={pickText(`Remove ${name} from your connections?`, `${name} bağlantılarından çıkarılsın mı?`)}
        body={pickText('You can ask to connect again later.', 'Daha sonra yeniden bağlantı isteği gönderebilirsin.')}
        confirm={pickText('Remove connection', 'Bağlantıyı kaldır')}
        busy={busy === 'remove'}
        error={asking === 'remove' ? error : ''}
        onConfirm={() => void connect('remove')}
        onClose={closeAsking}
      />
      <ReportDialog
        open={asking === 'report'}
        subject={name}
        what="person"
        onClose={() => setAsking(null)}
        send={async (reason, note) => {
          if (!(await ensureSignedIn(page, true))) throw { kind: 'unauthenticated' };
          return siteCall('site_people_report', { user: profile.id, reason, note: note === '' ? null : note });
        }}
        onDone={page.flash}
        errorText={(failure) => peopleErrorText(failure, 'action')}
      />
    </header>
  );
}
