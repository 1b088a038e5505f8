// @vitest-environment jsdom
// The colour resolver on a canvas that, like a browser's, ignores a fill style it cannot parse:
// the probe is cleared and set to black first, so a transparent colour reads as alpha 0 and an
// unparsable one as black, whatever was resolved before. (Custom properties need a real browser's
// computed style; the browser tests resolve them.)
import { beforeEach, describe, expect, it } from 'vitest';
import { resolveColor, rgbaText } from '../../../src/art';
import { installFakeCanvas } from '../support/fake-canvas';

beforeEach(() => installFakeCanvas());

describe('resolveColor', () => {
  it.each([
    ['#df906f', [223, 144, 111, 255]],
    ['#fff', [255, 255, 255, 255]],
    ['rgba(10, 20, 30, 0.5)', [10, 20, 30, 128]],
    ['transparent', [0, 0, 0, 0]],
    ['not a colour', [0, 0, 0, 255]],
    ['', [0, 0, 0, 255]],
  ])('resolves %j to %j', (text, bytes) => {
    resolveColor('#00ff00');
    expect(resolveColor(text)).toEqual(bytes);
  });

  it('reads transparent as alpha 0 and garbage as black right after an opaque colour', () => {
    expect(resolveColor('#123456')).toEqual([18, 52, 86, 255]);
    expect(resolveColor('rgba(0, 0, 0, 0)')).toEqual([0, 0, 0, 0]);
    expect(resolveColor('#abcdef')).toEqual([171, 205, 239, 255]);
    expect(resolveColor('nonsense(1)')).toEqual([0, 0, 0, 255]);
  });

  it('answers a plain text from its cache, and a text with var() afresh every time', () => {
    const first = resolveColor('#0a0b0c');
    expect(resolveColor('#0a0b0c')).toBe(first);
    const host = document.createElement('div');
    document.body.append(host);
    expect(resolveColor('var(--nowhere)', host)).not.toBe(resolveColor('var(--nowhere)', host));
    expect(host.children).toHaveLength(0);
    host.remove();
  });
});

describe('rgbaText', () => {
  it.each([
    [[255, 128, 0, 255], 1, 'rgba(255, 128, 0, 1.000)'],
    [[255, 128, 0, 255], 0.35, 'rgba(255, 128, 0, 0.350)'],
    [[1, 2, 3, 128], 1, 'rgba(1, 2, 3, 0.502)'],
    [[1, 2, 3, 0], 1, 'rgba(1, 2, 3, 0.000)'],
  ] as const)('writes %j with alpha factor %s as %s', (bytes, alpha, text) => {
    expect(rgbaText(bytes, alpha)).toBe(text);
  });
});
