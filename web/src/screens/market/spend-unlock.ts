// Spending credits on a bundle: the unlock, the balance read again, and what the sheet shows
// next. A conflict "sahip" means the bundle is the user's already: the sheet goes back and
// reloads the detail. A paymentRequired refusal refreshes the balance without waiting for it.
import { toSiteError } from '../../ipc/site-call';
import type { SiteErrorRecord } from '../../ipc/site-errors';

export interface SpendSteps {
  unlock: (id: string) => Promise<unknown>;
  refresh: () => Promise<void>;
}

export type SpendOutcome =
  | { phase: 'done'; cost: number; reload: true }
  | { phase: 'idle'; reload: true }
  | { phase: 'error'; error: SiteErrorRecord; reload: false };

function answeredCost(answer: unknown): number | null {
  const cost = typeof answer === 'object' && answer !== null ? (answer as { cost?: unknown }).cost : undefined;
  return typeof cost === 'number' && Number.isFinite(cost) ? cost : null;
}

/** `detailCost` is the shown detail's cost, none before it is read. */
export async function spendUnlock(steps: SpendSteps, id: string, detailCost: number | null): Promise<SpendOutcome> {
  let answer: unknown;
  try {
    answer = await steps.unlock(id);
  } catch (failure) {
    const error = toSiteError(failure);
    if (error.kind === 'conflict' && error.code === 'sahip') return { phase: 'idle', reload: true };
    if (error.kind === 'paymentRequired') void steps.refresh().catch(() => undefined);
    return { phase: 'error', error, reload: false };
  }
  await steps.refresh().catch(() => undefined);
  return { phase: 'done', cost: answeredCost(answer) ?? detailCost ?? 0, reload: true };
}
