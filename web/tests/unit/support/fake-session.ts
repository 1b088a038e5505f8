// A stand-in of the account store for tests of what follows the session: a snapshot the test
// sets, and the listeners told of each change.
import type { SessionSnapshot, SessionStore } from '../../../src/ipc/session-store';
import type { SiteUser } from '../../../src/ipc/types';

export const sessionAs = (user: SiteUser | null, status: SessionSnapshot['status'] = user ? 'signed-in' : 'signed-out'): SessionSnapshot => ({
  status,
  user,
  me: null,
  error: null,
  protected: true,
});

export function fakeSessionStore(initial: SessionSnapshot) {
  let current = initial;
  const listeners = new Set<() => void>();
  const store = {
    snapshot: () => current,
    subscribe: (listener: () => void) => {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
  } as unknown as SessionStore;
  return {
    store,
    listeners,
    set(next: SessionSnapshot) {
      current = next;
      for (const listener of [...listeners]) listener();
    },
  };
}
