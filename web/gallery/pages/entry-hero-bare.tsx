// The entry scene without a sign-in card, as a screen places it before it has one: no host on a
// card, the landing pad at its own place.
import type { GalleryPage } from '../page';
import { EntryStandIn } from '../parts/entry-stand-in';

export const page: GalleryPage = {
  id: 'entry-hero-bare',
  title: 'Entry hero without a card',
  order: 31,
  render: () => <EntryStandIn withCard={false} />,
};
