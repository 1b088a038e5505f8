// The frame's toast channel: one notice, replaced by the next, cleared 6500 ms after it was set.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { clearToast, currentNotice, showToast, subscribeNotices } from '../../../src/shell';

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  clearToast();
  vi.useRealTimers();
});

describe('toast channel', () => {
  it('shows a text as a success unless it is an error, and a whole notice with its detail', () => {
    showToast('Saved.');
    expect(currentNotice()?.notice).toEqual({ text: 'Saved.', error: false });
    showToast('Could not save.', true);
    expect(currentNotice()?.notice).toEqual({ text: 'Could not save.', error: true });
    showToast({ text: 'Updated to 0.6.0', error: false, detail: 'Faster search.' });
    expect(currentNotice()?.notice).toEqual({ text: 'Updated to 0.6.0', error: false, detail: 'Faster search.' });
  });

  it('clears a notice 6500 ms after it was set', () => {
    showToast('Saved.');
    vi.advanceTimersByTime(6499);
    expect(currentNotice()).not.toBeNull();
    vi.advanceTimersByTime(1);
    expect(currentNotice()).toBeNull();
  });

  it('restarts the time for a repeated text, as a new notice', () => {
    showToast('Could not save.', true);
    const first = currentNotice()?.serial ?? 0;
    vi.advanceTimersByTime(4000);
    showToast('Could not save.', true);
    expect(currentNotice()?.serial).toBeGreaterThan(first);
    vi.advanceTimersByTime(6499);
    expect(currentNotice()?.notice.text).toBe('Could not save.');
    vi.advanceTimersByTime(1);
    expect(currentNotice()).toBeNull();
  });

  it('replaces the notice at once and keeps no queue', () => {
    showToast('Could not save.', true);
    showToast('Saved.');
    expect(currentNotice()?.notice.text).toBe('Saved.');
    vi.advanceTimersByTime(6500);
    expect(currentNotice()).toBeNull();
  });

  it('tells its listeners about every change and none after they leave', () => {
    const listener = vi.fn();
    const leave = subscribeNotices(listener);
    showToast('Saved.');
    clearToast();
    expect(listener).toHaveBeenCalledTimes(2);
    clearToast();
    expect(listener).toHaveBeenCalledTimes(2);
    leave();
    showToast('Saved.');
    expect(listener).toHaveBeenCalledTimes(2);
  });
});
