// The notice that stands where a site screen needs an account: while the session is checked,
// a sign-in prompt for the caller's purpose, or the verify prompt. Without the caller's sign-in
// request, and for the verification, it opens the sign-in dialog of the slots itself.
import { useState } from 'react';
import type { SessionGate } from '../../ipc/session-store';
import { pickText } from '../../i18n/text';
import { useLanguage } from '../../i18n/language';
import { Button, Spinner } from '../../ui';
import { useSlots } from '../frame/slot-contract';

/** A purpose in both languages: "find people" / "Kişileri bulmak". */
export interface GatePurpose {
  en: string;
  tr: string;
}

export interface GatePanelProps {
  gate: SessionGate;
  what: GatePurpose;
  onSignIn?: () => void;
  compact?: boolean;
}

export function gatePromptText(gate: 'signin' | 'verify', what: GatePurpose): string {
  return gate === 'signin'
    ? pickText(`Sign in to ${what.en}.`, `${what.tr} için giriş yap.`)
    : pickText(
        `Verify your email to ${what.en}. It takes one link from your inbox.`,
        `${what.tr} için e-postanı doğrula. Gelen kutundaki tek bir bağlantı yeter.`,
      );
}

export function GatePanel({ gate, what, onSignIn, compact = false }: GatePanelProps) {
  useLanguage();
  const slots = useSlots();
  const [dialog, setDialog] = useState<'form' | 'verify' | null>(null);
  // The dialog outlives the prompt: it finishes its own steps after the gate has opened.
  const signInDialog = <slots.SignInDialog open={dialog !== null} step={dialog ?? 'form'} onClose={() => setDialog(null)} account={() => setDialog(null)} />;
  if (gate === null) return signInDialog;
  const className = compact ? 'sk-gate sk-gate-compact' : 'sk-gate';
  if (gate === 'checking') {
    return (
      <div className={className} role="status">
        <Spinner size="sm" />
        <p className="sk-gate-text">{pickText('Checking your account…', 'Hesabın kontrol ediliyor…')}</p>
      </div>
    );
  }
  const signIn = gate === 'signin';
  return (
    <div className={className} role="region" aria-label={pickText('Account needed', 'Hesap gerekli')}>
      <p className="sk-gate-text">{gatePromptText(gate, what)}</p>
      <Button
        variant="primary"
        size={compact ? 'sm' : 'md'}
        onClick={() => {
          if (signIn && onSignIn) onSignIn();
          else setDialog(signIn ? 'form' : 'verify');
        }}
      >
        {signIn ? pickText('Sign in', 'Giriş yap') : pickText('Verify email', 'E-postayı doğrula')}
      </Button>
      {signInDialog}
    </div>
  );
}
