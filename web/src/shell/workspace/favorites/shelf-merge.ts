// The once-per-account merge of the local favourites with the user's shelf on the site: live
// favourites missing on the shelf are uploaded while it has room, shelf entries that name a
// local live id missing here are adopted.
import type { ShelfEntry } from '../../../ipc/types';
import { toSiteError } from '../../../ipc/site-call';
import { LIVE_PREFIX } from './live-ids';

export const SHELF_ROOM = 200;

/** Upload failures that skip that one upload; any other ends the merge. */
const SKIPPED_KINDS: ReadonlySet<string> = new Set(['conflict', 'validation', 'notFound']);

export interface ShelfMergeDeps {
  readShelf: () => Promise<readonly ShelfEntry[]>;
  /** Adds the slug to the shelf. */
  upload: (slug: string) => Promise<unknown>;
  /** Makes the ids favourites; answers the new favourites list. */
  adopt: (ids: string[]) => Promise<string[]>;
}

export interface ShelfMergeResult {
  /** The favourites after adopting, or null when nothing was adopted. */
  favorites: string[] | null;
  uploaded: number;
  adopted: number;
  /** Live favourites that did not fit on the shelf. */
  overflow: number;
}

/** Runs the merge; rejects when the shelf cannot be read, an upload fails hard or adopting fails. */
export async function mergeShelf(favorites: readonly string[], deps: ShelfMergeDeps): Promise<ShelfMergeResult> {
  const shelf = await deps.readShelf();
  const onShelf = new Set(shelf.map((entry) => entry.id));
  const room = Math.max(0, SHELF_ROOM - onShelf.size);
  const uploads: string[] = [];
  for (const id of favorites) {
    if (!id.startsWith(LIVE_PREFIX)) continue;
    const slug = id.slice(LIVE_PREFIX.length);
    if (slug === '' || onShelf.has(slug) || uploads.includes(slug)) continue;
    uploads.push(slug);
  }
  const local = new Set(favorites);
  const adoptions: string[] = [];
  for (const entry of shelf) {
    const localId = entry.localId;
    if (typeof localId !== 'string' || localId === '' || local.has(localId) || adoptions.includes(localId)) continue;
    adoptions.push(localId);
  }

  let uploaded = 0;
  for (const slug of uploads.slice(0, room)) {
    try {
      await deps.upload(slug);
      uploaded += 1;
    } catch (failure) {
      if (!SKIPPED_KINDS.has(toSiteError(failure).kind)) throw failure;
    }
  }

  let merged: string[] | null = null;
  let adopted = 0;
  if (adoptions.length > 0) {
    merged = await deps.adopt(adoptions);
    const answer = new Set(merged);
    adopted = adoptions.filter((id) => answer.has(id)).length;
  }
  return { favorites: merged, uploaded, adopted, overflow: Math.max(0, uploads.length - room) };
}
