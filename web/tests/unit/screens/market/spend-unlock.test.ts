// Spending on a bundle: the answer's cost after the balance is read again, "sahip" reloading,
// paymentRequired refreshing without waiting, and any other failure kept.
import { describe, expect, it, vi } from 'vitest';
import { spendUnlock } from '../../../../src/screens/market/spend-unlock';
import { SiteFailure } from '../../../../src/ipc/site-call';

describe('spendUnlock', () => {
  it('waits for the refreshed balance and answers the unlock cost', async () => {
    const order: string[] = [];
    const steps = {
      unlock: vi.fn(async () => {
        order.push('unlock');
        return { status: 'acildi', cost: 30, free: false };
      }),
      refresh: vi.fn(async () => {
        await Promise.resolve();
        order.push('refresh');
      }),
    };
    expect(await spendUnlock(steps, 'seo-pack', 50)).toEqual({ phase: 'done', cost: 30, reload: true });
    expect(steps.unlock).toHaveBeenCalledWith('seo-pack');
    expect(order).toEqual(['unlock', 'refresh']);
  });

  it.each<[unknown, number | null, number]>([
    [{}, 50, 50],
    [null, null, 0],
  ])('falls back to the detail cost, else 0, for an answer %j', async (answer, detail, cost) => {
    const steps = { unlock: async () => answer, refresh: async () => undefined };
    expect(await spendUnlock(steps, 'b', detail)).toEqual({ phase: 'done', cost, reload: true });
  });

  it('goes back and reloads when the bundle is the user’s already', async () => {
    const refresh = vi.fn(async () => undefined);
    const unlock = async () => Promise.reject(new SiteFailure({ kind: 'conflict', code: 'sahip' }));
    expect(await spendUnlock({ unlock, refresh }, 'b', 20)).toEqual({ phase: 'idle', reload: true });
    expect(refresh).not.toHaveBeenCalled();
  });

  it('refreshes without waiting after paymentRequired', async () => {
    let finish: () => void = () => undefined;
    const refresh = vi.fn(() => new Promise<void>((resolve) => (finish = resolve)));
    const unlock = async () => Promise.reject(new SiteFailure({ kind: 'paymentRequired', code: 'kredi' }));
    const outcome = await spendUnlock({ unlock, refresh }, 'b', 20);
    expect(outcome).toEqual({ phase: 'error', error: { kind: 'paymentRequired', code: 'kredi' }, reload: false });
    expect(refresh).toHaveBeenCalledTimes(1);
    finish();
  });

  it('keeps an offline failure without refreshing', async () => {
    const refresh = vi.fn(async () => undefined);
    const unlock = async () => Promise.reject(new SiteFailure({ kind: 'offline' }));
    expect(await spendUnlock({ unlock, refresh }, 'b', 20)).toMatchObject({ phase: 'error', error: { kind: 'offline' } });
    expect(refresh).not.toHaveBeenCalled();
  });
});
