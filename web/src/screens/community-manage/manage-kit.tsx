// The small pieces every management screen shares: the note line under a form or list, the
// confirmation dialog (with the typed community name when asked) and the person row.
import { useEffect, useState, type ReactNode } from 'react';
import { formatLongDate } from '../../i18n/format';
import { pickText } from '../../i18n/text';
import type { ManagedMember } from '../../ipc/manage-types';
import { PersonLink, SiteAvatar, StaffMark } from '../../shell/site-kit';
import { Button, Dialog, TextField } from '../../ui';

export type NoteTone = 'danger' | 'success' | 'info';

export interface Note {
  text: string;
  tone: NoteTone;
}

/** A note line: the danger tone is an alert, the others a polite status. */
export function NoteLine({ note, className }: { note: Note | null; className?: string }) {
  const danger = note?.tone === 'danger';
  return (
    <p className={className ? `mg-note ${className}` : 'mg-note'} role={danger ? 'alert' : 'status'} aria-live={danger ? 'assertive' : 'polite'} data-tone={note?.tone}>
      {note?.text ?? ''}
    </p>
  );
}

export interface ConfirmDialogProps {
  open: boolean;
  title: string;
  consequence: string;
  details?: readonly string[];
  children?: ReactNode;
  confirmLabel: string;
  /** The danger style, unless told otherwise. */
  danger?: boolean;
  busy: boolean;
  error: string | null;
  /** Given: the confirm button waits until this name is typed. */
  typedName?: string;
  /** The confirm button waits for a choice. */
  blocked?: boolean;
  onConfirm: () => void;
  onClose: () => void;
}

export const typedNameMatches = (typed: string, name: string): boolean => name.trim() !== '' && typed.trim() === name.trim();

export function ConfirmDialog(props: ConfirmDialogProps) {
  const { open, busy, typedName } = props;
  const [typed, setTyped] = useState('');
  useEffect(() => {
    if (!open) setTyped('');
  }, [open]);
  const named = typedName === undefined || typedNameMatches(typed, typedName);
  const ready = named && props.blocked !== true && !busy;
  const close = () => {
    if (!busy) props.onClose();
  };
  const confirm = () => {
    if (ready) props.onConfirm();
  };
  return (
    <Dialog
      open={open}
      onClose={close}
      size="sm"
      dismissible={!busy}
      title={props.title}
      className="mg-confirm"
      footer={
        <>
          <Button variant="ghost" disabled={busy} onClick={close}>
            {pickText('Cancel', 'Vazgeç')}
          </Button>
          <Button variant={props.danger === false ? 'primary' : 'danger'} loading={busy} disabled={!ready} onClick={confirm}>
            {props.confirmLabel}
          </Button>
        </>
      }
    >
      <p className="mg-confirm-consequence">{props.consequence}</p>
      {props.details && props.details.length > 0 ? (
        <ul className="mg-confirm-details">
          {props.details.map((detail) => (
            <li key={detail}>{detail}</li>
          ))}
        </ul>
      ) : null}
      {props.children}
      {typedName !== undefined ? (
        <label className="mg-confirm-name">
          <span>
            {pickText('To confirm, type the community’s name:', 'Onaylamak için topluluğun adını yaz:')} <strong>{typedName}</strong>
          </span>
          <TextField
            value={typed}
            disabled={busy}
            autoComplete="off"
            onChange={(event) => setTyped(event.target.value)}
            onKeyDown={(event) => {
              if (event.key === 'Enter') {
                event.preventDefault();
                confirm();
              }
            }}
          />
        </label>
      ) : null}
      {props.error ? (
        <p className="mg-note" role="alert" data-tone="danger">
          {props.error}
        </p>
      ) : null}
    </Dialog>
  );
}

/** The date of a list entry: day, month name and year. */
export const entryDate = (ms: number): string => formatLongDate(ms);

export function PersonRow({ person, meta, badge, children }: { person: Pick<ManagedMember, 'id' | 'name' | 'handle' | 'avatar' | 'staff'>; meta?: string | null; badge?: string | null; children?: ReactNode }) {
  return (
    <li className="mg-person" data-person={person.id}>
      <SiteAvatar name={person.handle || person.name} path={person.avatar} size={32} className="mg-person-avatar" />
      <span className="mg-person-names">
        <span className="mg-person-name">
          <PersonLink person={person} />
          {person.staff ? <StaffMark /> : null}
          {badge ? <span className="mg-badge">{badge}</span> : null}
        </span>
        <span className="mg-person-meta">
          {person.handle ? `@${person.handle}` : ''}
          {person.handle && meta ? ' · ' : ''}
          {meta ?? ''}
        </span>
      </span>
      {children ? <span className="mg-person-actions">{children}</span> : null}
    </li>
  );
}

export function roleBadge(role: string | null): string | null {
  if (role === 'sahip') return pickText('Founder', 'Kurucu');
  if (role === 'yonetici') return pickText('Moderator', 'Yönetici');
  return null;
}
