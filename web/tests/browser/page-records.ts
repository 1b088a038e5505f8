// What a browser test keeps of a page: its picture (into ZUV_SCREENSHOT_DIR when that is set)
// and the fake desktop's record of the commands it was asked; and the answer to a held command.
import { mkdirSync } from 'node:fs';
import type { Page } from 'playwright-core';
import { expect } from 'vitest';
import type { FakeCall, PlannedAnswer } from './fake-desktop';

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

/** From now on the calls of `command` wait until the test answers them (answerHeld). */
export async function holdCalls(page: Page, command: string): Promise<void> {
  await page.evaluate((name) => (window as unknown as { __fakeDesktop: { held: string[] } }).__fakeDesktop.held.push(name), command);
}

/**
 * Answers the oldest call of a held `command` that waits, once one does (see `held` of
 * desktopShellScript); the page then goes on with that answer. With `release`, later calls of
 * the command are no longer held.
 */
export async function answerHeld(page: Page, command: string, plan: PlannedAnswer, { release = false } = {}): Promise<void> {
  const answer = (given: [string, PlannedAnswer, boolean]) =>
    page.evaluate(([name, value, last]) => {
      const fake = (window as unknown as { __fakeDesktop: { held: string[]; answer(command: string, plan: unknown): boolean } }).__fakeDesktop;
      const answered = fake.answer(name, value);
      if (answered && last) fake.held = fake.held.filter((each) => each !== name);
      return answered;
    }, given);
  await expect.poll(() => answer([command, plan, release]), { message: `a held ${command} call` }).toBe(true);
}
