// Menus and popovers on the kit page: keyboard paths, dismissal and focus return.
import { describe, expect, it } from 'vitest';
import { setUpBrowser } from './harness';
import { LOOKS, focusedIndex, focusedPart, frames, openKit, part, waitForFocus } from './kit-support';

setUpBrowser();

const ITEMS = '.ui-menu .ui-menu-item';
const A = 0;
const C = 2;

describe.each(LOOKS)('menu ($theme, $language)', (look) => {
  it('moves among the enabled items with the arrows, wrapping, and closes on Escape with the focus back', async () => {
    const { page, errors } = await openKit(look);
    await page.focus(part('menu-trigger'));
    await page.keyboard.press('ArrowDown');
    expect(await page.getAttribute(part('menu-trigger'), 'aria-expanded')).toBe('true');
    expect(await page.locator('.ui-menu').getAttribute('role')).toBe('menu');
    expect(await focusedIndex(page, ITEMS)).toBe(A);
    await page.keyboard.press('ArrowDown');
    expect(await focusedIndex(page, ITEMS)).toBe(C);
    await page.keyboard.press('ArrowDown');
    expect(await focusedIndex(page, ITEMS)).toBe(A);
    await page.keyboard.press('ArrowUp');
    expect(await focusedIndex(page, ITEMS)).toBe(C);
    await page.keyboard.press('Home');
    expect(await focusedIndex(page, ITEMS)).toBe(A);
    await page.keyboard.press('End');
    expect(await focusedIndex(page, ITEMS)).toBe(C);
    await page.keyboard.press('Escape');
    expect(await page.locator('.ui-menu').count()).toBe(0);
    await waitForFocus(page, 'menu-trigger');
    expect(await page.getAttribute(part('menu-trigger'), 'aria-expanded')).toBe('false');
    expect(errors).toEqual([]);
  });

  it('opens on the last item by ArrowUp on the closed trigger, and Tab closes it and moves on', async () => {
    const { page } = await openKit(look);
    await page.focus(part('menu-trigger'));
    await page.keyboard.press('ArrowUp');
    expect(await focusedIndex(page, ITEMS)).toBe(C);
    await page.keyboard.press('Tab');
    expect(await page.locator('.ui-menu').count()).toBe(0);
    await frames(page);
    expect(await focusedPart(page)).toBe('after-menu');
  });

  it('chooses an item with Enter: the menu closes, the trigger has the focus, the item acts', async () => {
    const { page } = await openKit(look);
    await page.focus(part('menu-trigger'));
    await page.keyboard.press('ArrowUp');
    await page.keyboard.press('Enter');
    expect(await page.locator('.ui-menu').count()).toBe(0);
    expect(await focusedPart(page)).toBe('menu-trigger');
    expect(await page.textContent(part('menu-picked'))).toBe('c');
  });

  it('closes on a press outside without moving the focus to the trigger', async () => {
    const { page } = await openKit(look);
    await page.click(part('menu-trigger'));
    expect(await focusedIndex(page, ITEMS)).toBe(A);
    await page.click('[data-demo="menus"] .gl-kit-title');
    await frames(page);
    expect(await page.locator('.ui-menu').count()).toBe(0);
    expect(await focusedPart(page)).toBe('body');
  });

  it('shows checkbox items with their state and the header', async () => {
    const { page } = await openKit(look);
    await page.click(part('rich-menu-trigger'));
    const checkboxes = page.locator('.ui-menu [role="menuitemcheckbox"]');
    expect(await checkboxes.count()).toBe(2);
    expect(await checkboxes.nth(0).getAttribute('aria-checked')).toBe('true');
    expect(await checkboxes.nth(0).locator('.ui-menu-check').count()).toBe(1);
    expect(await checkboxes.nth(1).getAttribute('aria-checked')).toBe('false');
    expect(await page.locator('.ui-menu .gl-kit-menu-header').count()).toBe(1);
    expect(await page.locator('.ui-menu [data-tone="danger"]').count()).toBe(1);
  });
});

