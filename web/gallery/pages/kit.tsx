// The widget kit and its overlays, every widget in each of its states. The page also holds the
// frame's toast layer, so the channel's buttons show real notices.
import '../kit/kit.css';
import { ToastLayer } from '../../src/shell';
import { BadgeDemos, ButtonDemos, ChipDemos, IconButtonDemos } from '../kit/controls';
import { EmptyStateDemos, FeedbackDemos } from '../kit/feedback';
import { SelectDemos, TextFieldDemos } from '../kit/fields';
import { SegmentedDemos, TabsDemos } from '../kit/choice';
import { InstallButtonDemos, SigilDemos, UsageStatsDemo } from '../kit/marks';
import { DialogDemos, MenuDemos, PopoverDemos } from '../kit/overlays';
import { BoundaryDemo, ToastDemos } from '../kit/notices';
import type { GalleryPage } from '../page';

function KitPage() {
  return (
    <div className="gl-kit">
      <ButtonDemos />
      <IconButtonDemos />
      <BadgeDemos />
      <ChipDemos />
      <FeedbackDemos />
      <EmptyStateDemos />
      <TextFieldDemos />
      <SelectDemos />
      <SegmentedDemos />
      <TabsDemos />
      <InstallButtonDemos />
      <SigilDemos />
      <UsageStatsDemo />
      <PopoverDemos />
      <MenuDemos />
      <DialogDemos />
      <ToastDemos />
      <BoundaryDemo />
      <ToastLayer />
    </div>
  );
}

export const page: GalleryPage = {
  id: 'kit',
  title: 'Widget kit',
  order: 10,
  render: () => <KitPage />,
};
