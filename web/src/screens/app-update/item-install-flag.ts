// Whether an item install of the install queue is running or waiting, as the frame last said.
import { useSyncExternalStore } from 'react';

type Listener = () => void;

let installing = false;
const listeners = new Set<Listener>();

export function itemInstalling(): boolean {
  return installing;
}

export function setItemInstalling(value: boolean): void {
  if (installing === value) return;
  installing = value;
  for (const listener of [...listeners]) listener();
}

function subscribe(listener: Listener): () => void {
  listeners.add(listener);
  return () => {
    listeners.delete(listener);
  };
}

/** Component hook: the item-install flag; renders again when it changes. */
export function useItemInstalling(): boolean {
  return useSyncExternalStore(subscribe, itemInstalling, itemInstalling);
}
