// The update overlay while the update downloads.
import type { GalleryPage } from '../page';
import { UpdateOverlayPage } from '../parts/update-overlay-page';

export const page: GalleryPage = {
  id: 'app-update-overlay',
  title: 'Update overlay',
  order: 62,
  render: () => <UpdateOverlayPage phase="downloading" />,
};
