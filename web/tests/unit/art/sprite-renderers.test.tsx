// @vitest-environment jsdom
// The sprite renderers: the SVG figure, the sprite sized to whole device pixels, the colour
// table, the cell grid and the posed frames.
import { act } from 'react';
import { createRoot } from 'react-dom/client';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import {
  AgentSprite,
  PixelAgent,
  type Pose,
  letterColor,
  posedPixels,
  restPose,
  spriteColors,
  spriteGrid,
  spritePixelSize,
} from '../../../src/art';
import { spriteSpec } from '../../../src/art/sprite-table';
import { installFakeCanvas } from '../support/fake-canvas';

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

function mount(element: React.ReactElement): { container: HTMLElement; unmount: () => void } {
  const container = document.createElement('div');
  document.body.append(container);
  const root = createRoot(container);
  act(() => root.render(element));
  return {
    container,
    unmount: () => {
      act(() => root.unmount());
      container.remove();
    },
  };
}

beforeEach(() => installFakeCanvas());

describe('PixelAgent', () => {
  it('draws one rectangle per pixel with the classes the screens animate, the right arm last in its group', () => {
    const { container, unmount } = mount(<PixelAgent id="claude" className="dock-mascot" />);
    const svg = container.querySelector('svg');
    expect(svg?.getAttribute('class')).toBe('pixel-agent pixel-claude dock-mascot');
    expect(svg?.getAttribute('viewBox')).toBe('0 0 72 35');
    expect(svg?.getAttribute('preserveAspectRatio')).toBeNull();
    expect(svg?.getAttribute('aria-hidden')).toBe('true');
    expect(svg?.querySelectorAll('rect')).toHaveLength(12 + 12 + 16 + 12 + 4);
    expect(svg?.querySelectorAll('.pixel-eye')).toHaveLength(2);
    expect(svg?.querySelectorAll('.pixel-foot--near')).toHaveLength(2);
    expect(svg?.querySelectorAll('.pixel-foot--far')).toHaveLength(2);
    expect(svg?.querySelectorAll('.pixel-arm')).toHaveLength(2);
    const hand = svg?.lastElementChild;
    expect(hand?.getAttribute('class')).toBe('pixel-hand');
    expect([...(hand?.querySelectorAll('rect') ?? [])].map((rect) => rect.getAttribute('x'))).toEqual(['60', '64']);
    unmount();
  });

  it('sits site-tile figures at the bottom of their box', () => {
    const { container, unmount } = mount(<PixelAgent id="gemini" />);
    const svg = container.querySelector('svg');
    expect(svg?.getAttribute('viewBox')).toBe('0 0 80 55');
    expect(svg?.getAttribute('preserveAspectRatio')).toBe('xMidYMax meet');
    unmount();
  });

  it('draws codex for an unknown id but keeps the class of the id asked for', () => {
    const { container, unmount } = mount(<PixelAgent id="omp" />);
    const svg = container.querySelector('svg');
    expect(svg?.classList.contains('pixel-omp')).toBe(true);
    expect(svg?.classList.contains('pixel-codex')).toBe(false);
    expect(svg?.getAttribute('viewBox')).toBe('0 0 80 50');
    expect(svg?.querySelector('rect')?.getAttribute('fill')).toBe('oklch(66% 0.17 258)');
    unmount();
  });
});

describe('spritePixelSize', () => {
  it.each([
    [1, 2],
    [1.5, 2],
    [2, 2],
    [1.25, 2.4],
    [1.75, 4 / 1.75],
    [0.5, 2],
    [3, 2],
  ])('at a device pixel ratio of %s is %s CSS pixels (whole device pixels)', (ratio, size) => {
    expect(spritePixelSize(ratio)).toBeCloseTo(size, 10);
    expect(Number.isInteger(Math.round(spritePixelSize(ratio) * ratio * 1e9) / 1e9)).toBe(true);
  });
});

