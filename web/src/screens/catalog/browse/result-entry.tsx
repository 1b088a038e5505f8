// One entry of the results: the item's card or row, drawn again only when its item, its state
// or the interface language changes (the actions never change identity).
import { memo } from 'react';
import { useLanguage } from '../../../i18n';
import type { Item } from '../../../ipc/types';
import type { OpenJobStatus } from '../../../shell/workspace/install-context';
import { isSelectable, ItemCard, ItemRow } from '../cards';

export interface EntryActions {
  open: (item: Item) => void;
  favorite: (item: Item) => Promise<void>;
  install: (item: Item) => void;
  viewQueue: () => void;
  tick: (item: Item) => void;
  peek: (item: Item) => void;
  closePeek: () => void;
}

export interface ResultEntryProps {
  item: Item;
  layout: 'grid' | 'list';
  rank: number | null;
  favorite: boolean;
  installed: boolean;
  target: string | null;
  job: OpenJobStatus | null;
  progress: number | null;
  ticked: boolean;
  peeked: boolean;
  opened: boolean;
  native: boolean;
  actions: EntryActions;
}

export const ResultEntry = memo(function ResultEntry(props: ResultEntryProps) {
  // The memo holds the card back from its parent's renders, so the card hears the language itself.
  useLanguage();
  const { item, layout, rank, favorite, installed, target, job, progress, ticked, peeked, opened, native, actions } = props;
  const Entry = layout === 'list' ? ItemRow : ItemCard;
  return (
    <Entry
      item={item}
      {...(rank !== null ? { rank } : {})}
      favorite={favorite}
      installed={installed}
      targetId={target}
      job={job}
      progress={progress}
      canInstall={native}
      ticked={ticked}
      peeked={peeked}
      opened={opened}
      onOpen={actions.open}
      onFavorite={actions.favorite}
      onInstall={actions.install}
      onViewQueue={actions.viewQueue}
      {...(isSelectable(item, installed, job) ? { onTick: actions.tick } : {})}
      onPeek={actions.peek}
      onPeekClose={actions.closePeek}
    />
  );
});
