// The open conversation: the head with the person and the menu, earlier messages, the entries
// by day with their pending, failed, undo and report marks, the request bar or the composer,
// the note line, the confirm dialogs and the report dialog.
import { Flag, MoreHorizontal } from 'lucide-react';
import { useLayoutEffect, useRef, type ReactElement, type UIEvent } from 'react';
import { formatDayLabel, formatTime } from '../../../i18n';
import { pickText } from '../../../i18n/text';
import { useLanguage } from '../../../i18n/language';
import { openProfile } from '../../../shell/navigation';
import { ensureSignedIn, RetryNotice } from '../../../shell/site-kit';
import { Button, classNames, IconButton, Menu, Skeleton } from '../../../ui';
import { ConfirmDialog } from '../confirm-dialog';
import { usePeoplePage } from '../people-page';
import { ReportDialog } from '../report-dialog';
import { Composer } from './composer';
import { canUndo, hasOtherMessage, isConfirmed, type MessageEntry } from './message-entries';
import { messagesErrorText } from './messages-error-text';
import { verifyToWriteText } from './new-conversation';
import { PersonHead } from './person-head';
import { useConversation, type Conversation, type ConversationCalls, type ConversationHooks } from './use-conversation';

const STICK_DISTANCE_PX = 80;

function dayOf(at: string): string {
  const time = Date.parse(at);
  if (!Number.isFinite(time)) return '';
  const date = new Date(time);
  return `${date.getFullYear()}-${date.getMonth()}-${date.getDate()}`;
}

function Entry({ entry, view }: { entry: MessageEntry; view: Conversation }) {
  const local = !isConfirmed(entry);
  const time = Date.parse(entry.at);
  return (
    <li
      className={classNames('pm-entry', entry.mine && 'pm-entry-mine', local && entry.pending && 'pm-entry-pending', local && entry.failed !== null && 'pm-entry-failed')}
    >
      <p className="pm-entry-text pm-text">{entry.text}</p>
      <p className="pm-entry-meta">
        {Number.isFinite(time) ? <span className="pm-entry-time">{formatTime(time)}</span> : null}
        {local && entry.pending ? <span>{pickText('Sending…', 'Gönderiliyor…')}</span> : null}
        {local && entry.failed !== null ? (
          <>
            <span className="pm-entry-failed-text">{pickText('Not sent.', 'Gönderilemedi.')}</span>
            <Button variant="ghost" size="sm" onClick={() => view.retry(entry.id)}>
              {pickText('Retry', 'Yeniden dene')}
            </Button>
          </>
        ) : null}
        {isConfirmed(entry) && canUndo(entry, view.now) ? (
          <Button variant="ghost" size="sm" aria-label={pickText('Take back this message', 'Bu mesajı geri al')} onClick={() => view.undo(entry.id)}>
            {pickText('Undo', 'Geri al')}
          </Button>
        ) : null}
        {isConfirmed(entry) && !entry.mine ? (
          <IconButton label={pickText('Report this message', 'Bu mesajı şikâyet et')} icon={<Flag />} size="sm" variant="ghost" onClick={() => view.openReport(entry.id)} />
        ) : null}
      </p>
    </li>
  );
}

function Entries({ view, name }: { view: Conversation; name: string }) {
  const items: ReactElement[] = [];
  let day = '';
  for (const entry of view.entries) {
    const entryDay = dayOf(entry.at);
    if (entryDay !== '' && entryDay !== day) {
      day = entryDay;
      items.push(
        <li key={`day-${entryDay}`} className="pm-day">
          {formatDayLabel(Date.parse(entry.at), view.now)}
        </li>,
      );
    }
    items.push(<Entry key={String(entry.id)} entry={entry} view={view} />);
  }
  return (
    <ul className="pm-entries" aria-label={pickText(`Messages with ${name}`, `${name} ile mesajlar`)} aria-live="polite">
      {items}
    </ul>
  );
}

export interface ConversationViewProps extends ConversationHooks {
  id: number;
  calls?: ConversationCalls;
}

