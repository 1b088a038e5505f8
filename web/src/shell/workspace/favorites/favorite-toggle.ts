// Starring and unstarring, wherever a star is pressed: the local favourites change first; a
// live item's change is then mirrored to the signed-in user's shelf. A mirror the site could not
// take for now (offline, timeout, unavailable, signed out there) keeps the local change and is
// kept as the account's latest intent for that id, to be replayed later; a refusal undoes it.
import type { SiteErrorRecord } from '../../../ipc/site-errors';
import { siteErrorText } from '../../../ipc/site-errors';
import { toSiteError } from '../../../ipc/site-call';
import { isShelfId } from './live-ids';
import { dropPending, keepPending, readPending } from './shelf-accounts';

/** Mirror failures after which the local change stays. */
export const KEPT_KINDS: ReadonlySet<string> = new Set(['offline', 'timeout', 'unavailable', 'unauthenticated']);

/** Replay answers after which a pending change is forgotten. */
const SETTLED_KINDS: ReadonlySet<string> = new Set(['conflict', 'validation', 'notFound']);

export interface ShelfSession {
  /** The signed-in account's hash; null when nobody is signed in with an e-mail. */
  account: string | null;
  /** The session's last site error was offline or timeout. */
  offline: boolean;
}

export interface FavoriteDeps {
  favorites: () => readonly string[];
  toggle: (id: string) => Promise<string[]>;
  adoptFavorites: (favorites: string[]) => void;
  shelfAdd: (id: string) => Promise<unknown>;
  shelfRemove: (id: string) => Promise<unknown>;
  session: () => ShelfSession;
  toast: (text: string, error?: boolean) => void;
}

function textOf(failure: unknown): string {
  return failure instanceof Error ? failure.message : String(failure);
}

function mirror(deps: FavoriteDeps, id: string, add: boolean): Promise<unknown> {
  return add ? deps.shelfAdd(id) : deps.shelfRemove(id);
}

/** Toggles a favourite and mirrors it to the shelf as the session allows. */
export async function toggleFavorite(deps: FavoriteDeps, id: string): Promise<void> {
  const wasFavorite = deps.favorites().includes(id);
  let favorites: string[];
  try {
    favorites = await deps.toggle(id);
  } catch (failure) {
    deps.toast(textOf(failure), true);
    return;
  }
  deps.adoptFavorites(favorites);

  const { account, offline } = deps.session();
  if (account === null || !isShelfId(id)) return;
  const add = !wasFavorite;
  if (offline) {
    keepPending(account, { id, add });
    return;
  }
  try {
    await mirror(deps, id, add);
    dropPending(account, id);
  } catch (failure) {
    const error: SiteErrorRecord = toSiteError(failure);
    if (KEPT_KINDS.has(error.kind)) {
      keepPending(account, { id, add });
      return;
    }
    dropPending(account, id);
    try {
      deps.adoptFavorites(await deps.toggle(id));
    } catch {
      // The undo failed: the local list stays as the first toggle left it.
    }
    deps.toast(siteErrorText(error), true);
  }
}

/**
 * Sends the account's pending shelf changes in the order they were made. Success or a refusal
 * (conflict, validation, not found) forgets a change; any other failure stops the replay and
 * keeps the rest for the next time. Nothing is undone locally.
 */
export async function replayPending(
  account: string,
  send: { shelfAdd: (id: string) => Promise<unknown>; shelfRemove: (id: string) => Promise<unknown> },
): Promise<void> {
  for (const change of readPending(account)) {
    try {
      await (change.add ? send.shelfAdd(change.id) : send.shelfRemove(change.id));
    } catch (failure) {
      if (!SETTLED_KINDS.has(toSiteError(failure).kind)) return;
    }
    // Only this intent is settled: a newer one made meanwhile stays.
    dropPending(account, change.id, change.add);
  }
}
