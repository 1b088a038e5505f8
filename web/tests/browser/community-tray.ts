// The community tab's tray in a browser test: a section by its name, from the tray's row or its
// "More" menu.
import type { Page } from 'playwright-core';

export async function showCommunitySection(page: Page, name: string): Promise<void> {
  await page.locator('.dk-tab[data-tab="community"]').click();
  await page.locator('.dk-tray[data-tray="community"]').waitFor();
  const direct = page.locator('.dk-tray-row > .dk-tray-item', { hasText: name });
  if ((await direct.count()) > 0) await direct.first().click();
  else {
    await page.locator('.dk-tray-more').click();
    await page.getByRole('menuitemcheckbox', { name }).click();
  }
}
