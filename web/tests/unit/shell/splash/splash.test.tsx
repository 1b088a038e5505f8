// @vitest-environment jsdom
// The splash on a fake clock: when the exit starts and when it is gone, the still version, the
// root's data-boot, one splash per session, a canvas without a 2D context, and the same picture
// for the same window size.
import { act } from 'react';
import { createRoot, type Root } from 'react-dom/client';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { Splash, SPLASH_SHOWN_KEY } from '../../../../src/shell/splash/splash';
import { contextOf, installFakeCanvas } from '../../support/fake-canvas';

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

const FRAME = 16;

function setWindow(width: number, height: number): void {
  Object.defineProperty(window, 'innerWidth', { configurable: true, value: width });
  Object.defineProperty(window, 'innerHeight', { configurable: true, value: height });
}

interface Mounted {
  root: Root;
  container: HTMLElement;
  rerender(ready: boolean): void;
  phase(): string | null;
  canvas(): HTMLCanvasElement | null;
}

function mount(ready: boolean): Mounted {
  const container = document.createElement('div');
  document.body.append(container);
  const root = createRoot(container);
  act(() => root.render(<Splash ready={ready} />));
  return {
    root,
    container,
    rerender: (next) => act(() => root.render(<Splash ready={next} />)),
    phase: () => container.querySelector('.sp-splash')?.getAttribute('data-phase') ?? null,
    canvas: () => container.querySelector('canvas'),
  };
}

/** The splash's own canvas takes every call and paints nothing, for the tests that only follow time. */
function useBlindCanvas(): void {
  const blind = new Proxy({} as Record<string | symbol, unknown>, {
    get: (target, key) => (key in target ? target[key] : () => ({ data: new Uint8ClampedArray(4) })),
    set: (target, key, value) => {
      target[key] = value;
      return true;
    },
  });
  const real = HTMLCanvasElement.prototype.getContext;
  vi.spyOn(HTMLCanvasElement.prototype, 'getContext').mockImplementation(function (this: HTMLCanvasElement, ...args: unknown[]) {
    if (this.classList.contains('sp-canvas')) return blind as unknown as CanvasRenderingContext2D;
    return (real as (...a: unknown[]) => RenderingContext | null).apply(this, args);
  } as unknown as HTMLCanvasElement['getContext']);
}

/** Moves the fake clock on by `ms`, letting React see each change. */
function advance(ms: number): void {
  act(() => {
    vi.advanceTimersByTime(ms);
  });
}

beforeEach(() => {
  installFakeCanvas();
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'requestAnimationFrame', 'cancelAnimationFrame', 'performance'] });
  // A small window: the test canvas paints every pixel in script.
  setWindow(320, 240);
  sessionStorage.clear();
  document.documentElement.setAttribute('data-motion', 'full');
});

afterEach(() => {
  vi.useRealTimers();
  document.body.replaceChildren();
  document.documentElement.removeAttribute('data-motion');
  document.documentElement.removeAttribute('data-boot');
});

