// The sign-in and e-mail confirmation dialog that a screen opens when it needs an account: the
// entry form in a dialog, with the screen's reason above it and the asked step.
import { type SessionStore, sessionStore } from '../../ipc/session-store';
import type { SiteUser } from '../../ipc/types';
import { useLanguage } from '../../i18n/language';
import { pickText } from '../../i18n/text';
import { Dialog } from '../../ui';
import './account.css';
import { EntryForm } from './entry-form';

export interface SignInDialogProps {
  open: boolean;
  reason?: string;
  step?: 'form' | 'verify';
  onClose: () => void;
  /** Called once the user has signed in or confirmed the e-mail (or went on without). */
  account: (user: SiteUser | null) => void;
  store?: SessionStore;
}

export function SignInDialog({ open, reason, step = 'form', onClose, account, store = sessionStore }: SignInDialogProps) {
  useLanguage();
  return (
    <Dialog
      open={open}
      onClose={onClose}
      size="sm"
      className={step === 'verify' ? 'ac-dialog ac-dialog-verify' : 'ac-dialog'}
      title={step === 'verify' ? pickText('Verify your email', 'E-postanı doğrula') : pickText('Sign in to ZUV skills', 'ZUV skills’e giriş yap')}
      description={reason}
    >
      {open ? <EntryForm key={step} store={store} initialStep={step} github="open" onDone={() => account(store.snapshot().user)} /> : null}
    </Dialog>
  );
}

/** The dialog in the frame's slot, which hands its values untyped. */
export function SignInDialogSlot(props: { open: boolean; onClose: () => void; [handed: string]: unknown }) {
  const reason = typeof props.reason === 'string' ? props.reason : undefined;
  const step = props.step === 'verify' ? 'verify' : 'form';
  const account = typeof props.account === 'function' ? (props.account as (user: SiteUser | null) => void) : () => props.onClose();
  return <SignInDialog open={props.open} onClose={props.onClose} reason={reason} step={step} account={account} />;
}
