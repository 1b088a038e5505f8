// One message of the chat: its head (who and when) when it starts a group, else the time as a
// title and, for screen readers, the name and time before the text; the text as text nodes with
// its line breaks and its mentions as buttons that open the profile; beside it the report button
// and the management action for someone else's message, or the author's delete with its inline
// question; under it "Sending…", or a failure with Retry and Remove.
import { Flag, Trash2 } from 'lucide-react';
import { useState, type ReactNode } from 'react';
import { formatTime } from '../../../i18n/format';
import { pickText } from '../../../i18n/text';
import type { ChatMessage } from '../../../ipc/community-types';
import { openProfile } from '../../../shell/navigation';
import { PersonLink, StaffMark } from '../../../shell/site-kit';
import { Button, IconButton } from '../../../ui';
import { isConfirmed, type ChatEntry } from './chat-model';
import { splitMentions } from './chat-mentions';

export interface ChatMessageProps {
  entry: ChatEntry;
  head: boolean;
  mentioned: boolean;
  deletable: boolean;
  /** The countdown runs: Retry waits. */
  blocked: boolean;
  onReport: (message: ChatMessage, name: string) => void;
  onDelete: (message: number) => Promise<string | null>;
  onRetry: (entryId: string) => void;
  onRemove: (entryId: string) => void;
  /** The management action beside someone else's message. */
  modAction: ReactNode;
}

function shownName(entry: ChatEntry): string {
  if (entry.mine) return pickText('You', 'Sen');
  return entry.sender?.name ?? pickText('Deleted account', 'Silinmiş hesap');
}

function MessageText({ text }: { text: string }) {
  return (
    <p className="cc-text">
      {splitMentions(text).map((piece, index) =>
        piece.handle === undefined ? (
          piece.text
        ) : (
          <button key={index} type="button" className="cc-mention" onClick={() => openProfile(piece.handle)}>
            {piece.text}
          </button>
        ),
      )}
    </p>
  );
}

export function ChatMessageRow({ entry, head, mentioned, deletable, blocked, onReport, onDelete, onRetry, onRemove, modAction }: ChatMessageProps) {
  const [asking, setAsking] = useState(false);
  const [deleting, setDeleting] = useState(false);
  const [deleteError, setDeleteError] = useState<string | null>(null);
  const name = shownName(entry);
  const written = Date.parse(entry.at);
  const time = Number.isFinite(written) ? formatTime(written) : '';
  const confirmed = isConfirmed(entry);
  const local = confirmed ? null : entry;
  const other = confirmed && !entry.mine ? entry : null;

  const confirmDelete = async () => {
    if (!confirmed) return;
    setDeleting(true);
    const error = await onDelete(entry.id);
    setDeleting(false);
    if (error !== null) {
      setAsking(false);
      setDeleteError(error);
    }
  };

  return (
    <li
      className="cc-message"
      data-mine={entry.mine || undefined}
      data-head={head || undefined}
      data-pending={local?.pending || undefined}
      data-failed={local?.error ? true : undefined}
      data-mentioned={mentioned || undefined}
    >
      {head ? (
        <p className="cc-head">
          {entry.mine || entry.sender === null ? <span className="cc-name">{name}</span> : <PersonLink person={entry.sender} className="cc-name" />}
          {entry.sender?.staff && !entry.mine ? <StaffMark /> : null}
          <time className="cc-time" dateTime={entry.at}>
            {time}
          </time>
        </p>
      ) : null}
      <div className="cc-line">
        <div className="cc-bubble" title={head ? undefined : time}>
          {head ? null : <span className="sr-only">{`${name}, ${time}: `}</span>}
          <MessageText text={entry.text} />
        </div>
        <div className="cc-tools">
          {other ? (
            <IconButton
              size="sm"
              icon={<Flag size={14} aria-hidden />}
              label={pickText(`Report the message from ${name}`, `${name} mesajını şikâyet et`)}
              onClick={() => onReport(other, name)}
            />
          ) : null}
          {other ? modAction : null}
          {deletable && !asking ? (
            <IconButton
              size="sm"
              icon={<Trash2 size={14} aria-hidden />}
              label={pickText('Delete your message', 'Mesajını sil')}
              onClick={() => {
                setDeleteError(null);
                setAsking(true);
              }}
            />
          ) : null}
        </div>
      </div>
      {asking ? (
        <div className="cc-question" role="group" aria-label={pickText('Delete this message for everyone?', 'Bu mesaj herkesten silinsin mi?')}>
          <span>{pickText('Delete this message for everyone?', 'Bu mesaj herkesten silinsin mi?')}</span>
          <Button size="sm" variant="ghost" onClick={() => setAsking(false)}>
            {pickText('Keep', 'Kalsın')}
          </Button>
          <Button size="sm" variant="danger" loading={deleting} autoFocus onClick={() => void confirmDelete()}>
            {pickText('Delete', 'Sil')}
          </Button>
        </div>
      ) : null}
      {deleteError !== null ? <p className="cc-failure">{deleteError}</p> : null}
      {local?.pending ? <p className="cc-status">{pickText('Sending…', 'Gönderiliyor…')}</p> : null}
      {local?.error ? (
        <div className="cc-failure">
          <span>{local.error}</span>
          <Button size="sm" variant="secondary" disabled={blocked} onClick={() => onRetry(local.id)}>
            {pickText('Retry', 'Yeniden dene')}
          </Button>
          <Button size="sm" variant="ghost" onClick={() => onRemove(local.id)}>
            {pickText('Remove', 'Kaldır')}
          </Button>
        </div>
      ) : null}
    </li>
  );
}
