// @vitest-environment jsdom
// The open state shared by popovers and menus: the caller's when given, else the widget's own.
import { act } from 'react';
import { describe, expect, it, vi } from 'vitest';
import { useControllableState } from '../../../src/ui';
import { renderHook } from '../support/render';

describe('useControllableState', () => {
  it('keeps its own state without a given value and reports every change', () => {
    const onChange = vi.fn();
    const hook = renderHook(() => useControllableState(undefined, onChange), null);
    expect(hook.value[0]).toBe(false);
    act(() => hook.value[1](true));
    expect(hook.value[0]).toBe(true);
    expect(onChange).toHaveBeenCalledWith(true);
    hook.unmount();
  });

  it('follows the given value and only reports a change', () => {
    const onChange = vi.fn();
    const hook = renderHook((open: boolean) => useControllableState(open, onChange), false as boolean);
    act(() => hook.value[1](true));
    expect(hook.value[0]).toBe(false);
    expect(onChange).toHaveBeenCalledWith(true);
    hook.rerender(true);
    expect(hook.value[0]).toBe(true);
    hook.unmount();
  });
});
