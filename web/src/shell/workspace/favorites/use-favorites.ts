// The favourites as the frame offers them to every screen: the toggle with its shelf mirror,
// adopting ids, and the shelf merge and replay run while the account is online.
import { useCallback, useEffect, useState } from 'react';
import { desktopApi, isDesktop } from '../../../ipc';
import { siteCall } from '../../../ipc/site-call';
import type { SessionSnapshot } from '../../../ipc/session-store';
import { showToast } from '../../toast-channel';
import { toggleFavorite, type FavoriteDeps } from './favorite-toggle';
import { accountHash } from './shelf-accounts';
import { ShelfSync } from './shelf-sync';

export interface FavoritesInputs {
  favorites: readonly string[] | null;
  /** Puts the list into the held overview (reads under way dropped). */
  setFavorites: (favorites: string[]) => void;
  session: SessionSnapshot | null;
}

export interface Favorites {
  toggle: (id: string) => Promise<void>;
  adopt: (ids: string[]) => Promise<string[]>;
}

function sessionEmail(session: SessionSnapshot | null): string | null {
  const email = session?.status === 'signed-in' ? session.user?.email : undefined;
  return email ? email : null;
}

function sessionOffline(session: SessionSnapshot | null): boolean {
  return session?.error?.kind === 'offline' || session?.error?.kind === 'timeout';
}

const shelfAdd = (skill: string) => siteCall('site_shelf_add', { skill });
const shelfRemove = (skill: string) => siteCall('site_shelf_remove', { skill });

export function useFavorites({ favorites, setFavorites, session }: FavoritesInputs): Favorites {
  const [latest] = useState(() => ({ favorites, setFavorites, session, account: null as string | null }));
  latest.favorites = favorites;
  latest.setFavorites = setFavorites;
  latest.session = session;
  const email = sessionEmail(session);
  const offline = sessionOffline(session);

  useEffect(() => {
    latest.account = null;
    if (email === null) return;
    let current = true;
    void accountHash(email).then((hash) => {
      if (current) latest.account = hash;
    });
    return () => {
      current = false;
    };
  }, [email, latest]);

  const adopt = useCallback(
    async (ids: string[]): Promise<string[]> => {
      if (isDesktop) return desktopApi.addFavorites(ids);
      let list = [...(latest.favorites ?? [])];
      for (const id of ids) {
        if (!list.includes(id)) list = await desktopApi.favorite(id);
      }
      return list;
    },
    [latest],
  );

  const [sync] = useState(
    () =>
      new ShelfSync({
        favorites: () => latest.favorites ?? [],
        adoptFavorites: (list) => latest.setFavorites(list),
        readShelf: () => siteCall('site_shelf'),
        upload: shelfAdd,
        shelfRemove,
        adopt,
        toast: showToast,
      }),
  );

  const loaded = favorites !== null;
  useEffect(() => {
    if (email === null || offline || !loaded) return;
    void sync.signedIn(email);
  }, [email, loaded, offline, sync]);

  const toggle = useCallback(
    async (id: string) => {
      const account = email !== null ? (latest.account ?? (await accountHash(email))) : null;
      const deps: FavoriteDeps = {
        favorites: () => latest.favorites ?? [],
        toggle: (target) => desktopApi.favorite(target),
        adoptFavorites: (list) => latest.setFavorites(list),
        shelfAdd,
        shelfRemove,
        session: () => ({ account, offline: sessionOffline(latest.session) }),
        toast: showToast,
      };
      await toggleFavorite(deps, id);
    },
    [email, latest],
  );

  return { toggle, adopt };
}
