// "Continue with GitHub" in the entry form. On the entry screen the form waits for the flow's
// outcome and acts on it; elsewhere it only opens the flow and says where to finish, and the
// account store learns of the new session from "site-session".
import { useRef, useState } from 'react';
import { SITE_HOST } from '../../config/build-settings';
import { waitForFlowOutcome, type CancelMark } from '../../ipc/flow-wait';
import { siteErrorText, siteFlowClose, siteFlowOpen, toSiteError } from '../../ipc/site';
import type { SessionStore } from '../../ipc/session-store';
import type { FlowEvent } from '../../ipc/types';
import { pickText } from '../../i18n/text';
import { Button } from '../../ui';

export type GitHubMode = 'wait' | 'open';

export interface FormNotice {
  text: () => string;
  tone: 'error' | 'info' | 'success';
}

export interface GitHubSignInProps {
  mode: GitHubMode;
  store: SessionStore;
  /** Clears the form's messages before a start. */
  onStart: () => void;
  onNotice: (notice: FormNotice) => void;
  /** Signed in with a confirmed e-mail. */
  onDone: () => void | Promise<void>;
  /** Signed in, the e-mail not yet confirmed. */
  onVerify: () => void;
  onRefused?: () => void;
}

const error = (text: () => string): FormNotice => ({ tone: 'error', text });
const info = (text: () => string): FormNotice => ({ tone: 'info', text });

function blockedNotice(host: string): FormNotice {
  return info(() =>
    pickText(
      `The sign-in window blocked a page outside GitHub (${host || 'unknown site'}).`,
      `Giriş penceresi GitHub dışındaki bir sayfayı engelledi (${host || 'bilinmeyen site'}).`,
    ),
  );
}

export function GitHubSignIn({ mode, store, onStart, onNotice, onDone, onVerify, onRefused }: GitHubSignInProps) {
  const [busy, setBusy] = useState(false);
  const cancel = useRef<CancelMark | null>(null);

  const refused = (notice: FormNotice) => {
    onNotice(notice);
    onRefused?.();
  };

  const settle = async (outcome: FlowEvent) => {
    if (outcome.status === 'completed') {
      await store.refresh();
      const user = store.snapshot().user;
      if (!user) {
        refused(
          error(() =>
            pickText(
              `GitHub sign-in finished, but ${SITE_HOST} did not confirm the session. Try again.`,
              `GitHub girişi bitti ama ${SITE_HOST} oturumu doğrulamadı. Tekrar dene.`,
            ),
          ),
        );
        return;
      }
      setBusy(false);
      if (user.emailVerified) await onDone();
      else onVerify();
      return;
    }
    if (outcome.status === 'failed') {
      refused(
        outcome.code === 'hesap-var'
          ? error(() =>
              pickText(
                'An account with this email already exists. Sign in with email and password.',
                'Bu e-postayla bir hesap zaten var. E-posta ve şifreyle giriş yap.',
              ),
            )
          : error(() => pickText('GitHub sign-in did not finish. Try again.', 'GitHub girişi tamamlanmadı. Tekrar dene.')),
      );
      return;
    }
    onNotice(info(() => pickText('GitHub sign-in was cancelled.', 'GitHub girişi iptal edildi.')));
  };

  const start = async () => {
    onStart();
    if (mode === 'open') {
      try {
        await siteFlowOpen({ kind: 'signIn', provider: 'github' });
        onNotice(info(() => pickText('Finish signing in in the window that opened.', 'Açılan pencerede girişi tamamla.')));
      } catch (failure) {
        const record = toSiteError(failure);
        onNotice(error(() => siteErrorText(record)));
      }
      return;
    }
    const mark: CancelMark = { cancelled: false };
    cancel.current = mark;
    setBusy(true);
    try {
      await settle(await waitForFlowOutcome(mark, (host) => onNotice(blockedNotice(host))));
    } catch (failure) {
      const record = toSiteError(failure);
      onNotice(error(() => siteErrorText(record)));
    } finally {
      cancel.current = null;
      setBusy(false);
    }
  };

  const stop = () => {
    if (cancel.current) cancel.current.cancelled = true;
    void siteFlowClose().catch(() => undefined);
  };

  return (
    <div className="ac-github">
      <span className="ac-or">{pickText('or', 'ya da')}</span>
      <Button type="button" variant="secondary" block loading={busy} disabled={busy} onClick={() => void start()}>
        {pickText('Continue with GitHub', 'GitHub ile devam et')}
      </Button>
      {busy ? (
        <Button type="button" variant="ghost" block onClick={stop}>
          {pickText('Cancel', 'İptal')}
        </Button>
      ) : null}
    </div>
  );
}
