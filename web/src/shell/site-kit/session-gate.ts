// The session as the site screens read it: the snapshot and the gate that stands before an
// action, following the page's account store.
import { useSyncExternalStore } from 'react';
import { sessionStore, type SessionGate, type SessionSnapshot, type SessionStore } from '../../ipc/session-store';

export function useSessionSnapshot(store: SessionStore = sessionStore): SessionSnapshot {
  return useSyncExternalStore(store.subscribe, store.snapshot, store.snapshot);
}

export function useSessionGate(store: SessionStore = sessionStore): SessionGate {
  return useSyncExternalStore(store.subscribe, store.gate, store.gate);
}

/** The signed-in user's id, else the lower-cased e-mail; null unless someone is signed in. */
export function accountKeyOf(snapshot: SessionSnapshot): string | null {
  if (snapshot.status !== 'signed-in' || snapshot.user === null) return null;
  const { id, email } = snapshot.user;
  if (typeof id === 'string' && id !== '') return id;
  return email ? email.toLowerCase() : null;
}

export function useAccountKey(store: SessionStore = sessionStore): string | null {
  const read = () => accountKeyOf(store.snapshot());
  return useSyncExternalStore(store.subscribe, read, read);
}
