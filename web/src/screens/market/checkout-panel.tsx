// The status panel of a checkout: a polite live region in the tone of its outcome, with the
// window's close while it is open and "Dismiss" once it has ended or failed.
import { X } from 'lucide-react';
import { creditsText } from '../../catalog/market-text';
import { siteErrorText } from '../../ipc/site-errors';
import { pickText } from '../../i18n';
import { Button, IconButton, Spinner } from '../../ui';
import type { CheckoutItem, CheckoutOutcome, CheckoutPhase } from './checkout-tracker';
import type { CreditPack, PlanCard } from './offers';

type Tone = 'success' | 'warning' | 'danger' | 'info';

const OUTCOME_TONES: Readonly<Record<CheckoutOutcome, Tone>> = { completed: 'success', blocked: 'warning', failed: 'danger', closed: 'info' };

export function outcomeText(outcome: CheckoutOutcome, host: string | null): string {
  switch (outcome) {
    case 'completed':
      return pickText('Payment received. Your balance updates in a few seconds.', 'Ödeme alındı. Bakiyen birkaç saniye içinde güncellenir.');
    case 'blocked':
      return host
        ? pickText(
            `The payment step tried to open ${host}, which the checkout window does not allow. Try another payment method.`,
            `Ödeme adımı ${host} adresini açmak istedi; ödeme penceresi buna izin vermiyor. Başka bir ödeme yöntemi dene.`,
          )
        : pickText(
            'The payment step tried to open a page the checkout window does not allow. Try another payment method.',
            'Ödeme adımı, ödeme penceresinin izin vermediği bir sayfayı açmak istedi. Başka bir ödeme yöntemi dene.',
          );
    case 'failed':
      return pickText(
        'The checkout stopped with an error. If a payment went through, your balance updates when it clears.',
        'Ödeme bir hatayla durdu. Ödeme geçtiyse bakiyen onaylanınca güncellenir.',
      );
    case 'closed':
      return pickText('Payment window closed. Your balance updates when the payment clears.', 'Ödeme penceresi kapandı. Bakiyen ödeme onaylanınca güncellenir.');
  }
}

export function itemText(item: CheckoutItem, plans: readonly PlanCard[], packs: readonly CreditPack[]): string {
  if ('plan' in item) {
    const name = plans.find((plan) => plan.id === item.plan)?.name ?? item.plan;
    return pickText(`the ${name} plan`, `${name} planı`);
  }
  const credits = packs.find((pack) => pack.id === item.pack)?.credits ?? 0;
  return pickText(`${creditsText(credits)} pack`, `${creditsText(credits)} paketi`);
}

export interface CheckoutPanelProps {
  phase: Exclude<CheckoutPhase, { kind: 'idle' }>;
  plans: readonly PlanCard[];
  packs: readonly CreditPack[];
  onCloseWindow: () => void;
  onDismiss: () => void;
}

function endedText(phase: Extract<CheckoutPhase, { kind: 'ended' }>): string {
  const said = outcomeText(phase.outcome, phase.host);
  if (phase.checking) return `${said} ${pickText('Checking your balance…', 'Bakiyen kontrol ediliyor…')}`;
  if (phase.changed && phase.total !== null) return `${said} ${pickText(`Your balance is now ${creditsText(phase.total)}.`, `Bakiyen şimdi ${creditsText(phase.total)}.`)}`;
  if (phase.outcome === 'completed') {
    return `${said} ${pickText(
      'The credits have not arrived yet; they appear here as soon as the payment clears.',
      'Krediler henüz gelmedi; ödeme onaylanınca burada görünür.',
    )}`;
  }
  return said;
}

export function CheckoutPanel({ phase, plans, packs, onCloseWindow, onDismiss }: CheckoutPanelProps) {
  const tone: Tone = phase.kind === 'ended' ? OUTCOME_TONES[phase.outcome] : phase.kind === 'error' ? 'danger' : 'info';
  const dismiss = <IconButton label={pickText('Dismiss', 'Kapat')} icon={<X aria-hidden="true" size={16} />} onClick={onDismiss} />;
  let body;
  if (phase.kind === 'starting') {
    const item = itemText(phase.item, plans, packs);
    body = (
      <>
        <Spinner size="sm" />
        <p>{pickText(`Opening checkout for ${item}…`, `${item} için ödeme açılıyor…`)}</p>
      </>
    );
  } else if (phase.kind === 'open') {
    body = (
      <>
        <Spinner size="sm" />
        <p>
          {pickText(
            'Checkout is open in its own window. Finish the payment there; this page updates when the window closes.',
            'Ödeme kendi penceresinde açık. Ödemeyi orada bitir; pencere kapanınca bu sayfa güncellenir.',
          )}
        </p>
        <Button size="sm" onClick={onCloseWindow}>
          {pickText('Close checkout window', 'Ödeme penceresini kapat')}
        </Button>
      </>
    );
  } else if (phase.kind === 'error') {
    const error = siteErrorText(phase.error);
    const alone = phase.error.kind === 'unauthenticated' || phase.error.kind === 'emailUnverified';
    body = (
      <>
        <p>{alone ? error : pickText(`Checkout did not open. ${error}`, `Ödeme açılmadı. ${error}`)}</p>
        {dismiss}
      </>
    );
  } else {
    body = (
      <>
        <p>{endedText(phase)}</p>
        {dismiss}
      </>
    );
  }
  return (
    <div className="co-checkout" role="status" aria-live="polite" data-tone={tone}>
      {body}
    </div>
  );
}
