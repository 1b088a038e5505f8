// The pricing section: the balance, the plan cards, the credit packs and the checkout of the one
// chosen, followed in the status panel until the balance shows it.
import { useMemo, useState } from 'react';
import { Check } from 'lucide-react';
import { creditsText, monthlyCreditsText, usdText } from '../../catalog/market-text';
import { sessionStore, type SessionStore } from '../../ipc/session-store';
import type { Credits, SiteConfig } from '../../ipc/types';
import { pickText, useLanguage } from '../../i18n';
import { GatePanel, useSessionGate, useSessionSnapshot } from '../../shell/site-kit';
import { Button, LabelBadge } from '../../ui';
import { CheckoutPanel } from './checkout-panel';
import { sameItem, type CheckoutItem, type CheckoutPhase } from './checkout-tracker';
import { PROGRAM_CHECKOUT, type CheckoutCalls } from './market-loaders';
import { buildPacks, buildPlans, FEATURED_PLAN, type PlanCard } from './offers';
import { PackGroup } from './pack-group';
import { useCheckout } from './use-checkout';

export interface PricingSectionProps {
  config: SiteConfig | null;
  checkout?: CheckoutCalls;
  onSignIn?: () => void;
  store?: SessionStore;
}

const BUY_PURPOSE = { en: 'buy credits or a plan', tr: 'Kredi ya da plan almak' };

function BalanceLine({ balance, plans }: { balance: Credits; plans: readonly PlanCard[] }) {
  const planName = balance.plan ? (plans.find((plan) => plan.id === balance.plan)?.name ?? balance.plan) : null;
  return (
    <p className="co-balance">
      <span className="co-balance-label">{pickText('Your balance', 'Bakiyen')}</span> <strong>{creditsText(balance.total)}</strong>
      {planName ? ` · ${pickText(`${planName} plan`, `${planName} planı`)}` : ''}
      {balance.monthly !== null
        ? ` · ${pickText(`${creditsText(balance.monthly)} monthly, ${creditsText(balance.wallet)} extra`, `${creditsText(balance.monthly)} aylık, ${creditsText(balance.wallet)} ek`)}`
        : ''}
    </p>
  );
}

interface BuyState {
  phase: CheckoutPhase;
  buy: (item: CheckoutItem) => void;
}

function buyButtonState({ phase }: BuyState, item: CheckoutItem): { disabled: boolean; loading: boolean } {
  const busy = phase.kind === 'starting' || phase.kind === 'open';
  const mine = busy && sameItem(phase.item, item);
  return { disabled: busy && !mine, loading: mine };
}

function PlanCardView({ plan, current, buying }: { plan: PlanCard; current: boolean; buying: BuyState }) {
  const featured = plan.id === FEATURED_PLAN;
  const item = { plan: plan.id };
  const button = buyButtonState(buying, item);
  return (
    <li className="co-plan" data-featured={featured ? '' : undefined}>
      <div className="co-plan-head">
        <h3 className="co-plan-name">{plan.name}</h3>
        {current ? (
          <LabelBadge tone="success" icon={<Check aria-hidden="true" size={12} />}>
            {pickText('Your plan', 'Planın')}
          </LabelBadge>
        ) : featured ? (
          <LabelBadge tone="info">{pickText('Most chosen', 'En çok seçilen')}</LabelBadge>
        ) : null}
      </div>
      <p className="co-plan-price">
        <strong>{usdText(plan.usd)}</strong> {pickText('/ month', '/ ay')}
      </p>
      <p className="co-plan-credits">{monthlyCreditsText(plan.credits)}</p>
      <ul className="co-plan-perks">
        {plan.perks.map((perk) => (
          <li key={perk[0]}>
            <Check aria-hidden="true" size={14} /> {pickText(perk[0], perk[1])}
          </li>
        ))}
      </ul>
      <Button
        block
        variant={featured ? 'primary' : 'secondary'}
        disabled={current || button.disabled}
        loading={button.loading}
        onClick={() => buying.buy(item)}
      >
        {current ? pickText('Current plan', 'Mevcut plan') : pickText(`Choose ${plan.name}`, `${plan.name} planını seç`)}
      </Button>
    </li>
  );
}

export function PricingSection({ config, checkout = PROGRAM_CHECKOUT, onSignIn, store = sessionStore }: PricingSectionProps) {
  useLanguage();
  const session = useSessionSnapshot(store);
  const gate = useSessionGate(store);
  const { plans, live } = useMemo(() => buildPlans(config), [config]);
  const packs = useMemo(() => buildPacks(config), [config]);
  const [chosen, setChosen] = useState<string | null>(null);
  const [asked, setAsked] = useState(false);
  const { tracker, phase } = useCheckout(checkout, store);
  const selected = packs.find((pack) => pack.id === chosen) ?? packs[Math.min(1, packs.length - 1)];
  const balance = session.status === 'signed-in' ? (session.me?.credits ?? null) : null;

  const buy = (item: CheckoutItem) => {
    if (gate !== null) {
      setAsked(true);
      return;
    }
    setAsked(false);
    void tracker.start(item);
  };
  const buying: BuyState = { phase, buy };
  const gateFailure = phase.kind === 'error' && (phase.error.kind === 'unauthenticated' || phase.error.kind === 'emailUnverified');
  const showGate = gate !== null && (asked || gateFailure);
  const hiddenError = phase.kind === 'error' && gate !== null;
  const packItem = selected ? { pack: selected.id } : null;
  const packButton = packItem ? buyButtonState(buying, packItem) : null;

  return (
    <div className="co-pricing">
      {balance ? <BalanceLine balance={balance} plans={plans} /> : null}
      <ul className="co-plans">
        {plans.map((plan) => (
          <PlanCardView key={plan.id} plan={plan} current={balance?.plan === plan.id} buying={buying} />
        ))}
      </ul>
      <div className="co-credits">
        <h3 className="co-credits-title">{pickText('Top up credits', 'Ek kredi yükle')}</h3>
        <p className="co-credits-text">
          {pickText(
            'One-time packs, no subscription change. Credits unlock bundles and paid skills.',
            'Tek seferlik paketler, abonelik değişmez. Kredi, paketleri ve ücretli skill’leri açar.',
          )}
        </p>
        {selected ? <PackGroup packs={packs} selected={selected.id} onSelect={setChosen} /> : null}
        {selected && packItem && packButton ? (
          <Button variant="primary" disabled={packButton.disabled} loading={packButton.loading} onClick={() => buy(packItem)}>
            {pickText(`Buy ${creditsText(selected.credits)} for ${usdText(selected.usd)}`, `${usdText(selected.usd)} karşılığında ${creditsText(selected.credits)} al`)}
          </Button>
        ) : null}
        <p className="co-credits-note">
          {pickText('Checkout opens in a secure ZUV skills window. The app never sees your card.', 'Ödeme güvenli bir ZUV skills penceresinde açılır. Uygulama kart bilgini görmez.')}
          {live ? '' : ` ${pickText('Prices shown are the last known ones.', 'Gösterilen fiyatlar bilinen son fiyatlar.')}`}
        </p>
      </div>
      {showGate ? <GatePanel gate={gate} what={BUY_PURPOSE} onSignIn={onSignIn} /> : null}
      {phase.kind !== 'idle' && !hiddenError ? (
        <CheckoutPanel phase={phase} plans={plans} packs={packs} onCloseWindow={() => tracker.closeWindow()} onDismiss={() => tracker.dismiss()} />
      ) : null}
    </div>
  );
}
