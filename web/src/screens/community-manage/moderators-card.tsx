// The moderators card: the owner and the moderators, the form that makes a member a moderator,
// the permissions of each moderator and the demotion; then the ownership transfer card.
import { useEffect, useRef, useState, type FormEvent } from 'react';
import { useLanguage } from '../../i18n/language';
import { pickText } from '../../i18n/text';
import type { CommunityDetail } from '../../ipc/community-types';
import { siteManageMember } from '../../ipc/site';
import { RetryNotice } from '../../shell/site-kit';
import { Button, Skeleton, TextField } from '../../ui';
import { manageErrorText } from './manage-error-text';
import { useActionFailureText } from './manage-prompts';
import { ConfirmDialog, entryDate, NoteLine, PersonRow, roleBadge, type Note } from './manage-kit';
import { heldPermissionCount, MOST_MODERATORS, PERMISSION_BITS, tickedPermissions, type Capabilities } from './permissions';
import { askFirstOf, successText } from './people-words';
import { PERSON_FIELD_LIMIT, readPerson } from './person-reader';
import { useTeam, type TeamModerator } from './team-list';
import { TransferCard } from './transfer-card';
import type { ManagePageEntry } from './page-store';

export interface ModeratorsCardProps {
  community: CommunityDetail;
  caps: Capabilities;
  page: ManagePageEntry & { reload: () => void };
  /** Grows whenever the moderators changed elsewhere (the people lists). */
  changes: number;
}

function AddModerator({ communityId, disabled, full, onAdded }: { communityId: string; disabled: boolean; full: boolean; onAdded: () => void }) {
  const [text, setText] = useState('');
  const [note, setNote] = useState<Note | null>(null);
  const [busy, setBusy] = useState(false);
  const failureText = useActionFailureText();
  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (busy || disabled) return;
    const user = readPerson(text);
    if (user === null) {
      setNote({ tone: 'danger', text: pickText('Enter a member’s username like @ada.', '@ada gibi bir üyenin kullanıcı adını yaz.') });
      return;
    }
    setBusy(true);
    setNote(null);
    siteManageMember(communityId, { action: 'role', user, role: 'moderator' })
      .then((result) => {
        setText('');
        onAdded();
        setNote(
          result.role === 'yonetici'
            ? { tone: 'success', text: pickText(`@${user} is now a moderator with the first four permissions.`, `@${user} artık moderatör; ilk dört izinle başladı.`) }
            : { tone: 'danger', text: pickText(`@${user} could not become a moderator.`, `@${user} moderatör yapılamadı.`) },
        );
      })
      .catch((failure: unknown) => setNote({ tone: 'danger', text: failureText(failure, 'role') }))
      .finally(() => setBusy(false));
  };
  return (
    <form className="mg-add-moderator" onSubmit={submit} noValidate>
      <label className="mg-field-label" htmlFor={`mg-add-moderator-${communityId}`}>
        {pickText('Add a moderator', 'Moderatör ekle')}
      </label>
      <div className="mg-field-row">
        <TextField
          id={`mg-add-moderator-${communityId}`}
          value={text}
          maxLength={PERSON_FIELD_LIMIT}
          autoComplete="off"
          spellCheck={false}
          disabled={disabled}
          placeholder={pickText('username', 'kullanici_adi')}
          onChange={(event) => setText(event.target.value)}
        />
        <Button type="submit" variant="secondary" loading={busy} disabled={disabled}>
          {pickText('Make moderator', 'Moderatör yap')}
        </Button>
      </div>
      <p className="mg-hint">
        {full
          ? pickText(`At most ${MOST_MODERATORS} moderators. Remove one to make room.`, `En çok ${MOST_MODERATORS} moderatör. Birini çıkarınca yer açılır.`)
          : pickText(
              'Members only. A new moderator starts with the first four permissions; change them below.',
              'Yalnız üyeler. Yeni moderatör ilk dört izinle başlar; aşağıdan değiştirebilirsin.',
            )}
      </p>
      <NoteLine note={note} />
    </form>
  );
}

interface ModeratorRowProps {
  communityId: string;
  moderator: TeamModerator;
  frozen: boolean;
  setPerms: (id: string, perms: number) => void;
  onDemote: (moderator: TeamModerator) => void;
}

function ModeratorRow({ communityId, moderator, frozen, setPerms, onDemote }: ModeratorRowProps) {
  const [busy, setBusy] = useState(false);
  const [note, setNote] = useState<Note | null>(null);
  const failureText = useActionFailureText();
  const tick = (bit: number, on: boolean) => {
    if (busy) return;
    const old = moderator.perms;
    const value = tickedPermissions(old, bit, on);
    setBusy(true);
    setNote(null);
    setPerms(moderator.id, value);
    siteManageMember(communityId, { action: 'perms', user: moderator.id, perms: value })
      .then((result) => {
        setPerms(moderator.id, result.perms ?? value);
        setNote({ tone: 'success', text: pickText('Saved', 'Kaydedildi') });
      })
      .catch((failure: unknown) => {
        setPerms(moderator.id, old);
        setNote({ tone: 'danger', text: failureText(failure, 'perms') });
      })
      .finally(() => setBusy(false));
  };
  const meta = moderator.joinedAt !== null ? `${pickText('joined', 'katıldı')} ${entryDate(moderator.joinedAt)}` : null;
  const groupName = pickText(`Permissions of ${moderator.name}`, `${moderator.name} izinleri`);
  return (
    <>
      <PersonRow person={moderator} meta={meta} badge={roleBadge('yonetici')}>
        <Button size="sm" variant="ghost" disabled={frozen} onClick={() => onDemote(moderator)}>
          {pickText('Remove as moderator', 'Moderatörlükten al')}
        </Button>
      </PersonRow>
      <li className="mg-perms-row">
        <details className="mg-perms">
          <summary>
            {pickText('Permissions', 'İzinler')} <span className="mg-perms-count">{`${heldPermissionCount(moderator.perms)} / 7`}</span>
          </summary>
          <fieldset className="mg-perms-group" aria-label={groupName} disabled={busy || frozen}>
            {PERMISSION_BITS.map((permission) => (
              <label key={permission.key} className="mg-perm">
                <input type="checkbox" checked={(moderator.perms & permission.bit) !== 0} onChange={(event) => tick(permission.bit, event.target.checked)} />
                <span>
                  <strong>{permission.label()}</strong>
                  <span className="mg-hint">{permission.hint()}</span>
                </span>
              </label>
            ))}
          </fieldset>
        </details>
        <NoteLine note={note} />
      </li>
    </>
  );
}

