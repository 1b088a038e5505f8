// The frame's side of the shelf: the merge run once per account (with its notices and marks)
// and the replay of the account's pending shelf changes.
import { countLabel, pickText } from '../../../i18n/text';
import { SITE_HOST } from '../../../config/build-settings';
import { replayPending } from './favorite-toggle';
import { accountHash, noteMerged, wasMerged } from './shelf-accounts';
import { mergeShelf, type ShelfMergeDeps } from './shelf-merge';

export interface ShelfSyncDeps extends ShelfMergeDeps {
  favorites: () => readonly string[];
  adoptFavorites: (favorites: string[]) => void;
  shelfRemove: (id: string) => Promise<unknown>;
  toast: (text: string, error?: boolean) => void;
}

function favoritesLabel(count: number): string {
  return countLabel(count, ['favourite', 'favourites'], 'favori');
}

/** Merges tries per page life, by account hash: a tried account waits for the next change of inputs. */
export class ShelfSync {
  private readonly tried = new Set<string>();
  private replaying = new Set<string>();

  constructor(private readonly deps: ShelfSyncDeps) {}

  /**
   * Called whenever the account, the session or the overview change while signed in and online
   * with the overview loaded: replays the account's pending changes, then merges once.
   */
  async signedIn(email: string): Promise<void> {
    const account = await accountHash(email);
    await this.replay(account);
    if (this.tried.has(account) || wasMerged(account, email)) return;
    this.tried.add(account);
    try {
      const result = await mergeShelf(this.deps.favorites(), this.deps);
      noteMerged(account);
      if (result.favorites) this.deps.adoptFavorites(result.favorites);
      const synced = result.uploaded + result.adopted;
      if (synced > 0) this.deps.toast(pickText(`Synced ${favoritesLabel(synced)}.`, `${favoritesLabel(synced)} eşitlendi.`));
      if (result.overflow > 0) {
        const stayed = favoritesLabel(result.overflow);
        this.deps.toast(
          pickText(
            `Your ${SITE_HOST} shelf is full: ${stayed} stayed on this computer.`,
            `${SITE_HOST} rafın dolu: ${stayed} bu bilgisayarda kaldı.`,
          ),
          true,
        );
      }
    } catch {
      // A failed merge is silent; it runs again on the next change of its inputs.
      this.tried.delete(account);
    }
  }

  private async replay(account: string): Promise<void> {
    if (this.replaying.has(account)) return;
    this.replaying.add(account);
    try {
      await replayPending(account, { shelfAdd: this.deps.upload, shelfRemove: this.deps.shelfRemove });
    } finally {
      this.replaying.delete(account);
    }
  }
}
