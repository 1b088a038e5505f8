// Whether a view's section anchor has been scrolled to: its top within the first 300 pixels, or,
// for a section near the end, the frame's scroller at its end.
import type { Page } from 'playwright-core';

export function sectionReached(page: Page, anchor: string): Promise<boolean> {
  return page.locator('.dk-scroll').evaluate((element, id) => {
    const top = document.getElementById(id)?.getBoundingClientRect().top ?? Infinity;
    return top < 300 || Math.ceil(element.scrollTop + element.clientHeight) >= element.scrollHeight;
  }, anchor);
}
