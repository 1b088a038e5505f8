// The side sheet of one bundle as the content-action opener hands it over: the props of the
// slot's sheet (the marketplace's), and the placeholder a tree below no slot table shows, which
// only says that bundles cannot be shown yet.
import type { Item } from '../../ipc';
import { pickText, useLanguage } from '../../i18n';
import { Sheet } from '../../ui';

export interface BundleLoaders {
  loadBundles: () => Promise<unknown>;
  loadBundle: (id: string, page?: number) => Promise<unknown>;
  unlock: (id: string) => Promise<unknown>;
}

export interface BundleSheetProps {
  /** The site's answer for the bundle, unchanged. */
  bundle: unknown;
  /** The bundle's title as the feed entry named it. */
  title: string;
  open: boolean;
  onClose: () => void;
  loaders: BundleLoaders;
  onOpenItem: (item: Item) => void;
  onSignIn: () => void;
  onRequestCredits: () => void;
}

export function BundleSheet({ title, open, onClose }: BundleSheetProps) {
  useLanguage();
  return (
    <Sheet open={open} onClose={onClose} className="dk-bundle-sheet" title={title || pickText('Bundle', 'Paket')}>
      <p className="dk-bundle-sheet-note">{pickText('Not available yet.', 'Henüz kullanılamıyor.')}</p>
    </Sheet>
  );
}