export function ModeratorsCard({ community, caps, page, changes }: ModeratorsCardProps) {
  useLanguage();
  const team = useTeam(community.id);
  const [demoting, setDemoting] = useState<TeamModerator | null>(null);
  const [demoteBusy, setDemoteBusy] = useState(false);
  const [demoteError, setDemoteError] = useState<string | null>(null);
  const failureText = useActionFailureText();
  const [note, setNote] = useState<Note | null>(null);
  const seen = useRef(changes);
  const { reload } = team;
  useEffect(() => {
    if (seen.current === changes) return;
    seen.current = changes;
    reload();
  }, [changes, reload]);

  if (team.error !== null) {
    return (
      <section className="mg-card">
        <RetryNotice text={manageErrorText(team.error, 'lists')} onRetry={team.reload} />
      </section>
    );
  }
  const demote = () => {
    if (demoting === null || demoteBusy) return;
    const moderator = demoting;
    setDemoteBusy(true);
    setDemoteError(null);
    siteManageMember(community.id, { action: 'role', user: moderator.id, role: 'member' })
      .then(() => {
        setDemoting(null);
        team.reload();
        setNote({ tone: 'success', text: successText('demote', moderator.name, null) });
      })
      .catch((failure: unknown) => setDemoteError(failureText(failure, 'role')))
      .finally(() => setDemoteBusy(false));
  };
  const ask = demoting ? askFirstOf('demote', demoting.name, community.visibility) : null;
  const count = team.team?.moderators.length ?? 0;
  return (
    <>
      <section className="mg-card mg-moderators" aria-labelledby={`mg-moderators-${community.id}`}>
        <h3 className="mg-card-title" id={`mg-moderators-${community.id}`}>
          {pickText('Moderators', 'Moderatörler')} <span className="mg-count">{pickText(`${count} of ${MOST_MODERATORS}`, `${count} / ${MOST_MODERATORS}`)}</span>
        </h3>
        <p className="mg-hint">
          {pickText(
            'Only the owner adds and removes moderators and sets what each one may do.',
            'Moderatör ekleyip çıkarmak ve her birinin izinlerini belirlemek yalnız sahibin elinde.',
          )}
        </p>
        <AddModerator communityId={community.id} disabled={caps.frozen || team.team?.full === true} full={team.team?.full === true} onAdded={team.reload} />
        {team.team === null ? (
          <ul className="mg-people-list" aria-busy="true">
            <li className="mg-person" aria-label={pickText('Loading', 'Yükleniyor')}>
              <Skeleton shape="circle" />
              <Skeleton />
            </li>
          </ul>
        ) : (
          <ul className="mg-people-list">
            {team.team.owner ? <PersonRow person={team.team.owner} meta={pickText('Owner · every permission', 'Sahip · tüm izinler')} badge={roleBadge('sahip')} /> : null}
            {team.team.moderators.map((moderator) => (
              <ModeratorRow
                key={moderator.id}
                communityId={community.id}
                moderator={moderator}
                frozen={caps.frozen}
                setPerms={team.setPerms}
                onDemote={(one) => {
                  setDemoteError(null);
                  setDemoting(one);
                }}
              />
            ))}
            {team.team.moderators.length === 0 ? <li className="mg-empty">{pickText('No moderators yet.', 'Henüz moderatör yok.')}</li> : null}
          </ul>
        )}
        <NoteLine note={note} />
        <p className="mg-hint">
          {pickText(
            'The owner cannot leave; they hand the community to a moderator first. If the owner’s account is deleted, ownership goes to the longest-serving moderator.',
            'Sahip ayrılamaz; önce topluluğu bir moderatöre devreder. Sahibin hesabı silinirse sahiplik en eski moderatöre geçer.',
          )}
        </p>
        <ConfirmDialog
          open={demoting !== null}
          title={ask?.title ?? ''}
          consequence={ask?.consequence ?? ''}
          confirmLabel={ask?.confirm ?? ''}
          danger={false}
          busy={demoteBusy}
          error={demoteError}
          onConfirm={demote}
          onClose={() => setDemoting(null)}
        />
      </section>
      {caps.transfer && team.team !== null ? <TransferCard community={community} caps={caps} page={page} moderators={team.team.moderators} /> : null}
    </>
  );
}
