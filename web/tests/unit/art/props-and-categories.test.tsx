// @vitest-environment jsdom
// The prop icons as SVG runs and as canvases, and the category and slug pictures.
import { act } from 'react';
import { createRoot } from 'react-dom/client';
import { beforeEach, describe, expect, it } from 'vitest';
import { PixelProp, categoryArt, illustrationColor, propCanvas, slugProp } from '../../../src/art';
import { propRuns } from '../../../src/art/pixel-prop';
import props from '../../../src/art/data/props.json';
import { contextOf, installFakeCanvas } from '../support/fake-canvas';

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

beforeEach(() => installFakeCanvas());

describe('prop runs', () => {
  it('merges each row into runs of one letter and skips the empty ones', () => {
    const heartTop = propRuns('heart').filter((run) => run.y <= 1);
    expect(heartTop).toEqual([
      { x: 2, y: 1, width: 4, letter: 'K' },
      { x: 10, y: 1, width: 4, letter: 'K' },
    ]);
    const covered = propRuns('heart').reduce((sum, run) => sum + run.width, 0);
    expect(covered).toBe(props.heart.join('').replace(/\./g, '').length);
  });

  it('draws the box for an unknown prop', () => {
    expect(propRuns('spaceship')).toBe(propRuns('box'));
  });
});

describe('PixelProp', () => {
  it('renders the runs as rectangles classed by letter in a 16 × 14 view box', () => {
    const container = document.createElement('div');
    const root = createRoot(container);
    act(() => root.render(<PixelProp name="heart" />));
    const svg = container.querySelector('svg');
    expect(svg?.getAttribute('class')).toBe('pixel-prop');
    expect(svg?.getAttribute('viewBox')).toBe('0 0 16 14');
    expect(svg?.getAttribute('shape-rendering')).toBe('crispEdges');
    expect(svg?.querySelectorAll('rect')).toHaveLength(propRuns('heart').length);
    const first = svg?.querySelector('rect');
    expect([first?.getAttribute('x'), first?.getAttribute('width'), first?.getAttribute('class')]).toEqual(['2', '4', 'px-K']);
    act(() => root.unmount());
  });
});

describe('propCanvas', () => {
  it('paints each letter in its colour and leaves letters without one empty', () => {
    const canvas = propCanvas('heart', { K: [10, 20, 30, 255], R: [200, 0, 0, 255] });
    const context = contextOf(canvas);
    expect([canvas.width, canvas.height]).toEqual([16, 14]);
    expect(context?.pixel(2, 1)).toEqual([10, 20, 30, 255]);
    expect(context?.pixel(3, 2)).toEqual([200, 0, 0, 255]);
    // W (the shine) has no colour given.
    expect(context?.pixel(3, 5)).toEqual([0, 0, 0, 0]);
    expect(context?.pixel(0, 0)).toEqual([0, 0, 0, 0]);
  });
});

describe('category pictures', () => {
  it.each([
    ['kod', { prop: 'terminal', field: 'teal', accent: 'moss' }],
    ['saglik', { prop: 'heart', field: 'sky', accent: 'ember' }],
    ['site', { prop: 'browser', field: 'tangerine', accent: 'sky' }],
    ['', { prop: 'box', field: 'sand', accent: 'tangerine' }],
    ['uzay', { prop: 'box', field: 'sand', accent: 'tangerine' }],
    ['toString', { prop: 'box', field: 'sand', accent: 'tangerine' }],
  ])('gives %j %j', (category, art) => {
    expect(categoryArt(category)).toEqual(art);
  });

  it.each([
    ['instagram', 'instagram'],
    ['sosyal-medya', 'social'],
    ['siber-guvenlik', 'shield'],
    ['veri-analizi', 'chart'],
    ['baska-bir-konu', 'pencil'],
    ['', 'pencil'],
  ])('gives the slug %j the prop %s', (slug, prop) => {
    expect(slugProp(slug)).toBe(prop);
  });

  it('names the illustration colour tokens', () => {
    expect(illustrationColor('sky')).toBe('var(--sys-ill-sky)');
  });
});
