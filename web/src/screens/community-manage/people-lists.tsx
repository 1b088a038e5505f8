// The People card of the Members section: the lists the viewer may see, their entries with the
// actions the viewer may take, and the confirmations of the actions that ask first.
import { useEffect, useRef, useState } from 'react';
import { useLanguage } from '../../i18n/language';
import { pickText } from '../../i18n/text';
import type { CommunityDetail } from '../../ipc/community-types';
import type { ManagedMember, PeopleList } from '../../ipc/manage-types';
import { siteManageMember } from '../../ipc/site';
import { RetryNotice } from '../../shell/site-kit';
import { Button, Menu, Segmented, Skeleton } from '../../ui';
import { ASKS_FIRST, entryActionsOf, memberActionOf, ROW_BUTTONS, type EntryAction } from './entry-actions';
import { manageErrorText } from './manage-error-text';
import { useActionFailureText } from './manage-prompts';
import { ConfirmDialog, entryDate, NoteLine, PersonRow, roleBadge, type Note } from './manage-kit';
import { FIRST_FOUR_PERMISSIONS, type Capabilities } from './permissions';
import { usePeoplePages } from './people-pages';
import { actionLabel, askFirstOf, listEmptyText, listLabel, stateWord, successText } from './people-words';

export interface PeopleListsProps {
  community: CommunityDetail;
  caps: Capabilities;
  lists: readonly PeopleList[];
  viewerId: string | null;
  /** Grows by one whenever an invitation went out: the loaded invitations are stale. */
  invitations: number;
  onReloadCommunity: () => void;
  /** A moderator was made or unmade from a list. */
  onRolesChanged: () => void;
}

interface Asking {
  entry: ManagedMember;
  action: 'demote' | 'remove' | 'ban';
}

