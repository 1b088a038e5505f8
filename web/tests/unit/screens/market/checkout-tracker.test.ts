// A checkout followed to its end with a fake event bus and fake timers: the window's event taken
// by id (an early one held until the start answers it), the balance polled after a payment while
// it stays the same, and nothing after the section is gone.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { CheckoutTracker, type CheckoutSteps } from '../../../../src/screens/market/checkout-tracker';
import { SiteFailure } from '../../../../src/ipc/site-call';
import type { Credits, FlowEvent } from '../../../../src/ipc/types';

const credits = (total: number, plan: string | null = null): Credits => ({
  plan,
  monthly: null,
  wallet: total,
  freeLeft: 0,
  total,
  subscription: null,
});

function harness(startAnswer: () => Promise<string> = async () => 'flow-1') {
  let listener: ((event: FlowEvent) => void) | null = null;
  let balance: Credits | null = credits(40);
  const unlisten = vi.fn();
  const steps: CheckoutSteps = {
    start: vi.fn(startAnswer),
    onFlow: vi.fn(async (next) => {
      listener = next;
      return unlisten;
    }),
    close: vi.fn(async () => undefined),
    refresh: vi.fn(async () => undefined),
    balance: () => balance,
    wait: (ms) => new Promise((resolve) => setTimeout(resolve, ms)),
  };
  const tracker = new CheckoutTracker(steps);
  return {
    tracker,
    steps,
    unlisten,
    emit: (id: string, status: FlowEvent['status'], flow = 'checkout') => listener?.({ id, flow, status }),
    setBalance: (next: Credits | null) => (balance = next),
  };
}

describe('CheckoutTracker', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it('opens, ends on its own event and refreshes 7 times in all while the balance holds', async () => {
    const { tracker, steps, emit } = harness();
    await tracker.listen();
    await tracker.start({ pack: 'k100' });
    expect(tracker.snapshot()).toEqual({ kind: 'open', item: { pack: 'k100' }, id: 'flow-1' });
    emit('other', 'completed');
    emit('flow-1', 'completed', 'signIn');
    expect(tracker.snapshot().kind).toBe('open');
    emit('flow-1', 'completed');
    await vi.runAllTimersAsync();
    expect(steps.refresh).toHaveBeenCalledTimes(7);
    expect(tracker.snapshot()).toMatchObject({ kind: 'ended', outcome: 'completed', checking: false, changed: false, total: 40 });
  });

  it('stops polling as soon as the balance changes', async () => {
    const { tracker, steps, emit, setBalance } = harness();
    await tracker.listen();
    await tracker.start({ plan: 'pro' });
    emit('flow-1', 'completed');
    await vi.advanceTimersByTimeAsync(3000);
    expect(steps.refresh).toHaveBeenCalledTimes(2);
    setBalance(credits(40, 'pro'));
    await vi.advanceTimersByTimeAsync(3000);
    expect(steps.refresh).toHaveBeenCalledTimes(3);
    await vi.runAllTimersAsync();
    expect(steps.refresh).toHaveBeenCalledTimes(3);
    expect(tracker.snapshot()).toMatchObject({ kind: 'ended', checking: false, changed: true, total: 40 });
  });

  it.each<FlowEvent['status']>(['cancelled', 'closed', 'failed', 'blocked'])('refreshes once after "%s"', async (status) => {
    const { tracker, steps, emit } = harness();
    await tracker.listen();
    await tracker.start({ pack: 'k300' });
    emit('flow-1', status);
    await vi.runAllTimersAsync();
    expect(steps.refresh).toHaveBeenCalledTimes(1);
    expect(tracker.snapshot()).toMatchObject({ kind: 'ended', outcome: status === 'cancelled' ? 'closed' : status });
  });

  it('takes an event that came before the start answered', async () => {
    let answer: (id: string) => void = () => undefined;
    const { tracker, steps, emit } = harness(() => new Promise((resolve) => (answer = resolve)));
    await tracker.listen();
    const started = tracker.start({ pack: 'k100' });
    emit('flow-9', 'cancelled');
    expect(tracker.snapshot().kind).toBe('starting');
    answer('flow-9');
    await started;
    await vi.runAllTimersAsync();
    expect(tracker.snapshot()).toMatchObject({ kind: 'ended', outcome: 'closed' });
    expect(steps.refresh).toHaveBeenCalledTimes(1);
  });

  it('ignores a second start while one is under way, and keeps a start failure', async () => {
    const { tracker, steps } = harness(async () => Promise.reject(new SiteFailure({ kind: 'unauthenticated' })));
    await tracker.start({ plan: 'max' });
    expect(tracker.snapshot()).toEqual({ kind: 'error', item: { plan: 'max' }, error: { kind: 'unauthenticated' } });
    const busy = harness(() => new Promise(() => undefined));
    void busy.tracker.start({ plan: 'max' });
    await busy.tracker.start({ pack: 'k100' });
    expect(busy.steps.start).toHaveBeenCalledTimes(1);
    expect(steps.start).toHaveBeenCalledTimes(1);
  });

  it('polls no more once stopped', async () => {
    const { tracker, steps, emit, unlisten } = harness();
    await tracker.listen();
    await tracker.start({ pack: 'k100' });
    emit('flow-1', 'completed');
    await vi.advanceTimersByTimeAsync(3000);
    expect(steps.refresh).toHaveBeenCalledTimes(2);
    tracker.stop();
    expect(unlisten).toHaveBeenCalled();
    await vi.runAllTimersAsync();
    expect(steps.refresh).toHaveBeenCalledTimes(2);
  });

  it('closes the window ignoring a failure, and dismisses to idle', async () => {
    const { tracker, steps } = harness();
    steps.close = vi.fn(async () => Promise.reject(new Error('gone')));
    await tracker.start({ pack: 'k100' });
    tracker.closeWindow();
    await vi.runAllTimersAsync();
    expect(steps.close).toHaveBeenCalledTimes(1);
    tracker.dismiss();
    expect(tracker.snapshot()).toEqual({ kind: 'idle' });
  });
});
