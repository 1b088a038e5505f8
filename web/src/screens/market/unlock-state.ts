// Where a bundle's unlock stands for this user, from the detail's `owned` and `cost`, the account
// gate and the balance; the first case that applies wins.
import type { SessionGate } from '../../ipc/session-store';

export type UnlockState =
  | { kind: 'owned' }
  | { kind: 'checking' }
  | { kind: 'signin' }
  | { kind: 'verify' }
  | { kind: 'unknown'; cost: number }
  | { kind: 'ready'; cost: number; balance: number; after: number }
  | { kind: 'short'; cost: number; balance: number; missing: number };

export interface UnlockFacts {
  owned: boolean;
  cost: number;
}

/** `balance` is the balance's total, null when there is none. */
export function unlockState(detail: UnlockFacts, gate: SessionGate, balance: number | null): UnlockState {
  if (detail.owned || detail.cost <= 0) return { kind: 'owned' };
  if (gate !== null) return { kind: gate } as UnlockState;
  const cost = detail.cost;
  if (balance === null) return { kind: 'unknown', cost };
  const held = Math.max(0, balance);
  if (held >= cost) return { kind: 'ready', cost, balance: held, after: held - cost };
  return { kind: 'short', cost, balance: held, missing: cost - held };
}
