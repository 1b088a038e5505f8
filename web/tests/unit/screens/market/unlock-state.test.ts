// The unlock state of a bundle: owned first, then the account gate, then the balance.
import { describe, expect, it } from 'vitest';
import { unlockState, type UnlockFacts, type UnlockState } from '../../../../src/screens/market/unlock-state';
import type { SessionGate } from '../../../../src/ipc/session-store';

describe('unlockState', () => {
  it.each<[string, UnlockFacts, SessionGate, number | null, UnlockState]>([
    ['owned by its flag', { owned: true, cost: 80 }, 'signin', 10, { kind: 'owned' }],
    ['owned at no cost', { owned: false, cost: 0 }, null, null, { kind: 'owned' }],
    ['owned at a negative cost', { owned: false, cost: -5 }, 'verify', 0, { kind: 'owned' }],
    ['checking the session', { owned: false, cost: 80 }, 'checking', 100, { kind: 'checking' }],
    ['signed out', { owned: false, cost: 80 }, 'signin', 100, { kind: 'signin' }],
    ['unverified', { owned: false, cost: 80 }, 'verify', 100, { kind: 'verify' }],
    ['without a balance', { owned: false, cost: 80 }, null, null, { kind: 'unknown', cost: 80 }],
    ['with enough', { owned: false, cost: 80 }, null, 80, { kind: 'ready', cost: 80, balance: 80, after: 0 }],
    ['short', { owned: false, cost: 80 }, null, 50, { kind: 'short', cost: 80, balance: 50, missing: 30 }],
    ['with a negative total', { owned: false, cost: 80 }, null, -20, { kind: 'short', cost: 80, balance: 0, missing: 80 }],
  ])('%s', (_case, facts, gate, balance, state) => {
    expect(unlockState(facts, gate, balance)).toEqual(state);
  });
});
