// The step before a site action: at once when the user may act; else the sign-in and, when
// needed, the verification, answering how they ended.
import { describe, expect, it, vi } from 'vitest';
import { ensureSignedIn } from '../../../../src/shell/site-kit/ensure-signed-in';
import type { SessionSnapshot, SessionStore } from '../../../../src/ipc/session-store';
import type { SiteUser } from '../../../../src/ipc/types';

const ada: SiteUser = { id: 'u1', name: 'Ada', email: 'ada@example.test', joined: null, emailVerified: true, locale: 'en' };

function storeOf(initial: SessionSnapshot) {
  let current = initial;
  const store = { snapshot: () => current, gate: () => null } as unknown as SessionStore;
  return { store, set: (next: Partial<SessionSnapshot>) => (current = { ...current, ...next }) };
}

const signedInAs = (user: SiteUser): SessionSnapshot => ({ status: 'signed-in', user, me: null, error: null, protected: true });
const signedOut: SessionSnapshot = { status: 'signed-out', user: null, me: null, error: null, protected: true };

describe('ensureSignedIn', () => {
  it('answers true at once for a signed-in user, verified when needed', async () => {
    const { store } = storeOf(signedInAs(ada));
    const asks = { requestSignIn: vi.fn(), requestVerification: vi.fn() };
    expect(await ensureSignedIn(asks, true, undefined, store)).toBe(true);
    expect(await ensureSignedIn(asks, false, undefined, store)).toBe(true);
    expect(asks.requestSignIn).not.toHaveBeenCalled();
    expect(asks.requestVerification).not.toHaveBeenCalled();
  });

  it('lets an unverified user act when no verified email is needed', async () => {
    const { store } = storeOf(signedInAs({ ...ada, emailVerified: false }));
    const asks = { requestSignIn: vi.fn(), requestVerification: vi.fn() };
    expect(await ensureSignedIn(asks, false, undefined, store)).toBe(true);
    expect(asks.requestVerification).not.toHaveBeenCalled();
  });

  it.each([
    ['verifies', true, true],
    ['closes the dialog', false, false],
  ])('asks an unverified user to verify, with the default reason, and answers false when the user %s without', async (_case, verifies, answer) => {
    const { store, set } = storeOf(signedInAs({ ...ada, emailVerified: false }));
    const asks = {
      requestSignIn: vi.fn(),
      requestVerification: vi.fn(async () => {
        if (verifies) set({ user: ada });
        return verifies;
      }),
    };
    expect(await ensureSignedIn(asks, true, undefined, store)).toBe(answer);
    expect(asks.requestVerification).toHaveBeenCalledWith('Verify your email to continue.');
    expect(asks.requestSignIn).not.toHaveBeenCalled();
  });

  it('signs in a signed-out user with the given reason, then verifies when needed', async () => {
    const { store, set } = storeOf(signedOut);
    const asks = {
      requestSignIn: vi.fn(async () => {
        set(signedInAs({ ...ada, emailVerified: false }));
        return true;
      }),
      requestVerification: vi.fn(async () => {
        set({ user: ada });
        return true;
      }),
    };
    expect(await ensureSignedIn(asks, true, 'Sign in to connect.', store)).toBe(true);
    expect(asks.requestSignIn).toHaveBeenCalledWith('Sign in to connect.');
    expect(asks.requestVerification).toHaveBeenCalledWith('Sign in to connect.');
  });

  it('answers false when the sign-in dialog is cancelled, and asks nothing more', async () => {
    const { store } = storeOf(signedOut);
    const asks = { requestSignIn: vi.fn(async () => false), requestVerification: vi.fn() };
    expect(await ensureSignedIn(asks, true, undefined, store)).toBe(false);
    expect(asks.requestSignIn).toHaveBeenCalledWith('Sign in to continue.');
    expect(asks.requestVerification).not.toHaveBeenCalled();
  });
});
