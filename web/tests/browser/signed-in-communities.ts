// The Communities section of the hub for a signed-in user, in a browser test: the page opened in
// a theme and language over the fake desktop, with the account, an empty overview and quiet
// notifications, a fake site of the test's own (its script and its commands' answers), and the
// Communities section shown.
import type { Page } from 'playwright-core';
import type { OpenedPage } from './harness';
import { openPage } from './harness';
import { desktopShellScript } from './fake-desktop';
import { emptyOverview } from './empty-overview';
import { showCommunitySection } from './community-tray';

export interface SignedInCommunitiesOptions {
  theme: 'light' | 'dark';
  language: 'en' | 'tr';
  user: { id: string; name: string; email: string };
  /** Runs in the page before its scripts: the fake site's state. */
  siteScript: string;
  /** The site commands' answers that depend on their arguments (see `desktopShellScript`). */
  responders: Record<string, string>;
  /** Further fixed answers, by command. */
  defaults?: Record<string, unknown>;
}

export async function openSignedInCommunities(track: (opened: OpenedPage) => OpenedPage, options: SignedInCommunitiesOptions): Promise<Page> {
  const { theme, language, user } = options;
  const { page } = track(
    await openPage({
      viewport: { width: 1500, height: 980 },
      colorScheme: theme,
      reducedMotion: 'reduce',
      storage: { 'zuv.desktop.language': language, 'zuv-theme': theme, 'zuv-preview-preferences': JSON.stringify({ theme }) },
      initScript: `${options.siteScript}\n${desktopShellScript({
        defaults: {
          site_session: { signedIn: true, user, protected: true },
          site_me: { user, credits: { total: 40 }, plan: null, official: null },
          overview: emptyOverview(theme),
          site_notifications: { unread: 0, dm: 0, communities: 0, items: [] },
          site_people_blocks: { items: [], next: null },
          site_communities_mine: { items: [], next: null },
          site_community_official: null,
          get_item: null,
          ...options.defaults,
        },
        responders: options.responders,
      })}`,
    }),
  );
  await showCommunitySection(page, language === 'en' ? 'Communities' : 'Topluluklar');
  return page;
}
