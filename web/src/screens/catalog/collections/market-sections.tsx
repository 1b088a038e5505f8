// The two places of the storefront that the marketplace fills: bundles and plans, each under its
// kicker, title and lead at its anchor (the sub-tabs and "Get credits" jump there), with the
// marketplace's body from the slots.
import type { ReactNode } from 'react';
import type { Item } from '../../../ipc/types';
import { pickText } from '../../../i18n';
import { useSlots } from '../../../shell/frame/slot-contract';
import { SectionHead } from './section-head';

interface PlaceProps {
  anchor: string;
  titleId: string;
  kicker: string;
  title: string;
  lead: string;
  children: ReactNode;
}

function MarketPlace({ anchor, titleId, kicker, title, lead, children }: PlaceProps) {
  return (
    <section id={anchor} className="co-section" aria-labelledby={titleId} data-reveal="">
      <SectionHead id={titleId} kicker={kicker} title={title} lead={lead} focusable />
      {children}
    </section>
  );
}

export interface MarketActions {
  onOpen: (item: Item) => void;
  onQueue: (items: readonly Item[]) => void;
  onSignIn?: () => void;
  onGetCredits: () => void;
}

export function BundlesSection({ onOpen, onQueue, onSignIn, onGetCredits }: MarketActions) {
  const slots = useSlots();
  return (
    <MarketPlace
      anchor="collections-bundles"
      titleId="co-bundles-title"
      kicker={pickText('Whole workflows', 'Uçtan uca işler')}
      title={pickText('Bundles', 'Paketler')}
      lead={pickText(
        'Skills that do one job together. Open a bundle to see what is inside; unlock paid ones with credits right here.',
        'Tek bir işi birlikte yapan skill’ler. İçini görmek için bir paketi aç; ücretli olanları burada krediyle aç.',
      )}
    >
      <slots.BundlesSection onOpen={onOpen} onQueue={onQueue} onSignIn={onSignIn} onGetCredits={onGetCredits} />
    </MarketPlace>
  );
}

export function PlansSection({ onSignIn }: { onSignIn?: () => void }) {
  const slots = useSlots();
  return (
    <MarketPlace
      anchor="collections-plans"
      titleId="co-plans-title"
      kicker={pickText('Plans and credits', 'Planlar ve kredi')}
      title={pickText('Credits for bundles and paid skills', 'Paketler ve ücretli skill’ler için kredi')}
      lead={pickText(
        'A plan renews credits every month; a pack adds them once. The open-source catalog is always free.',
        'Plan her ay kredi yeniler; ek paket bir kez ekler. Açık kaynak katalog her zaman ücretsiz.',
      )}
    >
      <slots.PlansSection onSignIn={onSignIn} />
    </MarketPlace>
  );
}
