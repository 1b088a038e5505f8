// The main frame while an install runs and messages are unread: the island, the install ring
// and the unread marks.
import type { GalleryPage } from '../page';
import { FrameStandIn } from '../parts/frame-stand-ins';
import './frame.css';

export const page: GalleryPage = {
  id: 'frame-busy',
  title: 'Frame, busy',
  order: 41,
  render: () => <FrameStandIn busy />,
};
