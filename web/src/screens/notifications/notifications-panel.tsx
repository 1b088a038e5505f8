// The panel behind the bell: counter rows for unread conversations and community chats, the
// notifications grouped by day with their "new" dots, and the loading, failure and empty
// states. Rows move with the arrow keys, Home and End; Tab stays inside the panel.
import { type KeyboardEvent } from 'react';
import { siteErrorText } from '../../ipc/site';
import { useLanguage } from '../../i18n/language';
import { pickText } from '../../i18n/text';
import { Button, OutsideText } from '../../ui';
import { FOCUSABLE_SELECTOR } from '../../ui/overlays';
import { groupByDay, rowTimeText } from './day-groups';
import { notificationText } from './english-text';
import { kindIcon, kindLabel } from './kinds';
import type { NotificationItem } from './notification-answer';
import type { NotificationTarget } from './notification-route';
import type { NotificationState } from './notification-store';
import { communitiesText, conversationsText } from './unread-counts';

export const ROW_SELECTOR = '[data-nt-row]';

export interface NotificationsPanelProps {
  state: NotificationState;
  /** Keys of the rows that carry a "new" dot. */
  fresh: ReadonlySet<string>;
  targetOf: (item: NotificationItem) => NotificationTarget | null;
  onOpenItem: (target: NotificationTarget) => void;
  onOpenMessages: () => void;
  onOpenCommunities: () => void;
  onRetry: () => void;
  now: number;
}

export function itemKey(item: NotificationItem): string {
  return `${item.id}|${item.at}`;
}

function moveFocus(event: KeyboardEvent<HTMLElement>, selector: string, step: (index: number, count: number) => number): void {
  const items = [...event.currentTarget.querySelectorAll<HTMLElement>(selector)];
  if (items.length === 0) return;
  event.preventDefault();
  const index = items.indexOf(document.activeElement as HTMLElement);
  items[step(index, items.length)]?.focus();
}

/** Arrow keys, Home and End between rows; Tab and Shift+Tab cycle within the panel. */
export function onPanelKeyDown(event: KeyboardEvent<HTMLElement>): void {
  switch (event.key) {
    case 'ArrowDown':
      moveFocus(event, ROW_SELECTOR, (index, count) => (index + 1) % count);
      return;
    case 'ArrowUp':
      moveFocus(event, ROW_SELECTOR, (index, count) => (index <= 0 ? count - 1 : index - 1));
      return;
    case 'Home':
      moveFocus(event, ROW_SELECTOR, () => 0);
      return;
    case 'End':
      moveFocus(event, ROW_SELECTOR, (_index, count) => count - 1);
      return;
    case 'Tab':
      moveFocus(event, FOCUSABLE_SELECTOR, (index, count) =>
        event.shiftKey ? (index <= 0 ? count - 1 : index - 1) : (index + 1) % count,
      );
      return;
  }
}

function Row({ item, fresh, target, onOpen, now }: { item: NotificationItem; fresh: boolean; target: NotificationTarget | null; onOpen: (target: NotificationTarget) => void; now: number }) {
  const language = useLanguage();
  const Icon = kindIcon(item.kind);
  const time = rowTimeText(item, now);
  return (
    <li className="nt-item">
      <button
        type="button"
        className="nt-row"
        data-nt-row=""
        data-kind={item.kind}
        aria-disabled={target === null ? true : undefined}
        onClick={target === null ? undefined : () => onOpen(target)}
      >
        <span className="nt-icon" aria-hidden>
          <Icon size={16} />
        </span>
        <span className="nt-body">
          <span className="nt-text">
            <OutsideText text={notificationText(item.text, language)} />
          </span>
          <span className="nt-meta">
            {kindLabel(item.kind)}
            {time === null ? null : ` · ${time}`}
          </span>
        </span>
        {fresh ? <span className="nt-dot" role="img" aria-label={pickText('Unread', 'Okunmamış')} /> : null}
      </button>
    </li>
  );
}

function Retry({ onRetry }: { onRetry: () => void }) {
  return (
    <Button size="sm" variant="secondary" onClick={onRetry}>
      {pickText('Try again', 'Tekrar dene')}
    </Button>
  );
}

export function NotificationsPanel(props: NotificationsPanelProps) {
  const { state } = props;
  const counters = (
    <>
      {state.dm > 0 ? (
        <button type="button" className="nt-row nt-counter" data-nt-row="" data-counter="dm" onClick={props.onOpenMessages}>
          {conversationsText(state.dm)}
        </button>
      ) : null}
      {state.communities > 0 ? (
        <button type="button" className="nt-row nt-counter" data-nt-row="" data-counter="communities" onClick={props.onOpenCommunities}>
          {communitiesText(state.communities)}
        </button>
      ) : null}
    </>
  );
  const hasCounters = state.dm > 0 || state.communities > 0;
  return (
    <div className="nt-panel-body">
      {hasCounters ? (
        <div className="nt-counters" role="group" aria-label={pickText('Unread messages', 'Okunmamış mesajlar')}>
          {counters}
        </div>
      ) : null}
      {state.items.length === 0 ? (
        <EmptyState {...props} />
      ) : (
        <>
          {state.error ? (
            <div className="nt-stale" role="status">
              <span>{pickText('Could not refresh. These are the latest notifications we had.', 'Yenilenemedi. Elimizdeki son bildirimler bunlar.')}</span>
              <Retry onRetry={props.onRetry} />
            </div>
          ) : null}
          {groupByDay(state.items, props.now).map((group) => (
            <section key={group.key} className="nt-day" aria-label={group.label}>
              <h3 className="nt-day-label">{group.label}</h3>
              <ul className="nt-list">
                {group.items.map((item, index) => (
                  <Row key={`${itemKey(item)}#${index}`} item={item} fresh={props.fresh.has(itemKey(item))} target={props.targetOf(item)} onOpen={props.onOpenItem} now={props.now} />
                ))}
              </ul>
            </section>
          ))}
        </>
      )}
    </div>
  );
}

function EmptyState({ state, onRetry }: NotificationsPanelProps) {
  if (state.status === 'error' || state.error) {
    return (
      <div className="nt-state" data-state="error" role="alert">
        <p className="nt-state-title">{pickText('Notifications could not load.', 'Bildirimler yüklenemedi.')}</p>
        {state.error ? <p className="nt-state-text">{siteErrorText(state.error)}</p> : null}
        <Retry onRetry={onRetry} />
      </div>
    );
  }
  if (state.status === 'loading' || state.status === 'off') {
    return (
      <div className="nt-state" data-state="loading" role="status" aria-busy>
        <p className="nt-state-text">{pickText('Loading notifications…', 'Bildirimler yükleniyor…')}</p>
      </div>
    );
  }
  return (
    <div className="nt-state" data-state="empty">
      <p className="nt-state-title">{pickText('No notifications yet', 'Henüz bildirim yok')}</p>
      <p className="nt-state-text">
        {pickText(
          'Replies, badges, community invitations and support answers show up here.',
          'Yanıtlar, rozetler, topluluk davetleri ve destek yanıtları burada görünür.',
        )}
      </p>
    </div>
  );
}
