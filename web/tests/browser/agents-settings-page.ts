// The gallery's agents settings page as the settings tests open it (1500 × 980, still motion,
// in a theme and a language), and the calls the fake desktop heard of one command.
import type { Page } from 'playwright-core';
import { type OpenedPage, openGallery } from './harness';
import type { FakeCall } from './fake-desktop';

export interface AgentsSettingsOptions {
  theme: 'light' | 'dark';
  language: 'en' | 'tr';
  /** The fake desktop, or none for the browser preview. */
  initScript: string | undefined;
}

export function openAgentsSettings({ theme, language, initScript }: AgentsSettingsOptions): Promise<OpenedPage> {
  return openGallery('agents-settings', {
    theme,
    language,
    colorScheme: theme,
    reducedMotion: 'reduce',
    viewport: { width: 1500, height: 980 },
    initScript,
  });
}

/** The arguments of each call of `command` so far, oldest first. */
export async function callsOf(page: Page, command: string): Promise<unknown[]> {
  const all = await page.evaluate(() => (window as unknown as { __fakeDesktop: { calls: FakeCall[] } }).__fakeDesktop.calls);
  return all.filter((call) => call.command === command).map((call) => call.args);
}
