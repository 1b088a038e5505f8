// The site picture cache: one fetch a path, the remembered failure, the bound on the kept data
// URLs with the least recently shown dropped first, a dropped picture fetched again, and nothing
// asked outside the desktop shell or for an answer that is not an image data URL.
import { describe, expect, it, vi } from 'vitest';
import { createPictureCache } from '../../../../src/shell/site-kit/picture-cache';
import { deferred } from '../../support/deferred';

/** A data URL of exactly `length` characters. */
function dataUrl(length: number, fill = 'A'): string {
  const head = 'data:image/png;base64,';
  return head + fill.repeat(length - head.length);
}

function fakeFetch(answers: Record<string, unknown>) {
  return vi.fn((path: string) => (path in answers ? Promise.resolve(answers[path]) : Promise.reject({ kind: 'notFound' })));
}

describe('the site picture cache', () => {
  it('asks for a path once, also while the first request is on its way', async () => {
    const pending = deferred<unknown>();
    const fetch = vi.fn(() => pending.promise);
    const cache = createPictureCache({ fetch });
    const first = cache.show('m/u/a/1.png');
    const second = cache.show('m/u/a/1.png');
    pending.resolve(dataUrl(40));
    expect(await first).toBe(dataUrl(40));
    expect(await second).toBe(dataUrl(40));
    expect(await cache.show('m/u/a/1.png')).toBe(dataUrl(40));
    expect(fetch).toHaveBeenCalledTimes(1);
  });

  it.each([
    ['a failed fetch', () => Promise.reject({ kind: 'offline' })],
    ['an answer that is a site path', () => Promise.resolve('/m/u/a/1.png')],
    ['an answer of another media type', () => Promise.resolve('data:image/svg+xml;base64,PHN2Zz4=')],
    ['an answer that is no text', () => Promise.resolve(null)],
  ])('remembers %s as no picture and never asks again', async (_case, answer) => {
    const fetch = vi.fn(answer);
    const cache = createPictureCache({ fetch });
    expect(await cache.show('m/u/a/1.png')).toBeNull();
    expect(await cache.show('m/u/a/1.png')).toBeNull();
    expect(cache.peek('m/u/a/1.png')).toBeNull();
    expect(fetch).toHaveBeenCalledTimes(1);
  });

  it('asks nothing for an empty path or outside the desktop shell', async () => {
    const fetch = fakeFetch({ p: dataUrl(40) });
    expect(await createPictureCache({ fetch }).show(null)).toBeNull();
    expect(await createPictureCache({ fetch }).show('')).toBeNull();
    expect(await createPictureCache({ fetch, enabled: false }).show('p')).toBeNull();
    expect(fetch).not.toHaveBeenCalled();
  });

  it('keeps the data URLs under the bound, dropping the least recently shown first', async () => {
    const fetch = fakeFetch({ a: dataUrl(400), b: dataUrl(400, 'B'), c: dataUrl(400, 'C') });
    const cache = createPictureCache({ fetch, limit: 1000 });
    await cache.show('a');
    await cache.show('b');
    expect(cache.keptSize()).toBe(800);
    // Showing "a" again makes "b" the least recently shown.
    await cache.show('a');
    await cache.show('c');
    expect(cache.keptSize()).toBe(800);
    expect(cache.peek('a')).toBe(dataUrl(400));
    expect(cache.peek('b')).toBeUndefined();
    expect(cache.peek('c')).toBe(dataUrl(400, 'C'));
    expect(fetch).toHaveBeenCalledTimes(3);
    // A dropped picture is asked for again when it is shown, and the bound still holds.
    expect(await cache.show('b')).toBe(dataUrl(400, 'B'));
    expect(fetch).toHaveBeenCalledTimes(4);
    expect(cache.keptSize()).toBe(800);
    expect(cache.peek('a')).toBeUndefined();
  });

  it('hands on a picture larger than the bound without keeping it', async () => {
    const fetch = fakeFetch({ big: dataUrl(2000), small: dataUrl(100) });
    const cache = createPictureCache({ fetch, limit: 1000 });
    await cache.show('small');
    expect(await cache.show('big')).toBe(dataUrl(2000));
    expect(cache.keptSize()).toBe(100);
    expect(cache.peek('small')).toBe(dataUrl(100));
  });

  it('holds the default bound of 64 MiB over many large pictures', async () => {
    const picture = dataUrl(820_000);
    const fetch = vi.fn(() => Promise.resolve(picture));
    const cache = createPictureCache({ fetch });
    for (let n = 0; n < 120; n += 1) await cache.show(`m/u/p${n}/a.png`);
    expect(cache.keptSize()).toBeLessThanOrEqual(64 * 1024 * 1024);
    expect(cache.keptSize()).toBe(81 * 820_000);
    expect(cache.peek('m/u/p0/a.png')).toBeUndefined();
    expect(cache.peek('m/u/p119/a.png')).toBe(picture);
  });
});
