// Arrow-key movement inside the dock's tab group and the tray: Left and Right wrap, Home and End
// go to the ends; Down and Up hop between the two rows.
import { steppedItem } from '../../ui/roving-focus';

export type RovingHop = 'down' | 'up';

/** Moves focus among `items` for `key`; answers the hop asked for, or whether it handled the key. */
export function moveAmong(items: HTMLElement[], current: HTMLElement, key: string): boolean | RovingHop {
  const target = (() => {
    switch (key) {
      case 'ArrowLeft':
        return steppedItem(items, current, -1);
      case 'ArrowRight':
        return steppedItem(items, current, 1);
      case 'Home':
        return items[0];
      case 'End':
        return items.at(-1);
      default:
        return undefined;
    }
  })();
  if (target) {
    target.focus();
    return true;
  }
  if (key === 'ArrowDown') return 'down';
  if (key === 'ArrowUp') return 'up';
  return false;
}
