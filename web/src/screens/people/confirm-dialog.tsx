// A small question before a step that is hard to take back: its title and body, "Cancel" and
// the confirming button in its tone, busy while the step runs, and the step's error.
import type { ReactNode } from 'react';
import { pickText } from '../../i18n/text';
import { useLanguage } from '../../i18n/language';
import { Button, Dialog } from '../../ui';

export interface ConfirmDialogProps {
  open: boolean;
  title: string;
  body: ReactNode;
  confirm: string;
  tone?: 'danger' | 'primary';
  busy?: boolean;
  error?: string;
  onConfirm: () => void;
  onClose: () => void;
}

export function ConfirmDialog({ open, title, body, confirm, tone = 'danger', busy = false, error = '', onConfirm, onClose }: ConfirmDialogProps) {
  useLanguage();
  return (
    <Dialog
      open={open}
      onClose={onClose}
      size="sm"
      title={title}
      footer={
        <>
          <Button variant="ghost" onClick={onClose}>
            {pickText('Cancel', 'Vazgeç')}
          </Button>
          <Button variant={tone} loading={busy} onClick={() => (busy ? undefined : onConfirm())}>
            {confirm}
          </Button>
        </>
      }
    >
      <div className="pp-confirm-body">{body}</div>
      {error ? (
        <p className="pp-dialog-error" role="alert">
          {error}
        </p>
      ) : null}
    </Dialog>
  );
}
