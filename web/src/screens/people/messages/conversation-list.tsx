// The list column of the messages page: the box tabs with their counts, the rows of the loaded
// box with placeholders while it loads, its empty texts, "Try again" and "Show more".
import { formatNumber, formatRelative } from '../../../i18n';
import { pickText } from '../../../i18n/text';
import type { Conversation } from '../../../ipc/message-types';
import { RetryNotice, StaffMark } from '../../../shell/site-kit';
import { Button, EmptyState, Sigil, Skeleton, Tabs, classNames } from '../../../ui';
import { peopleErrorText } from '../people-error-text';
import { inboxTabCount, requestsTabCount, type MessageBox } from './conversation-rows';
import type { MessageBoxes } from './use-message-boxes';

const BOXES: readonly MessageBox[] = ['inbox', 'requests'];

function boxLabel(box: MessageBox): string {
  return box === 'inbox' ? pickText('Inbox', 'Gelen kutusu') : pickText('Requests', 'İstekler');
}

function timeText(at: string): string {
  const time = Date.parse(at);
  return Number.isFinite(time) ? formatRelative(time) : '';
}

function Row({ row, current, onOpen }: { row: Conversation; current: boolean; onOpen: (id: number) => void }) {
  const name = row.with.name;
  const unread = row.unread > 0;
  return (
    <li className={classNames('pm-row', unread && 'pm-row-unread')}>
      <button type="button" className="pm-row-open" aria-current={current ? 'true' : undefined} onClick={() => onOpen(row.id)}>
        <Sigil name={name || row.with.id} size={40} className="pm-row-figure" />
        <span className="pm-row-text">
          <span className="pm-row-head">
            <span className="pm-row-name">{name}</span>
            {row.with.staff ? <StaffMark /> : null}
            {row.last ? <span className="pm-row-time">{timeText(row.last.at)}</span> : null}
          </span>
          {row.last ? (
            <span className="pm-row-preview">{row.last.mine ? `${pickText('You:', 'Sen:')} ${row.last.text}` : row.last.text}</span>
          ) : (
            <span className="pm-row-preview pm-row-taken">{pickText('Message taken back', 'Mesaj geri alındı')}</span>
          )}
        </span>
        {unread ? (
          <span className="pm-row-dot">
            <span className="ui-sr-only">{pickText('Unread', 'Okunmadı')}</span>
          </span>
        ) : null}
      </button>
    </li>
  );
}

function Placeholders() {
  return (
    <ul className="pm-rows" aria-label={pickText('Loading conversations', 'Sohbetler yükleniyor')} aria-busy="true">
      {[0, 1, 2, 3, 4].map((n) => (
        <li key={n} className="pm-row pm-row-loading">
          <Skeleton shape="block" />
        </li>
      ))}
    </ul>
  );
}

function Empty({ box }: { box: MessageBox }) {
  return box === 'inbox' ? (
    <EmptyState
      level={3}
      className="pm-empty"
      title={pickText('No conversations yet', 'Henüz sohbet yok')}
      body={pickText('Write to a connection from People, or from someone’s profile.', 'Kişiler’den bir bağlantına ya da birinin profilinden yaz.')}
    />
  ) : (
    <EmptyState
      level={3}
      className="pm-empty"
      title={pickText('No message requests', 'Mesaj isteği yok')}
      body={pickText(
        'Messages from people you are not connected with wait here until you accept them.',
        'Bağlantın olmayan kişilerden gelen mesajlar sen kabul edene kadar burada bekler.',
      )}
    />
  );
}

function Rows({ boxes, openId, onOpen }: { boxes: MessageBoxes; openId: number | null; onOpen: (id: number) => void }) {
  const { inbox, box } = boxes;
  if (inbox === null) {
    return boxes.error ? <RetryNotice text={peopleErrorText(boxes.error, 'list')} onRetry={boxes.retry} /> : <Placeholders />;
  }
  if (inbox.items.length === 0) return <Empty box={box} />;
  return (
    <>
      <ul className="pm-rows" aria-label={box === 'requests' ? pickText('Message requests', 'Mesaj istekleri') : pickText('Conversations', 'Sohbetler')}>
        {inbox.items.map((row) => (
          <Row key={row.id} row={row} current={row.id === openId} onOpen={onOpen} />
        ))}
      </ul>
      {boxes.cursor !== null ? (
        <div className="pm-more">
          <Button variant="secondary" size="sm" loading={boxes.loadingMore} onClick={boxes.more}>
            {pickText('Show more', 'Daha fazla göster')}
          </Button>
        </div>
      ) : null}
    </>
  );
}

export interface ConversationListProps {
  boxes: MessageBoxes;
  openId: number | null;
  onOpen: (id: number) => void;
  onBox: (box: MessageBox) => void;
}

export function ConversationList({ boxes, openId, onOpen, onBox }: ConversationListProps) {
  const inboxCount = inboxTabCount(boxes.box, boxes.inbox);
  const requestsCount = requestsTabCount(boxes.inbox);
  const count = (box: MessageBox) => {
    const value = box === 'inbox' ? inboxCount : requestsCount;
    return value === null ? undefined : formatNumber(value);
  };
  return (
    <section className="pm-list" aria-label={pickText('Conversations', 'Sohbetler')}>
      <Tabs
        value={boxes.box}
        onChange={onBox}
        label={pickText('Message boxes', 'Mesaj kutuları')}
        idPrefix="pm-box"
        tabs={BOXES.map((id) => ({ id, label: boxLabel(id), count: count(id) }))}
      />
      <div role="tabpanel" id={`pm-box-panel-${boxes.box}`} aria-labelledby={`pm-box-tab-${boxes.box}`} className="pm-box">
        <Rows boxes={boxes} openId={openId} onOpen={onOpen} />
      </div>
    </section>
  );
}
