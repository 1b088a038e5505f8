// @vitest-environment jsdom
// A jump holds its section at the reading line while what stands above it grows; growth below it,
// a scroll by someone else and the user's own actions leave the view alone. A smooth jump that
// outlasts its quiet time on a slow machine is read only once it has arrived.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createScrollSpy, JUMP_LONGEST_MS, type ScrollSpy } from '../../../../src/shell/topbar/scroll-spy';

const CONTENT_TOP = 148;
const VIEW_HEIGHT = 500;

/** A scroller with two sections whose heights the test sets; layout is worked out by hand. */
class FakePage {
  readonly scroller = document.createElement('div');
  readonly above = document.createElement('section');
  readonly target = document.createElement('section');
  readonly below = document.createElement('div');
  heights = { above: 800, target: 300, below: 200 };
  scrollCalls: number[] = [];
  /** Whether a smooth scroll only notes its target, for the test to move the place by hand. */
  slowSmooth = false;
  private scrolled = 0;

  constructor() {
    this.above.id = 'above';
    this.target.id = 'target';
    this.scroller.append(this.above, this.target, this.below);
    document.body.append(this.scroller);
    Object.defineProperty(this.scroller, 'scrollTop', {
      get: () => this.scrolled,
      set: (value: number) => this.scrollWithin(value),
    });
    Object.defineProperty(this.scroller, 'scrollHeight', { get: () => this.contentHeight() });
    Object.defineProperty(this.scroller, 'clientHeight', { get: () => VIEW_HEIGHT });
    this.scroller.getBoundingClientRect = () => new DOMRect(0, 0, 800, VIEW_HEIGHT);
    this.scroller.scrollTo = ((options: ScrollToOptions) => {
      this.scrollCalls.push(options.top ?? 0);
      if (this.slowSmooth && options.behavior === 'smooth') return;
      this.scrollWithin(options.top ?? 0);
    }) as typeof this.scroller.scrollTo;
    this.above.getBoundingClientRect = () => new DOMRect(0, -this.scrolled, 800, this.heights.above);
    this.target.getBoundingClientRect = () => new DOMRect(0, this.heights.above - this.scrolled, 800, this.heights.target);
  }

  contentHeight(): number {
    return this.heights.above + this.heights.target + this.heights.below;
  }

  /** Scrolls as the engine does: clamped, with a scroll event when the place changed. */
  scrollWithin(value: number): void {
    const next = Math.max(0, Math.min(value, this.contentHeight() - VIEW_HEIGHT));
    if (next === this.scrolled) return;
    this.scrolled = next;
    this.scroller.dispatchEvent(new Event('scroll'));
  }

  get scrolledTo(): number {
    return this.scrolled;
  }
}

let growthCallbacks: Array<() => void> = [];
let now = 1000;
let page: FakePage;
let spy: ScrollSpy;

/** Content changed size: the engine tells the observers, without moving the scroll place. */
function grow(change: Partial<FakePage['heights']>): void {
  Object.assign(page.heights, change);
  for (const callback of growthCallbacks) callback();
}

beforeEach(() => {
  growthCallbacks = [];
  vi.stubGlobal(
    'ResizeObserver',
    class {
      constructor(callback: () => void) {
        growthCallbacks.push(callback);
      }
      observe() {}
      disconnect() {}
    },
  );
  vi.spyOn(performance, 'now').mockImplementation(() => now);
  document.documentElement.style.setProperty('--sys-content-top', `${CONTENT_TOP}px`);
  page = new FakePage();
  spy = createScrollSpy({
    scroller: page.scroller,
    anchors: [
      ['first', 'above'],
      ['second', 'target'],
    ],
    onSection: () => {},
    reducedMotion: true,
  });
});

