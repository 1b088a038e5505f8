// The bundle sheet's footer: where the unlock stands and what the user can do next, from the
// detail, the account gate, the balance and the unlock's phase; the first case that applies.
import { useEffect, useRef } from 'react';
import { Check } from 'lucide-react';
import { SITE_HOST } from '../../config/build-settings';
import { creditsText } from '../../catalog/market-text';
import type { SiteErrorRecord } from '../../ipc/site-errors';
import { siteErrorText } from '../../ipc/site-errors';
import { pickText } from '../../i18n';
import { GatePanel } from '../../shell/site-kit';
import { Button } from '../../ui';
import type { BundleDetail } from './bundle-records';
import type { UnlockState } from './unlock-state';

export type UnlockPhase =
  | { kind: 'idle' }
  | { kind: 'confirm' }
  | { kind: 'unlocking' }
  | { kind: 'done'; cost: number; totalBefore: number | null }
  | { kind: 'error'; error: SiteErrorRecord };

export interface UnlockFooterProps {
  detail: BundleDetail | null;
  loadError: SiteErrorRecord | null;
  state: UnlockState | null;
  phase: UnlockPhase;
  total: number | null;
  onSignIn?: () => void;
  onUnlock: () => void;
  onCancel: () => void;
  onSpend: () => void;
  onGetCredits: () => void;
  unlockButton: React.RefObject<HTMLButtonElement | null>;
}

const UNLOCK_PURPOSE = { en: 'unlock bundles', tr: 'Paket açmak' };

function Owned({ detail, phase, total }: { detail: BundleDetail; phase: UnlockPhase; total: number | null }) {
  let text: string;
  if (phase.kind === 'done') {
    const changed = total !== null && total !== phase.totalBefore;
    text = pickText(`Unlocked for ${creditsText(phase.cost)}.`, `${creditsText(phase.cost)} ile açıldı.`);
    if (changed) text += pickText(` Your balance is ${creditsText(total)}.`, ` Bakiyen ${creditsText(total)}.`);
  } else if (detail.mine) {
    text = pickText('This is your bundle.', 'Bu senin paketin.');
  } else {
    text = pickText('Unlocked. These skills are yours.', 'Açık. Bu skill’ler artık senin.');
  }
  return (
    <div className="co-unlock">
      <p className="co-unlock-status" role="status">
        <Check aria-hidden="true" size={16} /> {text}
      </p>
      <p className="co-unlock-note">
        {pickText('One-click install for paid skills is coming to ZUV skills.', 'Ücretli skill’ler için tek tıkla kurulum ZUV skills’e geliyor.')}
      </p>
    </div>
  );
}

function Confirm({ detail, state, onCancel, onSpend }: { detail: BundleDetail; state: Extract<UnlockState, { kind: 'ready' | 'unknown' }>; onCancel: () => void; onSpend: () => void }) {
  const spend = useRef<HTMLButtonElement>(null);
  useEffect(() => spend.current?.focus(), []);
  const cost = creditsText(state.cost);
  const question =
    state.kind === 'ready'
      ? pickText(
          `Unlock “${detail.title}” for ${cost}? Your balance goes from ${creditsText(state.balance)} to ${creditsText(state.after)}. Monthly credits are spent first.`,
          `“${detail.title}” paketini ${cost} ile açalım mı? Bakiyen ${creditsText(state.balance)} değerinden ${creditsText(state.after)} değerine iner. Önce aylık kredi harcanır.`,
        )
      : pickText(
          `Unlock “${detail.title}” for ${cost}? Your balance could not be read just now; ${SITE_HOST} checks it before anything is spent.`,
          `“${detail.title}” paketini ${cost} ile açalım mı? Bakiyen şu an okunamadı; ${SITE_HOST} harcamadan önce kontrol eder.`,
        );
  return (
    <div className="co-unlock" role="group" aria-label={question}>
      <p className="co-unlock-question">{question}</p>
      <div className="co-unlock-actions">
        <Button onClick={onCancel}>{pickText('Cancel', 'Vazgeç')}</Button>
        <Button ref={spend} variant="primary" onClick={onSpend}>
          {pickText(`Spend ${cost}`, `${cost} harca`)}
        </Button>
      </div>
    </div>
  );
}

export function UnlockFooter(props: UnlockFooterProps) {
  const { detail, loadError, state, phase, total, onSignIn, onUnlock, onGetCredits, unlockButton } = props;
  if (!detail || !state) {
    return <p className="co-unlock-line">{loadError ? siteErrorText(loadError) : pickText('Loading the price…', 'Fiyat yükleniyor…')}</p>;
  }
  if (phase.kind === 'done' || state.kind === 'owned') return <Owned detail={detail} phase={phase} total={total} />;
  if (state.kind === 'checking' || state.kind === 'signin' || state.kind === 'verify') {
    return <GatePanel gate={state.kind} what={UNLOCK_PURPOSE} onSignIn={onSignIn} compact />;
  }
  if (phase.kind === 'confirm' && (state.kind === 'ready' || state.kind === 'unknown')) {
    return <Confirm detail={detail} state={state} onCancel={props.onCancel} onSpend={props.onSpend} />;
  }
  const refused = phase.kind === 'error' && phase.error.kind === 'paymentRequired';
  if (state.kind === 'short' || refused) {
    const text =
      state.kind === 'short'
        ? pickText(
            `This bundle costs ${creditsText(state.cost)}; you have ${creditsText(state.balance)}. You need ${creditsText(state.missing)} more.`,
            `Bu paket ${creditsText(state.cost)}; sende ${creditsText(state.balance)} var. ${creditsText(state.missing)} daha gerekiyor.`,
          )
        : siteErrorText((phase as Extract<UnlockPhase, { kind: 'error' }>).error);
    return (
      <div className="co-unlock">
        <p className="co-unlock-line">{text}</p>
        <div className="co-unlock-actions">
          <Button variant="primary" onClick={onGetCredits}>
            {pickText('Get credits', 'Kredi al')}
          </Button>
        </div>
      </div>
    );
  }
  const cost = creditsText(state.cost);
  const line =
    phase.kind === 'error' ? (
      <p className="co-unlock-line" role="alert" data-tone="danger">
        {siteErrorText(phase.error)}
      </p>
    ) : (
      <p className="co-unlock-line">
        {state.kind === 'ready'
          ? pickText(`Your balance: ${creditsText(state.balance)}.`, `Bakiyen: ${creditsText(state.balance)}.`)
          : pickText('Your balance could not be read just now.', 'Bakiyen şu an okunamadı.')}
      </p>
    );
  return (
    <div className="co-unlock">
      {line}
      <div className="co-unlock-actions">
        <Button ref={unlockButton} variant="primary" loading={phase.kind === 'unlocking'} onClick={onUnlock}>
          {pickText(`Unlock for ${cost}`, `${cost} ile aç`)}
        </Button>
      </div>
    </div>
  );
}
