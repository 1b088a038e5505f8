// The marketplace pieces as the slots hand them their props: the bodies of the Collections
// page's bundle and plans sections, and the bundle sheet that the site-link opener shows.
import { useEffect, useState } from 'react';
import type { Item, SiteConfig } from '../../ipc/types';
import type { ScreenSlotProps } from '../../shell/frame/slot-contract';
import type { BundleSheetProps } from '../../shell/links/bundle-sheet';
import { siteConfigSource, useSessionSnapshot } from '../../shell/site-kit';
import { isDetailAnswer, readBundleDetail, readBundleEntry, type BundleEntry } from './bundle-records';
import { BundleSheetView } from './bundle-sheet';
import { BundlesSectionBody } from './bundles-section';
import { PROGRAM_LOADERS, type MarketLoaders } from './market-loaders';
import { PricingSection } from './pricing-section';
import './market.css';

type Action = () => void;

const actionOf = (props: ScreenSlotProps, key: string): Action | undefined =>
  typeof props[key] === 'function' ? (props[key] as Action) : undefined;

const NO_ACTION: Action = () => undefined;

export function BundlesSectionSlot(props: ScreenSlotProps) {
  const onOpen = typeof props.onOpen === 'function' ? (props.onOpen as (item: Item) => void) : NO_ACTION;
  const onQueue = typeof props.onQueue === 'function' ? (props.onQueue as (items: readonly Item[]) => void) : undefined;
  return (
    <BundlesSectionBody
      loaders={PROGRAM_LOADERS}
      onOpen={onOpen}
      onQueue={onQueue}
      onSignIn={actionOf(props, 'onSignIn')}
      onGetCredits={actionOf(props, 'onGetCredits') ?? NO_ACTION}
    />
  );
}

export function PlansSectionSlot(props: ScreenSlotProps) {
  const session = useSessionSnapshot();
  const [config, setConfig] = useState<SiteConfig | null>(session.me?.config ?? null);
  const held = session.me?.config ?? null;
  useEffect(() => {
    let current = true;
    void siteConfigSource.config().then((read) => {
      if (current) setConfig(read);
    });
    return () => {
      current = false;
    };
  }, [held]);
  return <PricingSection config={held ?? config} onSignIn={actionOf(props, 'onSignIn')} />;
}

export function BundleSheetSlot({ bundle, title, open, onClose, loaders, onSignIn, onRequestCredits }: BundleSheetProps) {
  const [sheetLoaders] = useState<MarketLoaders>(() => ({
    loadBundles: loaders.loadBundles,
    loadBundle: (id, page) => loaders.loadBundle(id, page),
    unlock: loaders.unlock,
  }));
  const entry: BundleEntry = readBundleEntry(bundle) ?? { id: '', title, summary: '', owner: '', items: null, price: null, save: null };
  const seed = isDetailAnswer(bundle) ? readBundleDetail(bundle) : null;
  return (
    <BundleSheetView
      bundle={{ ...entry, title: entry.title || title }}
      seed={seed}
      open={open}
      onClose={onClose}
      loaders={sheetLoaders}
      onSignIn={onSignIn}
      onGetCredits={onRequestCredits}
    />
  );
}
