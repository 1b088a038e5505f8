// One entry of the results: the item's card or row with its state.
import { memo } from 'react';
import type { Item } from '../../../ipc/types';
import type { OpenJobStatus } from '../../../shell/workspace/install-context';

export interface EntryActions {
  open: (item: Item) => void;
  favorite: (item: Item) => Promise<void>;
  install: (item: Item) => void;
  viewQueue: () => void;
  check: (item: Item) => void;
  peek: (item: Item | null) => void;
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
  native: boolean;
  actions: EntryActions;
}

export const ResultEntry = memo(function ResultEntry({ item, rank }: ResultEntryProps) {
  return (
    <li className="br-entry" data-item-id={item.id} aria-label={item.name}>
      {rank !== null ? <span>{rank}</span> : null}
      {item.name}
    </li>
  );
});
