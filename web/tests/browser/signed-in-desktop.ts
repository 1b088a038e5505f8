// The program's frame signed in to the site, in a fake desktop with nothing installed, at the
// review size from its first load on; and a screen reached through the account menu. The
// people, profile and messages tests start from here.
import type { Page } from 'playwright-core';
import { emptyOverview } from './empty-overview';
import { desktopShellScript, type Plans } from './fake-desktop';
import { openPage, type OpenedPage } from './harness';

export interface SignedInDesktopOptions {
  /** The signed-in account, as the session and the site's own answer name it. */
  user: unknown;
  theme?: 'light' | 'dark';
  language?: 'en' | 'tr';
  /** Answers by command, over the signed-in frame's own (no notifications, nobody blocked). */
  defaults?: Record<string, unknown>;
  responders?: Record<string, string>;
  plans?: Plans;
  held?: string[];
  /** The window's width, 1500 by default; its height is 980. */
  width?: number;
  /** Local storage entries beside the language and theme, such as stored drafts. */
  storage?: Record<string, string>;
}

export function openSignedInDesktop({ user, theme = 'light', language = 'en', defaults = {}, responders = {}, plans = {}, held = [], width = 1500, storage = {} }: SignedInDesktopOptions): Promise<OpenedPage> {
  return openPage({
    colorScheme: theme,
    reducedMotion: 'reduce',
    viewport: { width, height: 980 },
    storage: { 'zuv.desktop.language': language, 'zuv-theme': theme, 'zuv-preview-preferences': JSON.stringify({ theme }), ...storage },
    initScript: desktopShellScript({
      defaults: {
        site_session: { signedIn: true, user, protected: true },
        site_me: { user, credits: { total: 40 }, plan: null },
        overview: emptyOverview(theme),
        site_notifications: { unread: 0, dm: 0, communities: 0, items: [] },
        site_people_blocks: { items: [], next: null },
        ...defaults,
      },
      responders,
      plans,
      held,
    }),
  });
}

/** Chooses `item` in the account menu and waits for the screen's `ready` element. */
export async function openFromAccountMenu(page: Page, item: string | RegExp, ready: string): Promise<void> {
  await page.locator('.dk-account-trigger').click();
  await page.getByRole('menuitem', { name: item }).click();
  await page.locator(ready).waitFor();
}
