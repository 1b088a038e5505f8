// The story sheet: a side sheet with the story's title and blurb, its kicker and meta, every item
// with its install button, and the footer that shows the whole shelf or gets every item at once.
import type { Item } from '../../../ipc/types';
import { itemDescription } from '../../../catalog/item-text';
import { pickText } from '../../../i18n';
import { Button, OutsideText, Sheet } from '../../../ui';
import { CardInstallButton, KindBadge, OwnerAvatar, StarCount, UsageStats } from '../cards';
import type { LandingItemInstall } from '../browse/landing-slot';
import { storyMeta } from './story-meta';
import { getAllText, installableItems, localText } from './story-text';
import type { Story } from './story-types';

export interface StorySheetProps {
  story: Story | null;
  onClose: () => void;
  onOpen: (item: Item) => void;
  /** Shows the story's whole shelf (closes the sheet first). */
  onShowShelf: (story: Story) => void;
  onAddToQueue?: (items: readonly Item[]) => void;
  native: boolean;
  installOf: (item: Item) => LandingItemInstall;
  onInstall: (item: Item) => void;
  onViewQueue: () => void;
}

function SheetItem({ item, props }: { item: Item; props: StorySheetProps }) {
  const install = props.installOf(item);
  const open = (chosen: Item) => {
    props.onClose();
    props.onOpen(chosen);
  };
  return (
    <li className="ts-sheet-item" data-item={item.id}>
      <OwnerAvatar item={item} size={36} />
      <div className="ts-sheet-item-body">
        <div className="ts-sheet-item-head">
          <button type="button" className="ts-sheet-item-name" onClick={() => open(item)}>
            <OutsideText text={item.name} />
          </button>
          <KindBadge item={item} />
        </div>
        <p className="ts-sheet-item-text">
          <OutsideText text={itemDescription(item)} />
        </p>
        <div className="ts-sheet-item-facts">
          {typeof item.stars === 'number' && item.stars > 0 ? <StarCount stars={item.stars} /> : null}
          <UsageStats stats={item.stats} />
        </div>
      </div>
      <CardInstallButton
        item={item}
        installed={install.installed}
        job={install.job}
        progress={install.progress}
        canInstall={props.native}
        onOpen={open}
        onInstall={props.onInstall}
        onViewQueue={() => {
          props.onClose();
          props.onViewQueue();
        }}
      />
    </li>
  );
}

export function StorySheet(props: StorySheetProps) {
  const { story, onClose, onAddToQueue } = props;
  if (!story) return <Sheet open={false} onClose={onClose} title="" />;
  const installable = installableItems(story.items);
  const getAll = onAddToQueue && installable.length > 1 ? onAddToQueue : null;
  return (
    <Sheet
      open
      onClose={onClose}
      className="ts-sheet"
      title={localText(story.title)}
      description={localText(story.blurb)}
      footer={
        story.query || getAll ? (
          <>
            {story.query ? (
              <Button
                onClick={() => {
                  onClose();
                  props.onShowShelf(story);
                }}
              >
                {pickText('Show the whole shelf', 'Rafın tamamını göster')}
              </Button>
            ) : null}
            {getAll ? (
              <Button
                variant="primary"
                onClick={() => {
                  onClose();
                  getAll(installable);
                }}
              >
                {getAllText(installable.length)}
              </Button>
            ) : null}
          </>
        ) : undefined
      }
    >
      <p className="ts-sheet-meta">
        {localText(story.kicker)} · {storyMeta(story.items)}
      </p>
      <ul className="ts-sheet-items">
        {story.items.map((item) => (
          <SheetItem key={item.id} item={item} props={props} />
        ))}
      </ul>
    </Sheet>
  );
}
