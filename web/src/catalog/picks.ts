// The official picks embedded in the interface: full catalogue items whose id is "zuv-pick:"
// followed by the pick's id, the same records as the program's built-in picks. The copy is
// filled together with the program's picks document; until then it is empty.
import type { Item } from '../ipc/types';

export const embeddedPicks: readonly Item[] = [];

/**
 * The embedded pick named by a text: trimmed, without a leading "zuv-pick:" (or else "p:"), the
 * rest is a pick id; an empty rest names none.
 */
export function findPick(text: string, picks: readonly Item[] = embeddedPicks): Item | undefined {
  const trimmed = text.trim();
  const id = trimmed.startsWith('zuv-pick:')
    ? trimmed.slice('zuv-pick:'.length)
    : trimmed.startsWith('p:')
      ? trimmed.slice('p:'.length)
      : trimmed;
  if (id === '') return undefined;
  return picks.find((item) => item.pick?.id === id);
}
