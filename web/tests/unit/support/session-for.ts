// A session store over fake sources holding one user, with `become` to sign in as another
// (or out) as the program's session event would.
import { act } from 'react';
import { createSessionStore, type SessionSources } from '../../../src/ipc/session-store';
import type { Me, SessionView, SiteUser } from '../../../src/ipc/types';

export function sessionFor(user: SiteUser | null) {
  let emit: (view: SessionView) => void = () => undefined;
  const view = (who: SiteUser | null): SessionView => ({ signedIn: who !== null, user: who, protected: true });
  const sources = {
    session: () => Promise.resolve(view(user)),
    me: () => Promise.resolve({ user } as Me),
    listen: (listener: (next: SessionView) => void) => {
      emit = listener;
      return Promise.resolve(() => undefined);
    },
  } as unknown as SessionSources;
  const store = createSessionStore(sources);
  return { store, become: (who: SiteUser | null) => act(() => emit(view(who))) };
}
