// The entry scene at full window size with a stand-in sign-in card: type in the card to make the
// figures hop, submit it empty to puzzle them and filled in to make them cheer.
import type { GalleryPage } from '../page';
import { EntryStandIn } from '../parts/entry-stand-in';

export const page: GalleryPage = {
  id: 'entry-hero',
  title: 'Entry hero',
  order: 30,
  render: () => <EntryStandIn withCard />,
};
