// @vitest-environment jsdom
// The scene's frames on their panes: the first one whole, then only the bounds of each pane's
// changed tiles, nothing when nothing changed, and the panes gone with the presenter.
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { ChangedTilePresenter } from '../../../src/art/hero/changed-tiles';
import { contextOf, installFakeCanvas } from '../support/fake-canvas';

beforeEach(() => installFakeCanvas());
afterEach(() => document.body.replaceChildren());

/** A 64 × 32 scene (four 16-wide panes over two 16-high rows) at 2 CSS pixels per pixel. */
function presenter() {
  const scene = document.createElement('canvas');
  document.body.append(scene);
  const shown = ChangedTilePresenter.create(scene, { width: 64, height: 32, cssPerPixel: 2 });
  if (!shown) throw new Error('no presenter');
  const panes = [...document.querySelectorAll<HTMLCanvasElement>('.en-world-pane')];
  const compose = (colour: string, x: number, y: number, width: number, height: number) => {
    shown.context.fillStyle = colour;
    shown.context.fillRect(x, y, width, height);
  };
  /** The colour the panes show at a scene pixel. */
  const at = (x: number, y: number) => {
    const pane = panes.find((one) => {
      const left = Number(one.dataset.x);
      const top = Number(one.dataset.y);
      return x >= left && x < left + one.width && y >= top && y < top + one.height;
    });
    if (!pane) return null;
    return contextOf(pane)?.pixel(x - Number(pane.dataset.x), y - Number(pane.dataset.y));
  };
  const puts = () => panes.map((pane) => contextOf(pane)?.count('putImageData') ?? 0);
  return { shown, panes, compose, at, puts };
}

describe('ChangedTilePresenter', () => {
  it('lays its panes in a grid over the scene, anchored as the scene is', () => {
    const { panes } = presenter();
    expect(panes.map((pane) => [pane.dataset.x, pane.dataset.y, pane.width, pane.height])).toEqual([
      ['0', '0', 16, 16], ['16', '0', 16, 16], ['32', '0', 16, 16], ['48', '0', 16, 16],
      ['0', '16', 16, 16], ['16', '16', 16, 16], ['32', '16', 16, 16], ['48', '16', 16, 16],
    ]);
    expect([panes[5]?.style.left, panes[5]?.style.bottom, panes[5]?.style.width]).toEqual(['32px', '0px', '32px']);
    expect([panes[1]?.style.bottom]).toEqual(['32px']);
  });

  it('shows the first frame whole, then copies only the changed tiles of each pane', () => {
    const { shown, compose, at, puts } = presenter();
    compose('#102030', 0, 0, 64, 32);
    expect(shown.present()).toBe(8);
    expect(at(63, 31)).toEqual([16, 32, 48, 255]);

    // Nothing changed: nothing is copied.
    expect(shown.present()).toBe(0);
    expect(puts()).toEqual([1, 1, 1, 1, 1, 1, 1, 1]);

    // Two pixels in one tile of pane 5 and one in pane 2: one copy each.
    compose('#ff0000', 20, 20, 2, 1);
    compose('#00ff00', 40, 3, 1, 1);
    expect(shown.present()).toBe(2);
    expect(puts()).toEqual([1, 1, 2, 1, 1, 2, 1, 1]);
    expect([at(20, 20), at(21, 20), at(40, 3), at(22, 20)]).toEqual([
      [255, 0, 0, 255], [255, 0, 0, 255], [0, 255, 0, 255], [16, 32, 48, 255],
    ]);
  });

  it('takes its panes from the page when disposed', () => {
    const { shown } = presenter();
    shown.dispose();
    expect(document.querySelectorAll('.en-world-pane')).toHaveLength(0);
  });
});
