// The session stand-in: the start-up read, then the program's events; a failed read signs out.
import { describe, expect, it, vi } from 'vitest';
import { createSessionStandIn, type SessionSources } from '../../../src/ipc/session-store';
import type { SessionView } from '../../../src/ipc/types';

const ada = { id: 'u1', name: 'Ada', email: 'ada@example.test', joined: '', emailVerified: true, locale: 'en' };
const signedIn: SessionView = { signedIn: true, user: ada, protected: true };
const signedOut: SessionView = { signedIn: false, user: null, protected: false };

function sources(read: () => Promise<SessionView>) {
  let emit: (view: SessionView) => void = () => undefined;
  const fake: SessionSources = {
    read,
    listen: (listener) => {
      emit = listener;
      return Promise.resolve(() => undefined);
    },
    logout: vi.fn(() => Promise.resolve({ serverConfirmed: true })),
  };
  return { fake, emit: (view: SessionView) => emit(view) };
}

describe('session stand-in', () => {
  it.each<[string, () => Promise<SessionView>, string, boolean]>([
    ['a signed-in answer', () => Promise.resolve(signedIn), 'signed-in', true],
    ['a signed-out answer', () => Promise.resolve(signedOut), 'signed-out', false],
    ['a failed read', () => Promise.reject({ kind: 'offline' }), 'signed-out', false],
  ])('starts signing in and settles on %s', async (_name, read, status, hasUser) => {
    const store = createSessionStandIn(sources(read).fake);
    expect(store.snapshot().status).toBe('signing-in');
    const changed = new Promise<void>((resolve) => store.subscribe(resolve));
    await changed;
    expect(store.snapshot().status).toBe(status);
    expect(store.snapshot().user !== null).toBe(hasUser);
  });

  it('follows events and lets a late start-up answer not override one', async () => {
    let answer!: (view: SessionView) => void;
    const { fake, emit } = sources(() => new Promise((resolve) => (answer = resolve)));
    const store = createSessionStandIn(fake);
    await Promise.resolve();
    emit(signedIn);
    answer(signedOut);
    await new Promise((resolve) => setTimeout(resolve, 0));
    expect(store.snapshot()).toMatchObject({ status: 'signed-in', user: ada });
    emit(signedOut);
    expect(store.snapshot().status).toBe('signed-out');
  });

  it('signs out on logout, also when the call fails', async () => {
    const { fake } = sources(() => Promise.resolve(signedIn));
    fake.logout = () => Promise.reject(new Error('offline'));
    const store = createSessionStandIn(fake);
    await new Promise((resolve) => setTimeout(resolve, 0));
    await expect(store.logout()).rejects.toThrow('offline');
    expect(store.snapshot()).toMatchObject({ status: 'signed-out', user: null });
  });
});
