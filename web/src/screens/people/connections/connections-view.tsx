// Connections in the people section: "Connected", "Requests to you" and "Sent", each a list of
// people with its steps (remove after a question; accept or decline; cancel), "Show more" while
// the site offers a further page, and each row opening the person's profile.
import { useMemo, useState } from 'react';
import { pickText } from '../../../i18n/text';
import { useLanguage } from '../../../i18n/language';
import type { ConnectAction, Connection, ConnectionList } from '../../../ipc/people-types';
import { siteCall } from '../../../ipc/site-call';
import { openProfile } from '../../../shell/navigation';
import { RetryNotice, StaffMark } from '../../../shell/site-kit';
import { Button, EmptyState, Segmented, Sigil } from '../../../ui';
import { ConfirmDialog } from '../confirm-dialog';
import { peopleErrorText } from '../people-error-text';
import { usePeoplePage } from '../people-page';
import { useConnectionList, type ConnectionCalls, type ConnectionRows } from './use-connection-list';
import './connections.css';

const LISTS: readonly ConnectionList[] = ['on', 'in', 'out'];

function listLabel(list: ConnectionList): string {
  switch (list) {
    case 'on':
      return pickText('Connected', 'Bağlantılar');
    case 'in':
      return pickText('Requests to you', 'Sana gelen istekler');
    case 'out':
      return pickText('Sent', 'Gönderilenler');
  }
}

function emptyText(list: ConnectionList): string {
  switch (list) {
    case 'on':
      return pickText('You have no connections yet.', 'Henüz bağlantın yok.');
    case 'in':
      return pickText('Nobody has asked to connect with you.', 'Kimse seninle bağlantı kurmak istemedi.');
    case 'out':
      return pickText('You have no requests waiting.', 'Bekleyen isteğin yok.');
  }
}

interface Step {
  action: ConnectAction;
  label: string;
  variant: 'primary' | 'secondary';
}

function stepsOf(list: ConnectionList): Step[] {
  switch (list) {
    case 'on':
      return [{ action: 'remove', label: pickText('Remove', 'Kaldır'), variant: 'secondary' }];
    case 'in':
      return [
        { action: 'accept', label: pickText('Accept', 'Kabul et'), variant: 'primary' },
        { action: 'decline', label: pickText('Decline', 'Reddet'), variant: 'secondary' },
      ];
    case 'out':
      return [{ action: 'cancel', label: pickText('Cancel request', 'İsteği geri çek'), variant: 'secondary' }];
  }
}

function shownName(person: Connection): string {
  return person.name || person.handle || person.id;
}

function ConnectionRow({ person, list, rows, onRemove }: { person: Connection; list: ConnectionList; rows: ConnectionRows; onRemove: (person: Connection) => void }) {
  const name = shownName(person);
  const busy = rows.busy[person.id];
  const error = rows.rowErrors[person.id];
  return (
    <li className="pp-connection">
      <button type="button" className="pp-connection-open" aria-label={pickText(`${name}, open profile`, `${name}, profili aç`)} onClick={() => openProfile(person.handle ?? person.id, { name })}>
        <Sigil name={name} size={40} />
        <span className="pp-connection-text">
          <span className="pp-connection-name">
            <span className="pp-connection-name-text">{name}</span>
            {person.staff ? <StaffMark /> : null}
          </span>
          {person.handle ? <span className="pp-connection-handle">@{person.handle}</span> : null}
        </span>
      </button>
      <span className="pp-connection-actions">
        {stepsOf(list).map((step) => (
          <Button
            key={step.action}
            size="sm"
            variant={step.variant}
            loading={busy === step.action}
            disabled={busy !== undefined && busy !== step.action}
            aria-label={`${step.label}: ${name}`}
            onClick={() => (step.action === 'remove' ? onRemove(person) : void rows.step(person.id, step.action))}
          >
            {step.label}
          </Button>
        ))}
      </span>
      {error ? (
        <p className="pp-connection-error" role="alert">
          {peopleErrorText(error, 'action')}
        </p>
      ) : null}
    </li>
  );
}

function ListBody({ list, calls }: { list: ConnectionList; calls: ConnectionCalls }) {
  const rows = useConnectionList(list, calls);
  const [removing, setRemoving] = useState<Connection | null>(null);
  if (rows.status === 'loading' || rows.status === 'idle') return <p className="pp-connections-loading" role="status">{pickText('Loading…', 'Yükleniyor…')}</p>;
  if (rows.status === 'error' && rows.items.length === 0) return <RetryNotice text={peopleErrorText(rows.error ?? { kind: 'internal' }, 'list')} onRetry={rows.retry} />;
  const removeError = removing ? rows.rowErrors[removing.id] : undefined;
  return (
    <>
      {rows.items.length === 0 ? (
        <EmptyState title={emptyText(list)} level={3} className="pp-empty" />
      ) : (
        <ul className="pp-connections-list">
          {rows.items.map((person) => (
            <ConnectionRow key={person.id} person={person} list={list} rows={rows} onRemove={setRemoving} />
          ))}
        </ul>
      )}
      {rows.status === 'error' ? <RetryNotice text={peopleErrorText(rows.error ?? { kind: 'internal' }, 'list')} onRetry={rows.retry} /> : null}
      {rows.next !== null && rows.status !== 'error' ? (
        <div className="pp-more">
          <Button variant="secondary" loading={rows.status === 'more'} onClick={rows.more}>
            {pickText('Show more', 'Daha fazla göster')}
          </Button>
        </div>
      ) : null}
      <ConfirmDialog
        open={removing !== null}
        title={pickText('Remove this connection?', 'Bu bağlantı kaldırılsın mı?')}
        body={removing ? pickText(`You and ${shownName(removing)} will no longer be connected.`, `${shownName(removing)} ile artık bağlantınız olmayacak.`) : ''}
        confirm={pickText('Remove', 'Kaldır')}
        busy={removing !== null && rows.busy[removing.id] !== undefined}
        error={removeError ? peopleErrorText(removeError, 'action') : ''}
        onClose={() => setRemoving(null)}
        onConfirm={() => {
          if (!removing) return;
          void rows.step(removing.id, 'remove').then((done) => {
            if (done) setRemoving(null);
          });
        }}
      />
    </>
  );
}

export function ConnectionsView({ calls }: { calls?: ConnectionCalls }) {
  useLanguage();
  const page = usePeoplePage();
  const [list, setList] = useState<ConnectionList>('on');
  const siteCalls = useMemo<ConnectionCalls>(
    () =>
      calls ?? {
        page: (which, before) => siteCall('site_people_connections', { list: which, before }),
        connect: (user, action) => siteCall('site_people_connect', { user, action }),
        stepped: () => page.refreshNotifications(),
      },
    [calls, page],
  );
  return (
    <div className="pp-connections">
      <Segmented<ConnectionList> label={pickText('Connection lists', 'Bağlantı listeleri')} value={list} onChange={setList} options={LISTS.map((value) => ({ value, label: listLabel(value) }))} />
      <ListBody key={list} list={list} calls={siteCalls} />
    </div>
  );
}
