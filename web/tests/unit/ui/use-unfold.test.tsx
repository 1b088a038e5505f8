// @vitest-environment jsdom
// A list under the splash mounts a step at a time until it is whole; without the splash it
// mounts whole at once, and a list that grows later unfolds to its new length.
import { act } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { renderHook } from '../support/render';
import { useUnfold } from '../../../src/ui/use-unfold';

afterEach(() => {
  delete document.documentElement.dataset.boot;
});

const settle = () => act(() => new Promise((resolve) => setTimeout(resolve, 0)));

describe('useUnfold', () => {
  it('mounts the whole list at once without the splash', () => {
    const hook = renderHook((total: number) => useUnfold(total, 4), 24);
    expect(hook.value).toBeGreaterThanOrEqual(24);
    hook.unmount();
  });

  it('under the splash starts with one step and grows a step a turn until the list is whole', async () => {
    document.documentElement.dataset.boot = 'in';
    const seen: number[] = [];
    const hook = renderHook((total: number) => {
      const shown = useUnfold(total, 4);
      seen.push(shown);
      return shown;
    }, 10 as number);
    expect(seen[0]).toBe(4);
    await settle();
    await settle();
    expect(hook.value).toBeGreaterThanOrEqual(10);
    expect(new Set(seen)).toEqual(new Set([4, 8, 12]));
    hook.rerender(20);
    await settle();
    await settle();
    expect(hook.value).toBeGreaterThanOrEqual(20);
    hook.unmount();
  });
});
