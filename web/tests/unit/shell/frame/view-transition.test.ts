// @vitest-environment jsdom
// View transitions run the change exactly once: at once without support or with reduced motion,
// inside the transition otherwise, and by themselves when the transition stalls.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { runViewTransition } from '../../../../src/shell/frame/view-transition';

type Start = (options: { update: () => void; types: string[] }) => { finished: Promise<unknown>; skipTransition: () => void };

function installStart(start: Start | undefined): void {
  Object.defineProperty(document, 'startViewTransition', { value: start, configurable: true, writable: true });
}

beforeEach(() => {
  vi.useFakeTimers();
  vi.spyOn(document, 'hasFocus').mockReturnValue(true);
});
afterEach(() => {
  installStart(undefined);
  vi.useRealTimers();
});

describe('runViewTransition', () => {
  it.each([
    ['without support', undefined, false],
    ['with reduced motion', vi.fn() as unknown as Start, true],
  ])('runs the update and its settle function at once %s', (_name, start, reduced) => {
    installStart(start);
    const order: string[] = [];
    runViewTransition(() => {
      order.push('update');
      return () => order.push('settle');
    }, ['page'], reduced);
    expect(order).toEqual(['update', 'settle']);
  });

  it('hands the types to the document and runs the update once, even when finished follows', async () => {
    const update = vi.fn();
    let finish!: () => void;
    installStart(({ update: run, types }) => {
      expect(types).toEqual(['tab-forward']);
      run();
      return { finished: new Promise((resolve) => (finish = () => resolve(undefined))), skipTransition: vi.fn() };
    });
    runViewTransition(update, ['tab-forward'], false);
    finish();
    await vi.runAllTimersAsync();
    expect(update).toHaveBeenCalledOnce();
  });

  it('skips a transition whose update has not run after 250 ms and then runs it', () => {
    const skip = vi.fn();
    installStart(() => ({ finished: new Promise(() => undefined), skipTransition: skip }));
    const update = vi.fn();
    runViewTransition(update, ['page'], false);
    vi.advanceTimersByTime(249);
    expect(update).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(skip).toHaveBeenCalled();
    expect(update).toHaveBeenCalledOnce();
  });

  it('runs the update at once when the transition cannot start', () => {
    installStart(() => {
      throw new Error('invalid state');
    });
    const update = vi.fn();
    runViewTransition(update, ['page'], false);
    expect(update).toHaveBeenCalledOnce();
  });
});
