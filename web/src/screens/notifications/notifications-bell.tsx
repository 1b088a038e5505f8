// The bell of the top bar: shown while someone is signed in, it sets the store's account key,
// counts what is unread ("99+" above 99) and opens the panel. Opening marks everything read;
// the rows unread at that moment, and those that arrive while it is open, keep a "new" dot.
import { Bell } from 'lucide-react';
import { type MouseEvent, useEffect, useState } from 'react';
import { useLanguage } from '../../i18n/language';
import { pickText } from '../../i18n/text';
import type { NotificationRoutes } from '../../shell/frame/notification-routes';
import { useSlots } from '../../shell/frame/slot-contract';
import { openMessages } from '../../shell/navigation';
import { Popover } from '../../ui/overlays';
import { routeNotification, type NotificationTarget } from './notification-route';
import { notificationStore, type NotificationStore } from './notification-store';
import { itemKey, NotificationsPanel, onPanelKeyDown, ROW_SELECTOR } from './notifications-panel';
import { openTarget } from './open-target';
import { bellBadgeText, bellCount, bellLabel } from './unread-counts';
import { useAccountKey, useNotificationState } from './use-notifications';
import './notifications.css';

/** Opening a row asks the site again after this long, when the opened screen has marked it. */
const REFRESH_AFTER_OPEN_MS = 4_000;

export interface NotificationsBellProps {
  onInboxOpen: NotificationRoutes;
  store?: NotificationStore;
}

export function NotificationsBell({ onInboxOpen, store = notificationStore }: NotificationsBellProps) {
  useLanguage();
  const key = useAccountKey();
  const state = useNotificationState(store);
  const slots = useSlots();
  const [open, setOpen] = useState(false);
  const [fresh, setFresh] = useState<ReadonlySet<string>>(new Set());
  const [now, setNow] = useState(() => Date.now());

  useEffect(() => {
    store.setAccountKey(key);
  }, [key, store]);
  useEffect(() => () => store.setAccountKey(null), [store]);

  // Unread rows that arrive while the panel is open join the new ones.
  useEffect(() => {
    if (!open) return;
    const arrived = state.items.filter((item) => !item.read).map(itemKey);
    if (arrived.length === 0) return;
    setFresh((current) => (arrived.every((entry) => current.has(entry)) ? current : new Set([...current, ...arrived])));
  }, [open, state.items]);

  if (key === null) return null;

  const count = bellCount(state);
  const hasUnread = state.unread > 0 || state.items.some((item) => !item.read);
  const changeOpen = (next: boolean) => {
    if (next) {
      setNow(Date.now());
      setFresh(new Set(state.items.filter((item) => !item.read).map(itemKey)));
      if (hasUnread) void store.markAllRead();
    } else {
      setFresh(new Set());
    }
    setOpen(next);
  };
  const close = () => changeOpen(false);
  const openItem = (target: NotificationTarget) => {
    close();
    openTarget(target, onInboxOpen);
    store.requestRefresh(REFRESH_AFTER_OPEN_MS);
  };
  const markAll = (event: MouseEvent<HTMLButtonElement>) => {
    // The button goes with the dots; the focus stays in the panel, on its first row.
    event.currentTarget.closest('.nt-keys')?.querySelector<HTMLElement>(ROW_SELECTOR)?.focus();
    setFresh(new Set());
    void store.markAllRead();
  };

  return (
    <Popover
      open={open}
      onOpenChange={changeOpen}
      placement="bottom-end"
      className="nt-panel"
      title={pickText('Notifications', 'Bildirimler')}
      trigger={
        <button type="button" className="dk-utility nt-bell" data-utility="notifications" aria-label={bellLabel(count)} title={pickText('Notifications', 'Bildirimler')}>
          <Bell size={16} aria-hidden />
          {count > 0 ? (
            <span className="dk-count nt-count" aria-hidden>
              {bellBadgeText(count)}
            </span>
          ) : null}
        </button>
      }
    >
      <div className="nt-keys" onKeyDown={onPanelKeyDown}>
        <NotificationsPanel
          state={state}
          fresh={fresh}
          now={now}
          targetOf={(item) => routeNotification(item.kind, item.link, slots)}
          onOpenItem={openItem}
          onOpenMessages={() => {
            close();
            openMessages();
          }}
          onOpenCommunities={() => {
            close();
            onInboxOpen.myCommunities();
          }}
          onRetry={() => store.requestRefresh(0)}
        />
        {fresh.size > 0 ? (
          <div className="nt-footer">
            <button type="button" className="nt-mark-all" onClick={markAll}>
              {pickText('Mark all as read', 'Hepsini okundu say')}
            </button>
          </div>
        ) : null}
      </div>
    </Popover>
  );
}

/** The bell as the top bar's slot places it, with the frame's route openers. */
export function NotificationsBellSlot(props: { onInboxOpen?: unknown; [handed: string]: unknown }) {
  return <NotificationsBell onInboxOpen={props.onInboxOpen as NotificationRoutes} />;
}