afterEach(() => {
  spy.dispose();
  page.scroller.remove();
  vi.useRealTimers();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

/** Where the target stands at the line: its top in the content less the content top. */
const lineFor = (above: number) => above - CONTENT_TOP;

describe('a jump held at the reading line', () => {
  it('follows its section down when the content above it grows', () => {
    spy.scrollTo('second');
    expect(page.scrolledTo).toBe(lineFor(800));
    now += 100;
    grow({ above: 1100 });
    expect(page.scrolledTo).toBe(lineFor(1100));
  });

  it('leaves the view alone when only the content below the section grows', () => {
    page.heights.below = 0;
    spy.scrollTo('second');
    // The section cannot reach the line: the page is at its bottom.
    const bottom = page.contentHeight() - VIEW_HEIGHT;
    expect(page.scrolledTo).toBe(bottom);
    now += 100;
    page.scrollCalls = [];
    grow({ below: 400 });
    expect(page.scrollCalls).toEqual([]);
    expect(page.scrolledTo).toBe(bottom);
  });

  it.each([
    ['a scroll by someone else', () => page.scrollWithin(100)],
    ['the wheel', () => page.scroller.dispatchEvent(new Event('wheel'))],
    ['a key', () => page.scroller.dispatchEvent(new Event('keydown'))],
    ['a pointer press', () => page.scroller.dispatchEvent(new Event('pointerdown'))],
  ])('ends at %s', (_what, act) => {
    spy.scrollTo('second');
    now += 100;
    act();
    const place = page.scrolledTo;
    grow({ above: 1200 });
    expect(page.scrolledTo).toBe(place);
  });

  it('is not ended by its own re-scroll, so a second growth above is followed too', () => {
    spy.scrollTo('second');
    now += 100;
    grow({ above: 900 });
    grow({ above: 1000 });
    expect(page.scrolledTo).toBe(lineFor(1000));
  });
});

describe('a smooth jump on a slow machine', () => {
  let reports: string[] = [];

  /** Time goes on for the spy's clock and its timers alike; frames come every 16 ms. */
  const advance = (ms: number) => {
    for (let left = ms; left > 0; left -= 16) {
      now += Math.min(16, left);
      vi.advanceTimersByTime(Math.min(16, left));
    }
  };

  beforeEach(() => {
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
    vi.stubGlobal('requestAnimationFrame', (callback: FrameRequestCallback) => setTimeout(() => callback(now), 16));
    vi.stubGlobal('cancelAnimationFrame', (id: ReturnType<typeof setTimeout>) => clearTimeout(id));
    spy.dispose();
    page.slowSmooth = true;
    reports = [];
    spy = createScrollSpy({
      scroller: page.scroller,
      anchors: [
        ['first', 'above'],
        ['second', 'target'],
      ],
      onSection: (section) => reports.push(section),
      reducedMotion: false,
    });
    advance(200);
    expect(reports.at(-1)).toBe('first');
    reports = [];
    spy.scrollTo('second');
    expect(reports).toEqual(['second']);
  });

  it('keeps the chosen section while its own scrolling goes on past the quiet time', () => {
    // A third of the way when the quiet time ends, and on from there one scroll at a time.
    for (const place of [100, 220, 340, 460, 580]) {
      page.scrollWithin(place);
      advance(400);
    }
    expect(reports).toEqual(['second']);
    page.scrollWithin(lineFor(800));
    advance(400);
    expect(reports.every((section) => section === 'second')).toBe(true);
  });

  it.each([
    ['the engine says the scroll ended', () => page.scroller.dispatchEvent(new Event('scrollend'))],
    ['the wheel turns', () => page.scroller.dispatchEvent(new Event('wheel'))],
  ])('reads the place once %s short of the section', (_what, act) => {
    page.scrollWithin(100);
    advance(800);
    expect(reports).toEqual(['second']);
    act();
    page.scrollWithin(120);
    advance(300);
    expect(reports.at(-1)).toBe('first');
  });

  it('reads the place when the jump never arrives', () => {
    page.scrollWithin(100);
    advance(JUMP_LONGEST_MS - 100);
    expect(reports).toEqual(['second']);
    advance(400);
    expect(reports.at(-1)).toBe('first');
  });
});
