// The update overlay while the update installs.
import type { GalleryPage } from '../page';
import { UpdateOverlayPage } from '../parts/update-overlay-page';

export const page: GalleryPage = {
  id: 'app-update-overlay-installing',
  title: 'Update overlay, installing',
  order: 63,
  render: () => <UpdateOverlayPage phase="installing" />,
};
