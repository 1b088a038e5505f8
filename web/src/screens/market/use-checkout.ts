// The pricing section's checkout tracker for as long as the section is shown: it listens to
// "site-flow" from mount to unmount and reads the balance from the account store.
import { useEffect, useState, useSyncExternalStore } from 'react';
import type { SessionStore } from '../../ipc/session-store';
import { CheckoutTracker, type CheckoutPhase } from './checkout-tracker';
import type { CheckoutCalls } from './market-loaders';

export function useCheckout(calls: CheckoutCalls, store: SessionStore): { tracker: CheckoutTracker; phase: CheckoutPhase } {
  const [tracker] = useState(
    () =>
      new CheckoutTracker({
        ...calls,
        refresh: () => store.refresh(),
        balance: () => store.snapshot().me?.credits ?? null,
        wait: (ms) => new Promise((resolve) => setTimeout(resolve, ms)),
      }),
  );
  useEffect(() => {
    void tracker.listen();
    return () => tracker.stop();
  }, [tracker]);
  const phase = useSyncExternalStore(
    (listener) => tracker.subscribe(listener),
    () => tracker.snapshot(),
  );
  return { tracker, phase };
}
