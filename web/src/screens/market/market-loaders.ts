// The calls of the bundle pieces and of the pricing section's checkout, as a host hands them in;
// the program's own by default.
import { onSiteFlow, siteBundle, siteBundles, siteBundleUnlock, siteCheckoutStart, siteFlowClose } from '../../ipc/site';
import type { FlowEvent } from '../../ipc/types';
import type { CheckoutItem } from './checkout-tracker';

export interface MarketLoaders {
  loadBundles: () => Promise<unknown>;
  loadBundle: (id: string, page: number) => Promise<unknown>;
  unlock: (id: string) => Promise<unknown>;
}

export interface CheckoutCalls {
  start: (item: CheckoutItem) => Promise<string>;
  onFlow: (listener: (event: FlowEvent) => void) => Promise<() => void>;
  close: () => Promise<unknown>;
}

export const PROGRAM_LOADERS: MarketLoaders = {
  loadBundles: () => siteBundles(),
  loadBundle: (id, page) => siteBundle(id, page),
  unlock: (id) => siteBundleUnlock(id),
};

export const PROGRAM_CHECKOUT: CheckoutCalls = {
  start: async (item) => String(await siteCheckoutStart(item)),
  onFlow: onSiteFlow,
  close: () => siteFlowClose(),
};
