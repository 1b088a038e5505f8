// Tabs, segmented controls, the select, tooltips, text fields and avatars on the kit page.
import { describe, expect, it } from 'vitest';
import type { Page, Route } from 'playwright-core';
import { setUpBrowser } from './harness';
import { LOOKS, answerPicture, focusedIndex, focusedPart, frames, openKit, part, stopClock } from './kit-support';

setUpBrowser();

const SECTION_TABS = '[data-demo="tabs"] .ui-tabs >> nth=0';
const SCOPE_ITEMS = '[data-demo="segmented"] .ui-segmented:first-of-type .ui-segmented-item';

const selectedTab = (page: Page) =>
  page.evaluate(() => document.querySelector('[data-demo="tabs"] .ui-tab[aria-selected="true"]')?.getAttribute('data-tab-id'));

describe.each(LOOKS)('tabs and segmented ($theme, $language)', (look) => {
  it('moves tabs by the arrows past a disabled tab, the selection following the focus', async () => {
    const { page } = await openKit(look);
    const tabs = page.locator(SECTION_TABS).locator('.ui-tab');
    expect(await tabs.evaluateAll((all) => all.map((tab) => tab.getAttribute('tabindex')))).toEqual(['0', '-1', '-1']);
    expect(await tabs.nth(0).getAttribute('aria-controls')).toBe('kit-sections-panel-overview');
    await tabs.nth(0).focus();
    const step = async (key: string, id: string) => {
      await page.keyboard.press(key);
      await page.waitForFunction(
        (expected) => document.activeElement?.getAttribute('data-tab-id') === expected,
        id,
      );
      expect(await selectedTab(page)).toBe(id);
    };
    await step('ArrowRight', 'releases');
    expect(await page.locator('#kit-sections-panel-releases').count()).toBe(1);
    await step('ArrowRight', 'overview');
    await step('ArrowLeft', 'releases');
    await step('Home', 'overview');
    await step('End', 'releases');
  });

  it('moves the focus of a segmented control by the arrows without choosing', async () => {
    const { page } = await openKit(look);
    const items = page.locator(SCOPE_ITEMS);
    await items.nth(0).focus();
    await page.keyboard.press('ArrowRight');
    expect(await focusedIndex(page, SCOPE_ITEMS)).toBe(1);
    await page.keyboard.press('ArrowRight');
    expect(await focusedIndex(page, SCOPE_ITEMS)).toBe(3);
    await page.keyboard.press('ArrowRight');
    expect(await focusedIndex(page, SCOPE_ITEMS)).toBe(0);
    await page.keyboard.press('ArrowLeft');
    expect(await focusedIndex(page, SCOPE_ITEMS)).toBe(3);
    expect(await page.textContent(part('scope-value'))).toBe('all');
    expect(await items.nth(0).getAttribute('aria-pressed')).toBe('true');
    await page.keyboard.press('Enter');
    expect(await page.textContent(part('scope-value'))).toBe('bundles');
    expect(await items.nth(3).getAttribute('aria-pressed')).toBe('true');
  });

  it('chooses in the select by keyboard and by type-ahead', async () => {
    const { page } = await openKit(look);
    const value = () => page.textContent(`${part('sort-select')} .ui-select-value`);
    const labels = look.language === 'tr' ? ['En çok kurulan', 'En yeni', 'Yükselen', 'Ad'] : ['Most installed', 'Newest', 'Trending', 'Name'];
    expect(await value()).toBe(labels[0]);
    await page.focus(part('sort-select'));
    await page.keyboard.press('Enter');
    const list = page.locator('.ui-select-content');
    await list.waitFor();
    expect(await page.getAttribute(part('sort-select'), 'data-state')).toBe('open');
    expect(await list.locator('.ui-select-item[data-state="checked"] .ui-select-check').count()).toBe(1);
    // The list takes the focus on the checked item a moment after it opens; keys go to it after.
    await list.locator('.ui-select-item[data-state="checked"][data-highlighted]').waitFor();
    await page.keyboard.press('ArrowDown');
    await expect.poll(() => list.locator('.ui-select-item[data-highlighted]').textContent()).toBe(labels[1]);
    await page.keyboard.press('Enter');
    await list.waitFor({ state: 'detached' });
    expect(await value()).toBe(labels[1]);
    // The focus goes back to the trigger a moment after the list is gone; a key pressed before would reach the page.
    await page.waitForFunction((trigger) => document.activeElement === document.querySelector(trigger), part('sort-select'));

    await page.keyboard.press('Space');
    await list.waitFor();
    await list.locator('.ui-select-item[data-state="checked"][data-highlighted]').waitFor();
    await page.keyboard.type(look.language === 'tr' ? 'Y' : 'T');
    await expect.poll(() => list.locator('.ui-select-item[data-highlighted]').textContent()).toContain(labels[2]);
    await page.keyboard.press('Enter');
    expect(await value()).toBe(labels[2]);
    expect(await page.getAttribute(part('sort-select'), 'data-state')).toBe('closed');
  });
});

