// @vitest-environment jsdom
// Putting a scroll position back while the content is still settling.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { restoreScroll, STEADY_FRAMES } from '../../../../src/shell/frame/scroll-restore';

/** A scroller of 500 px whose content height the test sets; scrollTo clamps like a browser's. */
function fakeScroller(contentHeight: number) {
  const element = document.createElement('div');
  let height = contentHeight;
  let top = 0;
  Object.defineProperty(element, 'clientHeight', { get: () => 500 });
  Object.defineProperty(element, 'scrollHeight', { get: () => height });
  Object.defineProperty(element, 'scrollTop', { get: () => top, set: (value: number) => (top = Math.max(0, Math.min(value, height - 500))) });
  element.scrollTo = ((options: ScrollToOptions) => (element.scrollTop = options.top ?? 0)) as typeof element.scrollTo;
  return { element, grow: (next: number) => (height = next) };
}

const frames = (count: number) => {
  for (let frame = 0; frame < count; frame += 1) vi.advanceTimersToNextFrame();
};

beforeEach(() => vi.useFakeTimers({ toFake: ['requestAnimationFrame', 'cancelAnimationFrame'] }));
afterEach(() => vi.useRealTimers());

describe('restoring a scroll position', () => {
  it('waits for content that is still growing', () => {
    const { element, grow } = fakeScroller(1024);
    restoreScroll(element, 900);
    expect(element.scrollTop).toBe(524);
    frames(2);
    grow(2000);
    frames(1);
    expect(element.scrollTop).toBe(900);
  });

  it('puts the position back when the page moved along with content above it', () => {
    const { element, grow } = fakeScroller(2000);
    restoreScroll(element, 900);
    frames(3);
    grow(2400);
    element.scrollTop = 1300;
    frames(1);
    expect(element.scrollTop).toBe(900);
  });

  it('stops once the content has kept its height, after its deadline, on user input and when stopped', () => {
    const steady = fakeScroller(2000);
    restoreScroll(steady.element, 900);
    frames(STEADY_FRAMES + 1);
    steady.element.scrollTop = 0;
    frames(2);
    expect(steady.element.scrollTop).toBe(0);

    const short = fakeScroller(1024);
    restoreScroll(short.element, 900, 3);
    frames(5);
    short.grow(2000);
    frames(1);
    expect(short.element.scrollTop).toBe(524);

    const touched = fakeScroller(1024);
    restoreScroll(touched.element, 900);
    touched.element.dispatchEvent(new Event('wheel'));
    touched.grow(2000);
    frames(1);
    expect(touched.element.scrollTop).toBe(524);

    const stopped = fakeScroller(1024);
    const stop = restoreScroll(stopped.element, 900);
    stop();
    stopped.grow(2000);
    frames(1);
    expect(stopped.element.scrollTop).toBe(524);
  });
});