describe.each(LOOKS)('popover ($theme, $language)', (look) => {
  it('does not toggle when the trigger’s own handler prevents the default', async () => {
    const { page } = await openKit(look);
    await page.click(part('prevented-trigger'));
    expect(await page.locator('.ui-popover').count()).toBe(0);
    expect(await page.getAttribute(part('prevented-trigger'), 'aria-expanded')).toBe('false');
  });

  it('focuses its first control on opening and returns the focus to the trigger on Escape', async () => {
    const { page, errors } = await openKit(look);
    await page.click(part('filter-trigger'));
    const panel = page.locator('.ui-popover');
    expect(await panel.getAttribute('role')).toBe('dialog');
    expect(await page.getAttribute(part('filter-trigger'), 'aria-controls')).toBe(await panel.getAttribute('id'));
    expect(await panel.evaluate((element) => element.matches(':popover-open'))).toBe(true);
    expect(await focusedPart(page)).toBe('filter-input');
    await page.keyboard.press('Escape');
    expect(await panel.count()).toBe(0);
    await waitForFocus(page, 'filter-trigger');
    expect(errors).toEqual([]);
  });

  it('closes without pulling the focus back when the focus tabs out of it', async () => {
    const { page } = await openKit(look);
    await page.click(part('filter-trigger'));
    await page.focus(part('filter-apply'));
    await page.keyboard.press('Tab');
    await frames(page);
    expect(await page.locator('.ui-popover').count()).toBe(0);
    const focused = await page.evaluate(() => document.activeElement?.textContent ?? '');
    expect(focused).not.toBe(await page.textContent(part('filter-trigger')));
    expect(await focusedPart(page)).toBe('button');
  });

  it('closes without pulling the focus back on a press outside', async () => {
    const { page } = await openKit(look);
    await page.click(part('filter-trigger'));
    await page.click('[data-demo="popovers"] .gl-kit-title');
    await frames(page);
    expect(await page.locator('.ui-popover').count()).toBe(0);
    expect(await focusedPart(page)).toBe('body');
  });

  it('closes from its footer with the focus back on the trigger', async () => {
    const { page } = await openKit(look);
    await page.click(part('filter-trigger'));
    await page.click(part('filter-apply'));
    expect(await page.locator('.ui-popover').count()).toBe(0);
    await waitForFocus(page, 'filter-trigger');
  });
});

describe('placement', () => {
  it('runs when a layer opens and on scroll or resize, never by itself and never after closing', async () => {
    // Counts the placements, and the scrolls and resizes anywhere in the page while a layer is
    // open: a placement that none of them explains ran by itself. A scroll the page makes on its
    // own (a late layout that moves a container) places the layer again all the same.
    const { page } = await openKit({
      initScript: `
        window.__placements = 0;
        window.__moves = 0;
        const setProperty = CSSStyleDeclaration.prototype.setProperty;
        CSSStyleDeclaration.prototype.setProperty = function (name, ...rest) {
          if (name === '--ui-origin') window.__placements += 1;
          return setProperty.call(this, name, ...rest);
        };
        const countMove = () => {
          if (document.querySelector('.ui-popover')) window.__moves += 1;
        };
        window.addEventListener('scroll', countMove, { capture: true, passive: true });
        window.addEventListener('resize', countMove);
      `,
    });
    type Counted = { __placements: number; __moves: number };
    const placements = () => page.evaluate(() => (window as unknown as Counted).__placements);
    // Placements beyond the one of each opening and the one of each scroll or resize while open.
    const unexplained = (opens: number) =>
      page.evaluate((count) => {
        const counted = window as unknown as Counted;
        return counted.__placements - count - counted.__moves;
      }, opens);
    const scrollFrame = (by: number) =>
      page.evaluate((step) => document.querySelector('.gl-root')?.scrollBy(0, step), by);
    await page.locator(part('filter-trigger')).scrollIntoViewIfNeeded();
    await frames(page);
    expect(await placements()).toBe(0);

    await page.click(part('filter-trigger'));
    expect(await placements()).toBeGreaterThanOrEqual(1);
    await frames(page, 10);
    expect(await unexplained(1)).toBe(0);

    const beforeScroll = await placements();
    await scrollFrame(40);
    await page.waitForFunction((count) => (window as unknown as Counted).__placements > count, beforeScroll);
    // Under reduced motion every style change runs as a 1 ms transition: the panel stands at its
    // new place once the transitions its placement started have ended.
    await page.locator('.ui-popover').evaluate((panel) => Promise.all(panel.getAnimations().map((animation) => animation.finished.catch(() => undefined))));
    const panelTop = await page.locator('.ui-popover').evaluate((panel) => panel.getBoundingClientRect().top);
    const triggerBottom = await page.locator(part('filter-trigger')).evaluate((trigger) => trigger.getBoundingClientRect().bottom);
    expect(Math.abs(panelTop - (triggerBottom + 6))).toBeLessThanOrEqual(1);

    const beforeResize = await placements();
    await page.setViewportSize({ width: 1200, height: 800 });
    await page.waitForFunction((count) => (window as unknown as Counted).__placements > count, beforeResize);
    expect(await unexplained(1)).toBe(0);

    await page.keyboard.press('Escape');
    const closed = await placements();
    await scrollFrame(-40);
    await page.setViewportSize({ width: 1280, height: 800 });
    await frames(page, 10);
    expect(await placements()).toBe(closed);
  });
});
