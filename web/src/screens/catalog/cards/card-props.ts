// What a card or row is given: the item, its state for the target agent, the marks for styling
// and the actions.
import type { Item } from '../../../ipc';
import type { CardJob } from './card-install';

export interface ItemCardProps {
  item: Item;
  /** The place in the ranked top chart; absent elsewhere. */
  rank?: number;
  favorite: boolean;
  /** Installed on the target agent. */
  installed: boolean;
  /** The target agent's id, none when no target is set. */
  targetId: string | null;
  /** The item's unfinished install job on the target agent. */
  job: CardJob;
  /** That job's percentage while it runs with a known size. */
  progress: number | null;
  /** Installs can run here: the desktop app, not a plain browser. */
  canInstall: boolean;
  ticked?: boolean;
  /** The item is open in the tool dialog. */
  opened?: boolean;
  /** The item's quick peek is open. */
  peeked?: boolean;
  onOpen: (item: Item) => void;
  /** May answer a promise; a rejection shows the card's favourite failure text. */
  onFavorite: (item: Item) => unknown;
  onInstall: (item: Item) => void;
  onViewQueue: () => void;
  /** Ticks or unticks the item in the selection; without it the card has no check box. */
  onTick?: (item: Item) => void;
  /** Asks to open the item's quick peek anchored to the card; without it no peek is offered. */
  onPeek?: (item: Item, anchor: HTMLElement) => void;
  onPeekClose?: () => void;
}