describe('AgentSprite', () => {
  interface FakeQuery {
    media: string;
    listeners: Set<() => void>;
  }
  let queries: FakeQuery[] = [];

  beforeEach(() => {
    queries = [];
    vi.stubGlobal(
      'matchMedia',
      vi.fn((media: string) => {
        const query: FakeQuery = { media, listeners: new Set() };
        queries.push(query);
        return {
          media,
          matches: true,
          addEventListener: (_type: string, listener: () => void) => query.listeners.add(listener),
          removeEventListener: (_type: string, listener: () => void) => query.listeners.delete(listener),
        };
      }),
    );
  });

  afterEach(() => {
    vi.unstubAllGlobals();
    Object.defineProperty(window, 'devicePixelRatio', { configurable: true, value: 1 });
  });

  const sizeOf = (container: HTMLElement) => {
    const svg = container.querySelector('svg');
    return {
      width: svg?.getAttribute('width'),
      height: svg?.getAttribute('height'),
      styleWidth: svg?.style.width,
      maxWidth: svg?.style.maxWidth,
      preserve: svg?.getAttribute('preserveAspectRatio'),
    };
  };

  it.each([
    ['claude', 1, 1, '36', '20'],
    ['claude', 1, 2, '72', '40'],
    ['claude', 1.25, 1, '43.2', '24'],
    ['codex', 2, 1, '32', '20'],
    ['gemini', 1, 3, '96', '66'],
    ['antigravity', 1, 1, '32', '20'],
  ])('sizes %s at ratio %s and scale %s to %s × %s CSS pixels', (id, ratio, scale, width, height) => {
    Object.defineProperty(window, 'devicePixelRatio', { configurable: true, value: ratio });
    const { container, unmount } = mount(<AgentSprite id={id} scale={scale} />);
    expect(sizeOf(container)).toEqual({ width, height, styleWidth: `${width}px`, maxWidth: 'none', preserve: 'none' });
    unmount();
  });

  it('draws claude for an id without a sprite and says so', () => {
    const { container, unmount } = mount(<AgentSprite id="omp" className="fr-guide-art" />);
    const span = container.querySelector('span');
    expect(span?.dataset.agent).toBe('claude');
    expect(span?.className).toBe('fr-guide-art');
    expect(span?.getAttribute('aria-hidden')).toBe('true');
    expect(sizeOf(container)).toMatchObject({ width: '36', height: '20' });
    unmount();
  });

  it('resizes when the device pixel ratio changes and watches the new ratio from then on', () => {
    const { container, unmount } = mount(<AgentSprite id="claude" />);
    const first = queries.find((query) => query.media === '(resolution: 1dppx)');
    expect(first?.listeners.size).toBe(1);
    Object.defineProperty(window, 'devicePixelRatio', { configurable: true, value: 1.25 });
    act(() => {
      for (const listener of [...(first?.listeners ?? [])]) listener();
    });
    expect(sizeOf(container)).toMatchObject({ width: '43.2', height: '24' });
    expect(first?.listeners.size).toBe(0);
    expect(queries.find((query) => query.media === '(resolution: 1.25dppx)')?.listeners.size).toBe(1);
    unmount();
    expect(queries.every((query) => query.listeners.size === 0)).toBe(true);
  });
});

describe('sprite colours', () => {
  it('answers the rows, the colour of every letter used and the row scale', () => {
    expect(spriteColors('claude')).toEqual({
      rows: spriteSpec('claude', 'claude').rows,
      colors: { B: '#df906f', E: '#241d1a', A: '#df906f', R: '#df906f', L: '#a65c43', M: '#a65c43' },
      rowScale: 2,
    });
    expect(spriteColors('omp')).toEqual(spriteColors('claude'));
    expect(spriteColors('codex').rowScale).toBe(1);
  });

  it.each([
    ['claude', 'r', '#ff706c'],
    ['claude', 'E', '#241d1a'],
    ['claude', 'H', '#a65c43'],
    ['claude', 'G', '#a65c43'],
    ['claude', 'Q', '#df906f'],
    ['codex', 'H', 'oklch(11% 0.006 265)'],
    ['codex', 'G', 'color-mix(in oklch, oklch(66% 0.17 258) 30%, oklch(11% 0.006 265))'],
    ['codex', 'L', 'color-mix(in oklch, oklch(66% 0.17 258) 58%, oklch(11% 0.006 265))'],
    ['codex', 'E', 'oklch(97% 0.003 265)'],
    ['gemini', 'K', 'oklch(65% 0.18 305)'],
    ['gemini', 'r', 'oklch(63% 0.22 28)'],
    ['gemini', 'E', 'oklch(11% 0.006 265)'],
    ['gemini', 'D', 'color-mix(in oklch, oklch(68% 0.16 255) 58%, oklch(11% 0.006 265))'],
    ['amp', 'K', 'oklch(65% 0.2 18)'],
    ['antigravity', 'y', '#ffca65'],
  ])('%s draws %s in %s', (id, letter, colour) => {
    expect(letterColor(spriteSpec(id, id), letter)).toBe(colour);
  });
});

describe('spriteGrid', () => {
  it('makes claude an 18 × 10 grid of cells, each row two pixels tall, with the parts of its letters', () => {
    const grid = spriteGrid('claude');
    expect([grid.w, grid.h]).toEqual([18, 10]);
    expect(grid.cells).toHaveLength(2 * (12 + 12 + 16 + 12 + 4));
    const partAt = (x: number, y: number) => grid.grid.get(y * 64 + x)?.part;
    expect([partAt(5, 2), partAt(5, 3), partAt(12, 3)]).toEqual(['eye', 'eye', 'eye']);
    expect([partAt(1, 4), partAt(16, 5), partAt(4, 9), partAt(6, 8)]).toEqual(['arm', 'hand', 'near', 'far']);
    expect(partAt(0, 0)).toBeUndefined();
    expect(grid.body).toEqual([223, 144, 111, 255]);
    expect(grid.dark).toEqual([166, 92, 67, 255]);
  });

  it('gives codex for an unknown id', () => {
    expect(spriteGrid('omp')).toBe(spriteGrid('codex'));
    expect([spriteGrid('codex').w, spriteGrid('codex').h]).toEqual([16, 10]);
  });
});

