// Dialogs and sheets on the kit page: close requests, the backdrop, focus in and out.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { setUpBrowser } from './harness';
import { LOOKS, focusedPart, frames, openKit, part, waitForFocus } from './kit-support';

setUpBrowser();

const OPEN_DIALOG = 'dialog.ui-dialog[open]';

const openCount = (page: Page) => page.locator(OPEN_DIALOG).count();

/** Presses and releases the mouse at a point of the page, as a click there. */
async function clickAt(page: Page, x: number, y: number): Promise<void> {
  await page.mouse.move(x, y);
  await page.mouse.down();
  await page.mouse.up();
}

describe.each(LOOKS)('dialog ($theme, $language)', (look) => {
  it('opens as a modal with its parts, focuses its first control, and gives the focus back on Escape', async () => {
    const { page, errors } = await openKit(look);
    await page.click(part('open-dialog'));
    const dialog = page.locator(OPEN_DIALOG);
    expect(await dialog.evaluate((element) => element.matches(':modal'))).toBe(true);
    const titleId = await dialog.locator('.ui-dialog-title').getAttribute('id');
    expect(await dialog.getAttribute('aria-labelledby')).toBe(titleId);
    expect(await dialog.getAttribute('aria-describedby')).toBe(await dialog.locator('.ui-dialog-description').getAttribute('id'));
    expect(await dialog.locator('.ui-dialog-close').getAttribute('aria-label')).toBe(look.language === 'tr' ? 'Kapat' : 'Close');
    expect(await dialog.locator('.ui-dialog-footer').count()).toBe(1);
    expect(await page.evaluate(() => document.activeElement?.closest('.ui-dialog-body') !== null)).toBe(true);
    expect(await page.evaluate(() => document.activeElement?.tagName)).toBe('INPUT');
    await page.keyboard.press('Escape');
    expect(await openCount(page)).toBe(0);
    expect(await page.locator('dialog.ui-dialog .ui-dialog-body').count()).toBe(0);
    expect(await focusedPart(page)).toBe('open-dialog');
    expect(errors).toEqual([]);
  });

  it('asks its owner to close on Escape even when not dismissible, but ignores the backdrop', async () => {
    const { page } = await openKit(look);
    await page.click(part('open-strict'));
    await clickAt(page, 5, 5);
    expect(await openCount(page)).toBe(1);
    expect(await page.textContent(part('close-asked'))).toBe('0');
    await page.keyboard.press('Escape');
    expect(await openCount(page)).toBe(0);
    expect(await page.textContent(part('close-asked'))).toBe('1');
    expect(await focusedPart(page)).toBe('open-strict');
  });

  it('closes on a backdrop press when dismissible, but not on a press in its own padding', async () => {
    const { page } = await openKit(look);
    await page.click(part('open-dialog'));
    // A press whose target is the dialog element itself, inside its rectangle.
    await page.locator(OPEN_DIALOG).evaluate((dialog) => {
      const rect = dialog.getBoundingClientRect();
      const at = { bubbles: true, clientX: rect.left + 2, clientY: rect.top + 2 };
      dialog.dispatchEvent(new PointerEvent('pointerdown', at));
      dialog.dispatchEvent(new PointerEvent('pointerup', at));
      dialog.dispatchEvent(new MouseEvent('click', at));
    });
    expect(await openCount(page)).toBe(1);
    await clickAt(page, 5, 5);
    expect(await openCount(page)).toBe(0);
    expect(await focusedPart(page)).toBe('open-dialog');
  });

  it('does not close when a press starts inside and ends on the backdrop', async () => {
    const { page } = await openKit(look);
    await page.click(part('open-dialog'));
    const box = await page.locator(`${OPEN_DIALOG} .ui-dialog-body`).boundingBox();
    if (!box) throw new Error('no dialog body');
    await page.mouse.move(box.x + 10, box.y + 10);
    await page.mouse.down();
    await page.mouse.move(5, 5);
    await page.mouse.up();
    expect(await openCount(page)).toBe(1);
  });

  it('honours initialFocus', async () => {
    const { page } = await openKit(look);
    await page.click(part('open-focus'));
    expect(await focusedPart(page)).toBe('focus-target');
    await page.click(`${OPEN_DIALOG} .ui-dialog-close`);
    expect(await openCount(page)).toBe(0);
    expect(await focusedPart(page)).toBe('open-focus');
  });

  it('lets one Escape close only the menu inside it', async () => {
    const { page } = await openKit(look);
    await page.click(part('open-dialog'));
    await page.focus(part('dialog-menu-trigger'));
    await page.keyboard.press('ArrowDown');
    expect(await page.locator('.ui-menu').count()).toBe(1);
    await page.keyboard.press('Escape');
    expect(await page.locator('.ui-menu').count()).toBe(0);
    expect(await openCount(page)).toBe(1);
    await waitForFocus(page, 'dialog-menu-trigger');
    await page.keyboard.press('Escape');
    expect(await openCount(page)).toBe(0);
  });

  it('shows a select’s list above itself and lets the user choose from it', async () => {
    const { page } = await openKit(look);
    await page.click(part('open-dialog'));
    await page.click(part('dialog-select'));
    const list = page.locator('.ui-select-content');
    expect(await list.evaluate((element) => element.closest('dialog') !== null)).toBe(true);
    await list.locator('.ui-select-item').nth(1).click();
    expect(await page.textContent(`${part('dialog-select')} .ui-select-value`)).toBe('Codex');
    expect(await openCount(page)).toBe(1);
  });
});

describe('sheet', () => {
  it.each([
    ['sheet', 'right'],
    ['sheet-left', 'left'],
  ])('%s opens along the %s edge and closes on Escape', async (surface, side) => {
    const { page } = await openKit();
    await page.click(part(`open-${surface}`));
    const sheet = page.locator(OPEN_DIALOG);
    expect(await sheet.getAttribute('class')).toBe('ui-dialog ui-sheet');
    expect(await sheet.getAttribute('data-side')).toBe(side);
    await frames(page, 20);
    const box = await sheet.boundingBox();
    const viewport = page.viewportSize();
    if (!box || !viewport) throw new Error('no box');
    const gap = side === 'right' ? viewport.width - (box.x + box.width) : box.x;
    expect(Math.round(gap)).toBe(8);
    expect(Math.round(box.y)).toBe(8);
    await page.keyboard.press('Escape');
    expect(await openCount(page)).toBe(0);
  });
});