describe('the animated splash', () => {
  it('starts the exit at the hold when the frame is ready early', () => {
    useBlindCanvas();
    const splash = mount(false);
    advance(1000);
    splash.rerender(true);
    // The first animation frame comes one frame in; times count from it.
    advance(FRAME + 2640 - 1000 - 20);
    expect(splash.phase()).toBe('in');
    advance(40);
    expect(splash.phase()).toBe('out');
    expect(document.documentElement.dataset.boot).toBe('out');
    advance(1000);
    expect(splash.phase()).toBeNull();
    expect(document.documentElement.hasAttribute('data-boot')).toBe(false);
  });

  it('starts the exit at the cap when the frame never gets ready', () => {
    useBlindCanvas();
    const splash = mount(false);
    advance(FRAME + 7980);
    expect(splash.phase()).toBe('in');
    advance(40);
    expect(splash.phase()).toBe('out');
  });

  it('is gone by the safety timer in a hidden window that gets no animation frames', () => {
    vi.spyOn(window, 'requestAnimationFrame').mockImplementation(() => 1);
    const splash = mount(true);
    advance(9490);
    expect(splash.phase()).toBe('in');
    advance(10);
    expect(splash.phase()).toBeNull();
    expect(document.documentElement.hasAttribute('data-boot')).toBe(false);
  });

  it('gives the pixels of its canvas back once gone, and when taken away while it runs', () => {
    useBlindCanvas();
    const splash = mount(true);
    const canvas = splash.canvas();
    advance(FRAME);
    expect(canvas?.width).toBe(320);
    advance(FRAME + 2640 + 1000);
    expect(splash.phase()).toBeNull();
    expect([canvas?.width, canvas?.height]).toEqual([0, 0]);

    sessionStorage.clear();
    const again = mount(false);
    const running = again.canvas();
    advance(FRAME + 500);
    expect(running?.width).toBe(320);
    act(() => again.root.unmount());
    expect([running?.width, running?.height]).toEqual([0, 0]);
  });

  it('marks the root with data-boot "in" while it shows', () => {
    mount(false);
    expect(document.documentElement.dataset.boot).toBe('in');
  });

  it('is gone at once when its canvas has no 2D context', () => {
    vi.spyOn(HTMLCanvasElement.prototype, 'getContext').mockReturnValue(null);
    const splash = mount(true);
    expect(splash.phase()).toBeNull();
    expect(document.documentElement.hasAttribute('data-boot')).toBe(false);
  });

  it('draws the same frame at 1500 ms for the same window size', () => {
    const hashes: string[] = [];
    for (let run = 0; run < 2; run += 1) {
      sessionStorage.clear();
      const splash = mount(false);
      advance(FRAME + 1500);
      const canvas = splash.canvas();
      if (!canvas) throw new Error('no canvas');
      const context = contextOf(canvas);
      if (!context) throw new Error('no context');
      const pixels = context.getImageData(0, 0, canvas.width, canvas.height).data;
      let hash = 0;
      for (let at = 0; at < pixels.length; at += 1) hash = (Math.imul(hash, 31) + (pixels[at] ?? 0)) | 0;
      hashes.push(`${canvas.width}x${canvas.height}:${hash}`);
      act(() => splash.root.unmount());
    }
    expect(hashes[0]).toBe('320x240:' + hashes[0]?.split(':')[1]);
    expect(hashes[1]).toBe(hashes[0]);
  });

  it('shows the wordmark crisp from the resolve on, its eyes following the timeline', () => {
    useBlindCanvas();
    const splash = mount(false);
    const mark = () => splash.container.querySelector('.sp-mark');
    expect(mark()?.getAttribute('data-stage')).toBe('rain');
    expect(mark()?.getAttribute('data-eyes')).toBe('shut');
    advance(FRAME + 1200);
    expect(mark()?.getAttribute('data-stage')).toBe('crisp');
    advance(500);
    expect(mark()?.getAttribute('data-eyes')).toBe('left');
  });
});

describe('the still splash', () => {
  it('leaves at 900 ms and is gone at 1140 ms when the frame is ready at once', () => {
    document.documentElement.setAttribute('data-motion', 'reduced');
    const splash = mount(true);
    expect(splash.container.querySelector('.sp-splash')?.hasAttribute('data-still')).toBe(true);
    expect(splash.canvas()).toBeNull();
    advance(899);
    expect(splash.phase()).toBe('in');
    advance(1);
    expect(splash.phase()).toBe('out');
    advance(239);
    expect(splash.phase()).toBe('out');
    advance(1);
    expect(splash.phase()).toBeNull();
  });

  it('waits for the cap while not ready and leaves at once when ready comes late', () => {
    document.documentElement.setAttribute('data-motion', 'reduced');
    const splash = mount(false);
    advance(5000);
    expect(splash.phase()).toBe('in');
    splash.rerender(true);
    expect(splash.phase()).toBe('in');
    advance(0);
    expect(splash.phase()).toBe('out');
  });
});

describe('once per session', () => {
  it('notes itself in session storage, so a reload shows no splash', () => {
    const first = mount(false);
    expect(sessionStorage.getItem(SPLASH_SHOWN_KEY)).toBe('1');
    act(() => first.root.unmount());
    const again = mount(false);
    expect(again.container.querySelector('.sp-splash')).toBeNull();
    expect(document.documentElement.hasAttribute('data-boot')).toBe(false);
  });
});
