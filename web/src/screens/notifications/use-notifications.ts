// The notifications store for components: its state, the signed-in account's key and the
// unread counts that the top bar and the account menu mark.
import { useSyncExternalStore } from 'react';
import type { UnreadCounts } from '../../shell/frame/slot-contract';
import { notificationStore, type NotificationState, type NotificationStore } from './notification-store';

export function useNotificationState(store: NotificationStore = notificationStore): NotificationState {
  return useSyncExternalStore(store.subscribe, store.state, store.state);
}

export { useAccountKey } from '../../shell/site-kit/session-gate';

let lastCounts: UnreadCounts = { communities: 0, dm: 0 };

function unreadCounts(): UnreadCounts {
  const { communities, dm } = notificationStore.state();
  if (communities !== lastCounts.communities || dm !== lastCounts.dm) lastCounts = { communities, dm };
  return lastCounts;
}

export function useUnreadCounts(): UnreadCounts {
  return useSyncExternalStore(notificationStore.subscribe, unreadCounts, unreadCounts);
}