describe('posedPixels', () => {
  const claudeEye: readonly number[] = [36, 29, 26, 255];
  const claudeBody: readonly number[] = [223, 144, 111, 255];
  const claudeFoot: readonly number[] = [166, 92, 67, 255];

  const pixelsOf = (pose: Partial<Pose>) => {
    const frame = posedPixels('claude', { ...restPose, ...pose });
    const at = (x: number, y: number) => [...frame.data.subarray((y * frame.width + x) * 4, (y * frame.width + x) * 4 + 4)];
    const where = (colour: readonly number[]) => {
      const found: [number, number][] = [];
      for (let y = 0; y < frame.height; y += 1) {
        for (let x = 0; x < frame.width; x += 1) if (at(x, y).join() === colour.join()) found.push([x, y]);
      }
      return found;
    };
    return { frame, at, where };
  };

  it('is (w + 2) × (h + 4) with each cell one pixel right and four down', () => {
    const { frame, at, where } = pixelsOf({});
    expect([frame.width, frame.height]).toEqual([20, 14]);
    expect(where(claudeEye)).toEqual([[6, 6], [13, 6], [6, 7], [13, 7]]);
    expect(at(4, 4)).toEqual(claudeBody);
    expect(at(5, 13)).toEqual(claudeFoot);
    expect(at(2, 12)).toEqual([0, 0, 0, 0]);
  });

  it('with lift 2 at walking step 1 raises the body three pixels and stretches each foot three pixels up', () => {
    const { at } = pixelsOf({ lift: 2, step: 1 });
    expect(at(4, 1)).toEqual(claudeBody);
    expect(at(4, 4 + 7 - 3)).toEqual(claudeBody);
    for (const y of [9, 10, 11, 12, 13]) expect(at(5, y)).toEqual(claudeFoot);
    expect(at(5, 8)).toEqual(claudeBody);
  });

  it.each([
    ['the whole look when it stays on the body', 1, 1, [1, 1]],
    ['only the horizontal part when the vertical one leaves the body', 1, -3, [1, 0]],
    ['only the vertical part when the horizontal one leaves the body', -3, 1, [0, 1]],
    ['no look when both parts leave the body', -3, -3, [0, 0]],
  ])('keeps %s', (_case, lookX, lookY, [dx, dy]) => {
    const { where } = pixelsOf({ lookX, lookY });
    expect(where(claudeEye)).toEqual(
      [[6, 6], [13, 6], [6, 7], [13, 7]].map(([x, y]) => [(x as number) + (dx as number), (y as number) + (dy as number)]),
    );
  });

  it('mirrors a flipped figure and keeps its look pointing the way asked on screen', () => {
    const { where } = pixelsOf({ flip: true, lookX: 1 });
    // Mirrored, the eyes at columns 6 and 13 trade places (19 − x); looking right moves both one right.
    expect(where(claudeEye)).toEqual([[7, 6], [14, 6], [7, 7], [14, 7]]);
  });

  it('shows shut eyes as their lowest row in the dark colour, and no eyes for any other value', () => {
    const shut = pixelsOf({ eyes: 'shut' });
    expect(shut.where(claudeEye)).toEqual([]);
    expect(shut.at(6, 6)).toEqual(claudeBody);
    expect(shut.at(6, 7)).toEqual(claudeFoot);
    const blink = pixelsOf({ eyes: 'none' });
    expect(blink.where(claudeEye)).toEqual([]);
    expect(blink.at(6, 7)).toEqual(claudeBody);
  });

  it('moves the arms by the pose and the feet apart at the walking steps', () => {
    const rest = pixelsOf({});
    const up = pixelsOf({ arms: 'up' });
    expect(rest.at(2, 8)).toEqual(claudeBody);
    expect(up.at(2, 6)).toEqual(claudeBody);
    expect(up.at(2, 8)).toEqual([0, 0, 0, 0]);
    // Claude's first near foot stands in column 4 and its far foot in column 6 (canvas 5 and 7).
    const apart = pixelsOf({ step: 2 });
    expect([apart.at(4, 13), apart.at(5, 13), apart.at(7, 13), apart.at(8, 13)]).toEqual([
      claudeFoot,
      [0, 0, 0, 0],
      [0, 0, 0, 0],
      claudeFoot,
    ]);
    const together = pixelsOf({ step: 0 });
    expect([together.at(5, 13), together.at(6, 13), together.at(7, 13)]).toEqual([[0, 0, 0, 0], claudeFoot, [0, 0, 0, 0]]);
  });

  it('caches one frame per sprite and pose', () => {
    expect(posedPixels('claude', { ...restPose })).toBe(posedPixels('claude', { ...restPose }));
    expect(posedPixels('claude', { ...restPose, crouch: true })).not.toBe(posedPixels('claude', restPose));
  });
});
