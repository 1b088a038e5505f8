// The official picks embedded in the interface: full catalogue items whose id is "zuv-pick:"
// followed by the pick's id, the same records as the program's built-in picks. The copy is
// filled together with the program's picks document; until then it is empty.
import type { Item } from '../ipc/types';

export const embeddedPicks: readonly Item[] = [];
