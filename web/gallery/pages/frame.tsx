// The main frame around stand-in screens: Browse opens a quick view whose "Full details" opens
// the tool page; Collections has three anchored sections for the scroll spy.
import type { GalleryPage } from '../page';
import { FrameStandIn } from '../parts/frame-stand-ins';
import './frame.css';

export const page: GalleryPage = {
  id: 'frame',
  title: 'Frame',
  order: 40,
  render: () => <FrameStandIn />,
};