describe('tooltip', () => {
  const trigger = '[data-demo="icon-buttons"] .gl-kit-row:nth-of-type(3) .ui-icon-button >> nth=0';
  const tooltipCount = (page: Page) => page.locator('.ui-tooltip').count();

  it('opens 500 ms after a mouse rests on the trigger, describes it, and closes on a click', async () => {
    const { page } = await openKit();
    await stopClock(page);
    await page.locator(trigger).scrollIntoViewIfNeeded();
    await page.hover(trigger);
    await page.clock.runFor(499);
    expect(await tooltipCount(page)).toBe(0);
    await page.clock.runFor(1);
    const tooltip = page.locator('.ui-tooltip');
    expect(await tooltip.getAttribute('role')).toBe('tooltip');
    expect(await tooltip.locator('.ui-kbd').textContent()).toBe('Ctrl K');
    expect(await page.getAttribute(trigger, 'aria-describedby')).toBe(await tooltip.getAttribute('id'));
    await page.click(trigger);
    expect(await tooltipCount(page)).toBe(0);
    expect(await page.getAttribute(trigger, 'aria-describedby')).toBeNull();
  });

  it('opens at once on keyboard focus and closes on Escape', async () => {
    const { page } = await openKit({ language: 'tr' });
    await stopClock(page);
    await page.locator(trigger).scrollIntoViewIfNeeded();
    await page.focus('[data-demo="icon-buttons"] .gl-kit-row:nth-of-type(2) .ui-icon-button >> nth=-1');
    await page.keyboard.press('Tab');
    expect(await page.locator('.ui-tooltip span').first().textContent()).toBe('Katalogda ara');
    await page.keyboard.press('Escape');
    expect(await tooltipCount(page)).toBe(0);
  });

  it('never opens from a touch', async () => {
    const { page, context } = await openKit();
    await stopClock(page);
    await page.locator(trigger).scrollIntoViewIfNeeded();
    const box = await page.locator(trigger).boundingBox();
    if (!box) throw new Error('no trigger');
    const session = await context.newCDPSession(page);
    await session.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 1 });
    const point = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
    await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
    await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await page.clock.runFor(2000);
    expect(await tooltipCount(page)).toBe(0);
    expect(await page.evaluate(() => document.activeElement?.classList.contains('ui-icon-button'))).toBe(true);
  });
});

describe('text field', () => {
  it('focuses its input on a press in its padding, but not on a press of its trailing button', async () => {
    const { page } = await openKit();
    const frame = page.locator('.ui-field', { has: page.locator(part('search-input')) });
    await frame.scrollIntoViewIfNeeded();
    const box = await frame.boundingBox();
    if (!box) throw new Error('no field');
    await page.mouse.click(box.x + 3, box.y + box.height / 2);
    expect(await focusedPart(page)).toBe('search-input');
    await page.mouse.click(box.x + 12, box.y + box.height / 2);
    expect(await focusedPart(page)).toBe('search-input');
    await page.click(part('clear-search'));
    expect(await focusedPart(page)).toBe('clear-search');
    expect(await page.inputValue(part('search-input'))).toBe('');
  });
});

describe('avatar', () => {
  it('fades in a picture and leaves the sigil for a 1 × 1 picture or a failed load, asking only once', async () => {
    const asked: string[] = [];
    const referrers: (string | undefined)[] = [];
    const pictures = (route: Route) => {
      asked.push(new URL(route.request().url()).pathname + new URL(route.request().url()).search);
      referrers.push(route.request().headers().referer);
      return answerPicture(route);
    };
    const { page } = await openKit({ pictures });
    const avatar = (name: string) => page.locator(`${part(name)} .ui-avatar`);
    await avatar('avatar-broken').scrollIntoViewIfNeeded();
    await page.waitForSelector(`${part('avatar-face')} img[data-loaded]`);
    await page.waitForFunction(
      () => !document.querySelector('[data-demo-part="avatar-tiny"] img, [data-demo-part="avatar-broken"] img'),
    );
    for (const name of ['avatar-tiny', 'avatar-broken']) expect(await avatar(name).locator('svg.ui-sigil').count()).toBe(1);

    // A new render of the whole page must not ask again.
    await page.click('[data-gallery-switch="language"]');
    await page.waitForFunction(() => document.documentElement.lang === 'tr');
    await frames(page);
    expect(await page.locator(`${part('avatar-tiny')} img, ${part('avatar-broken')} img`).count()).toBe(0);
    expect(asked.filter((path) => path.startsWith('/zuv-fixture-tiny.png')).length).toBe(1);
    expect(asked.filter((path) => path.startsWith('/zuv-fixture-broken.png')).length).toBe(1);
    expect(asked).toContain('/zuv-fixture-face.png?size=72');
    expect(asked.some((path) => path.includes('not-an-account') || path.includes('someone'))).toBe(false);
    expect(referrers.every((referrer) => referrer === undefined)).toBe(true);
  });
});
