// The sign-in wait: early events kept, other flows ignored, refused pages reported, the cancel
// mark, and the subscription ended in every case.
import { afterEach, describe, expect, it, vi } from 'vitest';
import { CANCEL_CHECK_MS, waitForFlowOutcome, type FlowWaitSources } from '../../../src/ipc/flow-wait';
import type { FlowEvent } from '../../../src/ipc/types';

afterEach(() => vi.useRealTimers());

function fakeFlow(open: (emit: (event: FlowEvent) => void) => Promise<string>) {
  let listener: ((event: FlowEvent) => void) | null = null;
  const unsubscribe = vi.fn(() => {
    listener = null;
  });
  const emit = (event: FlowEvent) => listener?.(event);
  const sources: FlowWaitSources = {
    subscribe: (given) => {
      listener = given;
      return Promise.resolve(unsubscribe);
    },
    open: () => open(emit),
  };
  return { sources, emit, unsubscribe };
}

const event = (id: string, status: FlowEvent['status'], extra: Partial<FlowEvent> = {}): FlowEvent => ({ id, flow: 'signIn', status, ...extra });

describe('waitForFlowOutcome', () => {
  it('handles events that came before the id in their order and ignores other flows', async () => {
    const blocked = vi.fn();
    const { sources, unsubscribe } = fakeFlow(async (emit) => {
      emit(event('old', 'cancelled'));
      emit(event('f1', 'blocked', { host: 'evil.test' }));
      emit(event('f1', 'completed'));
      emit(event('f1', 'failed', { code: 'giris' }));
      return 'f1';
    });
    await expect(waitForFlowOutcome({ cancelled: false }, blocked, sources)).resolves.toEqual(event('f1', 'completed'));
    expect(blocked).toHaveBeenCalledWith('evil.test');
    expect(unsubscribe).toHaveBeenCalledTimes(1);
  });

  it('reports a refused page without a host as the empty text and goes on waiting', async () => {
    const blocked = vi.fn();
    const flow = fakeFlow(() => Promise.resolve('f2'));
    const waiting = waitForFlowOutcome({ cancelled: false }, blocked, flow.sources);
    await vi.waitFor(() => expect(blocked).not.toHaveBeenCalled());
    await Promise.resolve();
    flow.emit(event('f2', 'blocked', { code: 'popup' }));
    flow.emit(event('f2', 'failed', { code: 'hesap-var' }));
    await expect(waiting).resolves.toMatchObject({ status: 'failed', code: 'hesap-var' });
    expect(blocked).toHaveBeenCalledWith('');
  });

  it('ends as cancelled at the next check once the mark is set', async () => {
    vi.useFakeTimers();
    const mark = { cancelled: false };
    const flow = fakeFlow(() => Promise.resolve('f3'));
    const waiting = waitForFlowOutcome(mark, vi.fn(), flow.sources);
    await vi.advanceTimersByTimeAsync(CANCEL_CHECK_MS * 3);
    mark.cancelled = true;
    await vi.advanceTimersByTimeAsync(CANCEL_CHECK_MS);
    await expect(waiting).resolves.toEqual({ id: 'f3', flow: 'signIn', status: 'cancelled' });
    expect(flow.unsubscribe).toHaveBeenCalled();
  });

  it('rejects with the failure of opening and ends the subscription', async () => {
    const flow = fakeFlow(() => Promise.reject({ kind: 'offline' }));
    await expect(waitForFlowOutcome({ cancelled: false }, vi.fn(), flow.sources)).rejects.toEqual({ kind: 'offline' });
    expect(flow.unsubscribe).toHaveBeenCalledTimes(1);
  });
});
