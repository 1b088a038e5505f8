// The bundle section's body: the site's bundles, or the built-in workflow sets when none are
// listed or the list failed (with the reason and, after a failure, a retry). It opens the bundle
// sheet or the workflow set sheet of a card.
import { useCallback, useEffect, useState } from 'react';
import type { Item } from '../../ipc/types';
import type { SiteErrorRecord } from '../../ipc/site-errors';
import { siteErrorText } from '../../ipc/site-errors';
import { toSiteError } from '../../ipc/site-call';
import { workflowSets, type WorkflowSet } from '../../catalog/workflow-sets';
import { countLabel, pickText, useLanguage } from '../../i18n';
import { Button, Skeleton } from '../../ui';
import { BundleCard, WorkflowSetCard } from './bundle-cards';
import { readBundleList, type BundleEntry } from './bundle-records';
import { BundleSheetView } from './bundle-sheet';
import type { MarketLoaders } from './market-loaders';
import { WorkflowSetSheet } from './workflow-set-sheet';

export type BundleListState =
  | { kind: 'loading' }
  | { kind: 'live'; bundles: BundleEntry[] }
  | { kind: 'fallback'; reason: 'empty' }
  | { kind: 'fallback'; reason: 'error'; error: SiteErrorRecord };

export interface BundlesSectionProps {
  loaders: MarketLoaders;
  initial?: BundleListState;
  onOpen: (item: Item) => void;
  onQueue?: (items: readonly Item[]) => void;
  onSignIn?: () => void;
  onGetCredits: () => void;
}

function setsText(): string {
  return `${countLabel(workflowSets.length, ['built-in workflow set', 'built-in workflow sets'], 'hazır iş seti')}`;
}

function withoutStop(text: string): string {
  return text.endsWith('.') ? text.slice(0, -1) : text;
}

function FallbackNote({ state, onRetry }: { state: Extract<BundleListState, { kind: 'fallback' }>; onRetry: () => void }) {
  if (state.reason === 'empty') {
    return (
      <p className="co-bundles-note">
        {pickText(
          `No paid bundles are listed right now. Below are the ${setsText()}: free, open-source skills, step by step.`,
          `Şu an listelenen ücretli paket yok. Aşağıda ${setsText()} var: adım adım ücretsiz, açık kaynak skill’ler.`,
        )}
      </p>
    );
  }
  const error = withoutStop(siteErrorText(state.error));
  return (
    <div className="co-bundles-note" role="status">
      <p>
        {pickText(
          `Paid bundles could not load (${error}). Below are the ${setsText()}: free, open-source skills, step by step.`,
          `Ücretli paketler yüklenemedi (${error}). Aşağıda ${setsText()} var: adım adım ücretsiz, açık kaynak skill’ler.`,
        )}
      </p>
      <Button size="sm" onClick={onRetry}>
        {pickText('Try again', 'Tekrar dene')}
      </Button>
    </div>
  );
}

function LoadingGrid() {
  return (
    <ul className="co-bundles" aria-busy="true" aria-label={pickText('Loading bundles', 'Paketler yükleniyor')}>
      {[0, 1, 2].map((n) => (
        <li key={n} className="co-bundle co-bundle-placeholder">
          <Skeleton shape="block" height={180} />
          <Skeleton shape="text" width="40%" />
          <Skeleton shape="text" width="70%" />
        </li>
      ))}
    </ul>
  );
}

export function BundlesSectionBody({ loaders, initial, onOpen, onQueue, onSignIn, onGetCredits }: BundlesSectionProps) {
  useLanguage();
  const [state, setState] = useState<BundleListState>(initial ?? { kind: 'loading' });
  const [round, setRound] = useState(initial && initial.kind !== 'loading' ? -1 : 0);
  const [bundle, setBundle] = useState<BundleEntry | null>(null);
  const [set, setSet] = useState<WorkflowSet | null>(null);
  const [sheetOpen, setSheetOpen] = useState(false);

  useEffect(() => {
    if (round < 0) return undefined;
    let current = true;
    setState({ kind: 'loading' });
    loaders.loadBundles().then(
      (answer) => {
        if (!current) return;
        const bundles = readBundleList(answer);
        setState(bundles.length > 0 ? { kind: 'live', bundles } : { kind: 'fallback', reason: 'empty' });
      },
      (failure: unknown) => {
        if (current) setState({ kind: 'fallback', reason: 'error', error: toSiteError(failure) });
      },
    );
    return () => {
      current = false;
    };
  }, [loaders, round]);

  const retry = useCallback(() => setRound((n) => Math.max(0, n) + 1), []);
  const openBundle = (entry: BundleEntry) => {
    setSet(null);
    setBundle(entry);
    setSheetOpen(true);
  };
  const openSet = (chosen: WorkflowSet) => {
    setBundle(null);
    setSet(chosen);
    setSheetOpen(true);
  };

  return (
    <>
      {state.kind === 'loading' ? <LoadingGrid /> : null}
      {state.kind === 'fallback' ? <FallbackNote state={state} onRetry={retry} /> : null}
      {state.kind === 'live' ? (
        <ul className="co-bundles">
          {state.bundles.map((entry) => (
            <BundleCard key={entry.id} bundle={entry} onOpen={() => openBundle(entry)} />
          ))}
        </ul>
      ) : null}
      {state.kind === 'fallback' ? (
        <ul className="co-bundles">
          {workflowSets.map((chosen) => (
            <WorkflowSetCard key={chosen.id} set={chosen} onOpen={() => openSet(chosen)} />
          ))}
        </ul>
      ) : null}
      {bundle ? (
        <BundleSheetView
          bundle={bundle}
          open={sheetOpen}
          onClose={() => setSheetOpen(false)}
          loaders={loaders}
          onSignIn={onSignIn}
          onGetCredits={onGetCredits}
        />
      ) : null}
      {set ? <WorkflowSetSheet pack={set} open={sheetOpen} onClose={() => setSheetOpen(false)} onOpen={onOpen} onQueue={onQueue} /> : null}
    </>
  );
}
