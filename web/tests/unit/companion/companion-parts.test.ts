// @vitest-environment jsdom
// The companion's smaller parts: the phrase throttle, the floor map's cells and budget, element
// kinds, the outline's contrast rule, the stored choice and the picker's key moves.
import { afterEach, describe, expect, it } from 'vitest';
import { PhraseThrottle } from '../../../src/companion/companion-root';
import { contrastRatio } from '../../../src/companion/companion-colors';
import { storedFigure, storedScale } from '../../../src/companion/companion-storage';
import { pickerMove } from '../../../src/companion/figure-picker';
import { FloorMap, elementKind } from '../../../src/companion/floor-map';
import { rigPixelSize } from '../../../src/companion/companion-host';

afterEach(() => {
  localStorage.clear();
  document.body.replaceChildren();
});

describe('the phrase throttle', () => {
  it('lets a page phrase through a minute after the last phrase and a reaction after six seconds', () => {
    let now = 0;
    const throttle = new PhraseThrottle(() => now);
    expect(throttle.allows('library')).toBe(true);
    throttle.note();
    now = 5999;
    expect(throttle.allows('pet')).toBe(false);
    now = 6000;
    expect(throttle.allows('pet')).toBe(true);
    expect(throttle.allows('library')).toBe(false);
    now = 60000;
    expect(throttle.allows('library')).toBe(true);
  });
});

describe('the floor map', () => {
  it('samples each 16-pixel cell once within 900 ms and within the frame budget', () => {
    let now = 0;
    const asked: number[] = [];
    const button = document.createElement('button');
    const map = new FloorMap((x) => {
      asked.push(x);
      return x > 100 ? button : null;
    }, () => now);
    map.allow(6);
    expect(map.query(0, 40, 700, 40)).toBe(0);
    const first = asked.length;
    expect(first).toBeGreaterThan(0);
    expect(map.query(0, 40, 700, 40)).toBe(0);
    expect(asked).toHaveLength(first);
    map.allow(0);
    expect(map.query(90, 130, 700, 40)).toBe(0);
    map.allow(6);
    expect(map.query(90, 130, 700, 40)).toBe(2);
    now = 901;
    map.allow(1);
    map.query(0, 40, 700, 40);
    expect(asked.length).toBeGreaterThan(first);
  });

  it.each([
    ['<button>go</button>', 'button', 2],
    ['<a href="#">link</a>', 'a', 2],
    ['<div role="tab">tab</div>', 'div', 2],
    ['<p><span>words</span></p>', 'span', 1],
    ['<h2>title</h2>', 'h2', 1],
    ['<div><div>plain</div></div>', 'div div', 0],
  ])('counts %s as kind %i', (html, selector, kind) => {
    document.body.innerHTML = html;
    expect(elementKind(document.body.querySelector(selector))).toBe(kind);
  });
});

describe('colours and sizes', () => {
  it('computes WCAG contrast ratios', () => {
    expect(contrastRatio([255, 255, 255, 255], [0, 0, 0, 255])).toBeCloseTo(21, 5);
    expect(contrastRatio([120, 120, 120, 255], [120, 120, 120, 255])).toBe(1);
  });

  it.each([
    [1, 1, 2, 2],
    [2, 1, 4, 4],
    [2, 1.5, 6, 4],
    [1, 1.25, 3, 2.4],
  ])('gives size %i at a ratio of %f a rig pixel of %i device pixels', (scale, ratio, apDev, ap) => {
    expect(rigPixelSize(scale, ratio)).toEqual({ apDev, ap });
  });
});

describe('the stored choice', () => {
  it.each([
    [null, 'claude'],
    ['', null],
    ['gemini', 'gemini'],
    ['no-such-figure', 'claude'],
  ])('reads zuv.buddy %j as %j', (stored, figure) => {
    if (stored !== null) localStorage.setItem('zuv.buddy', stored);
    expect(storedFigure()).toBe(figure);
  });

  it('reads the size as 2 only for "2"', () => {
    expect(storedScale()).toBe(1);
    localStorage.setItem('zuv.buddy.scale', '2');
    expect(storedScale()).toBe(2);
    localStorage.setItem('zuv.buddy.scale', '3');
    expect(storedScale()).toBe(1);
  });
});

describe('picker keys', () => {
  it.each([
    ['Home', 9, 0],
    ['End', 3, 39],
    ['ArrowRight', 5, 6],
    ['ArrowLeft', 0, 0],
    ['ArrowDown', 2, 8],
    ['ArrowDown', 37, 37],
    ['ArrowUp', 8, 2],
    ['Enter', 4, null],
  ])('moves %s from %i to %j in a grid of 40', (key, from, to) => {
    expect(pickerMove(key, from, 40)).toBe(to);
  });
});
