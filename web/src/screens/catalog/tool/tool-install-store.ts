// The install state of the item on the tool page, published by the page's install card for the
// frame's header button (`useToolInstall`): the card's action and the install into the ticked
// agents.
import { useSyncExternalStore } from 'react';
import type { Item } from '../../../ipc';
import type { ToolInstall } from '../../../shell/frame/slot-contract';

interface Published {
  itemId: string;
  value: ToolInstall;
}

let published: Published | null = null;
const listeners = new Set<() => void>();

function subscribe(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

/** Publishes the page's install state for an item; null takes back what the item published. */
export function publishToolInstall(itemId: string, value: ToolInstall | null): void {
  if (value === null && published?.itemId !== itemId) return;
  published = value === null ? null : { itemId, value };
  for (const listener of listeners) listener();
}

export function useToolInstall(item: Item | null): ToolInstall | null {
  const shown = useSyncExternalStore(subscribe, () => published);
  return item !== null && shown?.itemId === item.id ? shown.value : null;
}
