// The notifications store for components: its state, the signed-in account's key and the
// unread counts that the top bar and the account menu mark.
import { useSyncExternalStore } from 'react';
import { sessionStore, type SessionSnapshot } from '../../ipc/session-store';
import type { UnreadCounts } from '../../shell/frame/slot-contract';
import { notificationStore, type NotificationState, type NotificationStore } from './notification-store';

export function useNotificationState(store: NotificationStore = notificationStore): NotificationState {
  return useSyncExternalStore(store.subscribe, store.state, store.state);
}

/** The user's id, else the lower-cased e-mail; null unless someone is signed in. */
export function accountKeyOf(snapshot: SessionSnapshot): string | null {
  if (snapshot.status !== 'signed-in' || snapshot.user === null) return null;
  const { id, email } = snapshot.user;
  if (typeof id === 'string' && id !== '') return id;
  return email ? email.toLowerCase() : null;
}

export function useAccountKey(): string | null {
  return useSyncExternalStore(sessionStore.subscribe, () => accountKeyOf(sessionStore.snapshot()));
}

let lastCounts: UnreadCounts = { communities: 0, dm: 0 };

function unreadCounts(): UnreadCounts {
  const { communities, dm } = notificationStore.state();
  if (communities !== lastCounts.communities || dm !== lastCounts.dm) lastCounts = { communities, dm };
  return lastCounts;
}

export function useUnreadCounts(): UnreadCounts {
  return useSyncExternalStore(notificationStore.subscribe, unreadCounts, unreadCounts);
}