export function ConversationView({ id, calls, ...hooks }: ConversationViewProps) {
  useLanguage();
  const page = usePeoplePage();
  const view = useConversation(
    id,
    hooks,
    { refreshNotifications: page.refreshNotifications, flash: page.flash, mayWrite: () => ensureSignedIn(page, true, verifyToWriteText()) },
    calls,
  );
  const scroller = useRef<HTMLDivElement>(null);
  const savedOffset = useRef<number | null>(null);

  useLayoutEffect(() => {
    const box = scroller.current;
    if (box === null) return;
    if (savedOffset.current !== null) {
      box.scrollTop = box.scrollHeight - savedOffset.current;
      savedOffset.current = null;
    } else if (view.stick.current) {
      box.scrollTop = box.scrollHeight;
    }
  }, [view.entries, view.stick]);

  const onScroll = (event: UIEvent<HTMLDivElement>) => {
    const box = event.currentTarget;
    view.stick.current = box.scrollHeight - box.scrollTop - box.clientHeight < STICK_DISTANCE_PX;
  };

  const earlier = () => {
    const box = scroller.current;
    if (box !== null) savedOffset.current = box.scrollHeight - box.scrollTop;
    view.earlier();
  };

  if (view.loadError !== null) {
    return (
      <div className="pm-view">
        <PersonHead person={null} onBack={hooks.onBack} />
        <RetryNotice text={view.loadError} onRetry={hooks.onBack} />
      </div>
    );
  }

  const thread = view.thread;
  const name = thread?.with.name ?? '';
  const person = thread?.with ?? null;
  const request = thread?.state === 'istek';
  const busy = view.running !== null;
  const menu =
    person === null ? null : (
      <Menu
        label={pickText('Conversation', 'Sohbet')}
        placement="bottom-end"
        trigger={
          <IconButton label={pickText('Conversation actions', 'Sohbet işlemleri')} icon={<MoreHorizontal />} variant="ghost" size="sm" />
        }
        items={[
          { id: 'profile', label: pickText('View profile', 'Profili gör'), onSelect: () => openProfile(person.handle ?? person.id, { name }) },
          { id: 'report', label: pickText('Report', 'Şikâyet et'), disabled: !hasOtherMessage(view.entries), onSelect: () => view.openReport(null) },
          { type: 'separator', id: 'sep' },
          { id: 'delete', label: pickText('Delete conversation', 'Sohbeti sil'), tone: 'danger', onSelect: () => view.openDialog('delete') },
          { id: 'block', label: pickText('Block', 'Engelle'), tone: 'danger', onSelect: () => view.openDialog('block') },
        ]}
      />
    );

  return (
    <div className="pm-view pm-thread">
      <PersonHead person={person} onBack={hooks.onBack} onOpenPerson={person === null ? undefined : () => openProfile(person.handle ?? person.id, { name })}>
        {menu}
      </PersonHead>
      <div className="pm-scroll" ref={scroller} onScroll={onScroll}>
        {view.more ? (
          <div className="pm-earlier">
            <Button variant="ghost" size="sm" loading={view.loadingEarlier} onClick={earlier}>
              {pickText('Show earlier messages', 'Önceki mesajları göster')}
            </Button>
          </div>
        ) : null}
        {thread === null ? (
          <ul className="pm-entries" aria-busy="true" aria-label={pickText(`Messages with ${name}`, `${name} ile mesajlar`)}>
            <li className="pm-entry-loading">
              <Skeleton shape="text" />
            </li>
            <li className="pm-entry-loading">
              <Skeleton shape="text" />
            </li>
          </ul>
        ) : (
          <Entries view={view} name={name} />
        )}
      </div>
      {thread === null ? null : request ? (
        <section className="pm-request" aria-label={pickText('Message request', 'Mesaj isteği')}>
          <p className="pm-request-text">
            {pickText(
              `${name} wants to message you. Accept to reply. If you delete it, they are not told.`,
              `${name} sana yazmak istiyor. Yanıt vermek için kabul et. Silersen karşı tarafa söylenmez.`,
            )}
          </p>
          <div className="pm-request-actions">
            <Button variant="primary" loading={view.running === 'kabul'} disabled={busy} onClick={() => view.act('kabul')}>
              {pickText('Accept', 'Kabul et')}
            </Button>
            <Button variant="secondary" disabled={busy} onClick={() => view.openDialog('delete')}>
              {pickText('Delete', 'Sil')}
            </Button>
            <Button variant="danger" disabled={busy} onClick={() => view.openDialog('block')}>
              {pickText('Block', 'Engelle')}
            </Button>
          </div>
        </section>
      ) : (
        <Composer onSend={view.send} label={pickText(`Message ${name}`, `${name} kişisine mesaj`)} restore={false} />
      )}
      <p className={classNames('pm-note', view.note.danger && 'pm-note-danger')} aria-live="polite">
        {view.note.text}
      </p>
      <ConfirmDialog
        open={view.dialog === 'delete'}
        title={pickText('Delete this conversation?', 'Bu sohbet silinsin mi?')}
        body={pickText(
          `The messages disappear from your inbox. ${name || 'The other person'} keeps their copy; if they write again, the conversation comes back with only the new messages.`,
          `Mesajlar gelen kutundan kalkar. ${name || 'Karşı taraf'} kendi kopyasını tutar; yeniden yazarsa sohbet yalnız yeni mesajlarla geri gelir.`,
        )}
        confirm={pickText('Delete conversation', 'Sohbeti sil')}
        busy={view.running === 'sil'}
        error={view.dialogError}
        onConfirm={() => view.act('sil')}
        onClose={() => view.openDialog(null)}
      />
      <ConfirmDialog
        open={view.dialog === 'block'}
        title={pickText(`Block ${name}?`, `${name} engellensin mi?`)}
        body={pickText(
          'You will no longer see each other or be able to message each other. Your connection and follows between you end and do not come back if you unblock later.',
          'Artık birbirinizi göremez, birbirinize yazamazsınız. Aranızdaki bağlantı ve takipler sona erer; engeli sonra kaldırsan da geri gelmez.',
        )}
        confirm={pickText('Block', 'Engelle')}
        busy={view.running === 'engelle'}
        error={view.dialogError}
        onConfirm={() => view.act('engelle')}
        onClose={() => view.openDialog(null)}
      />
      <ReportDialog
        open={view.reporting !== null}
        subject={name}
        what="message"
        onClose={() => view.openReport(undefined)}
        send={view.sendReport}
        onDone={view.reported}
        errorText={messagesErrorText}
      />
    </div>
  );
}
