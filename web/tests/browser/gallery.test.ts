// The review gallery itself: pages by address, the theme and language switches.
import { describe, expect, it } from 'vitest';
import { openGallery, setUpBrowser } from './harness';

setUpBrowser();

describe('gallery', () => {
  it('opens a page in the theme and language its address names, and the switches flip both', async () => {
    const { page, errors } = await openGallery('about', { theme: 'dark', language: 'tr' });
    const state = () =>
      page.evaluate(() => ({ theme: document.documentElement.dataset.theme, lang: document.documentElement.lang }));
    expect(await state()).toEqual({ theme: 'dark', lang: 'tr' });
    await page.click('[data-gallery-switch="theme"]');
    await page.click('[data-gallery-switch="language"]');
    expect(await state()).toEqual({ theme: 'light', lang: 'en' });
    expect(errors).toEqual([]);
  });
});
