// The content-action opener of the site's feeds: it turns a feed entry's link target into the
// right action of the context, looks up the catalogue item of a pick and loads a bundle for its
// sheet. Failures become notices through the caller's `say`.
import { type ReactNode, useCallback, useState } from 'react';
import type { Item } from '../../ipc';
import { siteBundle, siteBundleUnlock, siteBundles, siteErrorText, toSiteError } from '../../ipc/site';
import { findItemBySlug } from '../../catalog/find-by-slug';
import { pickText } from '../../i18n';
import type { ToastTone } from '../../ui';
import { useSlots } from '../frame/slot-contract';
import { type ContentTarget, linkKey, useContentActions } from './content-actions';
import { productPageUrl } from './product-page-url';

export type Say = (text: string, tone: ToastTone) => void;

export interface SiteLinkOpener {
  open: (target: ContentTarget) => void;
  /** The slug or id whose target is opening, or null. */
  busy: string | null;
  keyOf: (target: ContentTarget) => string;
  /** The bundle sheet once a bundle was loaded, else null. */
  sheet: ReactNode;
}

interface LoadedBundle {
  bundle: unknown;
  title: string;
}

const LOADERS = { loadBundles: () => siteBundles(), loadBundle: siteBundle, unlock: siteBundleUnlock };

export function useSiteLinkOpener(onSignIn: () => void, say: Say): SiteLinkOpener {
  const actions = useContentActions();
  const [busy, setBusy] = useState<string | null>(null);
  const [loaded, setLoaded] = useState<LoadedBundle | null>(null);
  const [sheetOpen, setSheetOpen] = useState(false);

  const settle = useCallback((key: string) => setBusy((current) => (current === key ? null : current)), []);

  const find = useCallback(
    async (slug: string, openItem: (item: Item) => void) => {
      setBusy(slug);
      try {
        const item = await findItemBySlug(slug);
        if (item) openItem(item);
        else say(pickText(`${slug} is not in the app catalog yet.`, `${slug} henüz uygulama kataloğunda yok.`), 'danger');
      } catch {
        say(pickText('The catalog could not be searched just now.', 'Katalogda şu an arama yapılamadı.'), 'danger');
      } finally {
        settle(slug);
      }
    },
    [say, settle],
  );

  const showBundle = useCallback(
    async (id: string, title: string) => {
      setBusy(id);
      try {
        const bundle = await siteBundle(id, 1);
        setLoaded({ bundle, title });
        setSheetOpen(true);
      } catch (failure) {
        say(pickText('The bundle could not open. ', 'Paket açılamadı. ') + siteErrorText(toSiteError(failure)), 'danger');
      } finally {
        settle(id);
      }
    },
    [say, settle],
  );

  const open = useCallback(
    (target: ContentTarget) => {
      switch (target.kind) {
        case 'tool':
          actions.openTool?.(target.id);
          return;
        case 'product':
          actions.openLink?.(productPageUrl(target.id));
          return;
        case 'link':
          actions.openLink?.(target.url);
          return;
        case 'find':
          if (actions.openItem) void find(target.slug, actions.openItem);
          return;
        case 'bundle':
          void showBundle(target.id, target.title);
          return;
      }
    },
    [actions, find, showBundle],
  );

  const { openItem, openPlans } = actions;
  const { BundleSheet } = useSlots();
  const sheet = loaded ? (
    <BundleSheet
      bundle={loaded.bundle}
      title={loaded.title}
      open={sheetOpen}
      onClose={() => setSheetOpen(false)}
      loaders={LOADERS}
      onOpenItem={(item) => {
        setSheetOpen(false);
        openItem?.(item);
      }}
      onSignIn={onSignIn}
      onRequestCredits={() => openPlans?.()}
    />
  ) : null;

  return { open, busy, keyOf: linkKey, sheet };
}