export function PeopleLists(props: PeopleListsProps) {
  useLanguage();
  const { community, caps, lists, viewerId } = props;
  const pages = usePeoplePages(community.id);
  const [shown, setShown] = useState<PeopleList>(lists.includes('istek') ? 'istek' : (lists[0] ?? 'uye'));
  const [note, setNote] = useState<Note | null>(null);
  const [busy, setBusy] = useState<string | null>(null);
  const [asking, setAsking] = useState<Asking | null>(null);
  const [askError, setAskError] = useState<string | null>(null);
  const failureText = useActionFailureText();
  const running = useRef(false);
  const list = lists.includes(shown) ? shown : (lists[0] ?? 'uye');
  const loaded = pages.lists[list];

  const invitationsSeen = useRef(props.invitations);
  useEffect(() => {
    if (invitationsSeen.current === props.invitations) return;
    invitationsSeen.current = props.invitations;
    pages.forget('davet');
  }, [props.invitations, pages]);

  useEffect(() => {
    if (loaded === undefined) pages.load(list, null);
  }, [list, loaded, pages]);

  const choose = (next: string) => {
    pages.dropPending();
    setShown(next as PeopleList);
    setNote(null);
  };

  const run = (entry: ManagedMember, action: EntryAction) => {
    if (running.current) return;
    running.current = true;
    setBusy(entry.id);
    setNote(null);
    setAskError(null);
    const roleChange = action === 'promote' || action === 'demote';
    siteManageMember(community.id, memberActionOf(action, entry.id))
      .then((result) => {
        if (roleChange) {
          const role = result.role ?? (action === 'promote' ? 'yonetici' : 'uye');
          const perms = action === 'promote' ? FIRST_FOUR_PERMISSIONS : null;
          pages.change(list, (items) => items.map((item) => (item.id === entry.id ? { ...item, role, perms } : item)));
          props.onRolesChanged();
        } else {
          pages.change(list, (items) => items.filter((item) => item.id !== entry.id));
        }
        setAsking(null);
        setNote({ tone: 'success', text: successText(action, entry.name, result.state) });
        if (!roleChange) props.onReloadCommunity();
      })
      .catch((failure: unknown) => {
        const text = failureText(failure, roleChange ? 'role' : 'members');
        if (asking !== null || ASKS_FIRST.has(action)) setAskError(text);
        else setNote({ tone: 'danger', text });
      })
      .finally(() => {
        running.current = false;
        setBusy(null);
      });
  };

  const start = (entry: ManagedMember, action: EntryAction) => {
    if (action === 'demote' || action === 'remove' || action === 'ban') {
      setAskError(null);
      setAsking({ entry, action });
    } else run(entry, action);
  };

  const disabled = busy !== null || caps.frozen;
  const ask = asking ? askFirstOf(asking.action, asking.entry.name, community.visibility) : null;

  return (
    <section className="mg-card mg-people" aria-labelledby={`mg-people-${community.id}`}>
      <h3 className="mg-card-title" id={`mg-people-${community.id}`}>
        {pickText('People', 'Kişiler')}
      </h3>
      {lists.length > 1 ? <Segmented label={pickText('List', 'Liste')} value={list} onChange={choose} options={lists.map((one) => ({ value: one, label: listLabel(one) }))} /> : null}
      {loaded === undefined || loaded.loading ? (
        <ul className="mg-people-list" aria-busy="true">
          {[0, 1, 2].map((row) => (
            <li key={row} className="mg-person" aria-label={pickText('Loading', 'Yükleniyor')}>
              <Skeleton shape="circle" />
              <Skeleton />
            </li>
          ))}
        </ul>
      ) : loaded.error !== null && loaded.failedAt === null ? (
        <RetryNotice text={manageErrorText(loaded.error, 'lists')} onRetry={() => pages.load(list, null)} />
      ) : loaded.items.length === 0 ? (
        <p className="mg-empty">{listEmptyText(list)}</p>
      ) : (
        <ul className="mg-people-list">
          {loaded.items.map((entry) => {
            const actions = entryActionsOf(entry, caps, viewerId);
            const buttons = actions.filter((action) => ROW_BUTTONS.has(action));
            const menu = actions.filter((action) => !ROW_BUTTONS.has(action));
            const meta = entry.joinedAt !== null ? `${stateWord(entry.state)} ${entryDate(entry.joinedAt)}` : null;
            return (
              <PersonRow key={entry.id} person={entry} meta={meta} badge={entry.state === 'uye' ? roleBadge(entry.role) : null}>
                {buttons.map((action) => (
                  <Button
                    key={action}
                    size="sm"
                    variant={action === 'accept' ? 'primary' : 'secondary'}
                    loading={action === 'accept' && busy === entry.id}
                    disabled={disabled}
                    aria-label={`${actionLabel(action)}: ${entry.name}`}
                    onClick={() => start(entry, action)}
                  >
                    {actionLabel(action)}
                  </Button>
                ))}
                {menu.length > 0 ? (
                  <Menu
                    label={pickText(`Actions for ${entry.name}`, `${entry.name} için işlemler`)}
                    placement="bottom-end"
                    items={menu.map((action) => ({
                      id: action,
                      label: actionLabel(action),
                      disabled,
                      ...(action === 'remove' || action === 'ban' ? { tone: 'danger' as const } : {}),
                      onSelect: () => start(entry, action),
                    }))}
                    trigger={
                      <Button size="sm" variant="ghost" disabled={disabled} aria-label={pickText(`Actions for ${entry.name}`, `${entry.name} için işlemler`)}>
                        ⋯
                      </Button>
                    }
                  />
                ) : null}
              </PersonRow>
            );
          })}
        </ul>
      )}
      {loaded && loaded.error !== null && loaded.failedAt !== null ? (
        <RetryNotice text={manageErrorText(loaded.error, 'lists')} onRetry={() => pages.load(list, loaded.failedAt)} />
      ) : null}
      {loaded && !loaded.loading && loaded.next !== null && loaded.error === null ? (
        <Button variant="secondary" loading={loaded.loadingMore} onClick={() => pages.load(list, loaded.next)}>
          {pickText('Show more', 'Daha fazla göster')}
        </Button>
      ) : null}
      <NoteLine note={note} />
      <ConfirmDialog
        open={asking !== null}
        title={ask?.title ?? ''}
        consequence={ask?.consequence ?? ''}
        confirmLabel={ask?.confirm ?? ''}
        danger={ask?.danger ?? true}
        busy={busy !== null}
        error={askError}
        onConfirm={() => (asking ? run(asking.entry, asking.action) : undefined)}
        onClose={() => setAsking(null)}
      />
    </section>
  );
}
