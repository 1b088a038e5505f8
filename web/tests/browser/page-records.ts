// What a browser test keeps of a page: its picture (into ZUV_SCREENSHOT_DIR when that is set)
// and the fake desktop's record of the commands it was asked.
import { mkdirSync } from 'node:fs';
import type { Page } from 'playwright-core';
import type { FakeCall } from './fake-desktop';

export async function shoot(page: Page, name: string): Promise<void> {
  const folder = process.env.ZUV_SCREENSHOT_DIR;
  if (!folder) return;
  mkdirSync(folder, { recursive: true });
  await page.screenshot({ path: `${folder}/${name}.png` });
}

/** The arguments of every call of `command`, in order. */
export async function calls(page: Page, command: string): Promise<unknown[]> {
  const all = await page.evaluate(() => (window as unknown as { __fakeDesktop: { calls: FakeCall[] } }).__fakeDesktop.calls);
  return all.filter((call) => call.command === command).map((call) => call.args);
}
