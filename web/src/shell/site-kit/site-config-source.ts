// The site's commerce settings for every site screen: the session's `Me` record carries them when
// it has been read; otherwise one `site_me` call is shared by every asker and its settings kept.
// A failed call gives none and is forgotten, so that the next ask tries again.
import { siteMe } from '../../ipc/site';
import { sessionStore, type SessionStore } from '../../ipc/session-store';
import type { Me, SiteConfig } from '../../ipc/types';

export interface SiteConfigSource {
  config(): Promise<SiteConfig | null>;
}

export function createSiteConfigSource(
  store: Pick<SessionStore, 'snapshot'> = sessionStore,
  readMe: () => Promise<Me> = siteMe,
): SiteConfigSource {
  let kept: SiteConfig | null = null;
  let pending: Promise<SiteConfig | null> | null = null;
  return {
    config() {
      const held = store.snapshot().me?.config;
      if (held) return Promise.resolve(held);
      if (kept) return Promise.resolve(kept);
      pending ??= readMe().then(
        (me) => {
          pending = null;
          kept = me.config ?? null;
          return kept;
        },
        () => {
          pending = null;
          return null;
        },
      );
      return pending;
    },
  };
}

export const siteConfigSource: SiteConfigSource = createSiteConfigSource();
