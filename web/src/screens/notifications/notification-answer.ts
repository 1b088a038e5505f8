// The answer of `site_notifications` as the interface keeps it: counts that are whole and not
// negative, and only the rows that carry a text and a time. The program's routes are dropped;
// the interface routes each row itself.

export interface NotificationItem {
  id: number;
  kind: string;
  text: string;
  link: string | null;
  at: string;
  read: boolean;
}

export interface NotificationCounts {
  unread: number;
  dm: number;
  communities: number;
}

export interface NotificationAnswer extends NotificationCounts {
  items: NotificationItem[];
}

/** A finite number above 0 rounded down, else 0. */
export function wholeCount(value: unknown): number {
  return typeof value === 'number' && Number.isFinite(value) && value > 0 ? Math.floor(value) : 0;
}

function item(value: unknown): NotificationItem | null {
  if (typeof value !== 'object' || value === null) return null;
  const row = value as Record<string, unknown>;
  if (typeof row['text'] !== 'string' || typeof row['at'] !== 'string') return null;
  const id = row['id'];
  const link = row['link'];
  return {
    id: typeof id === 'number' && Number.isFinite(id) ? id : 0,
    kind: typeof row['kind'] === 'string' ? row['kind'] : '',
    text: row['text'],
    link: typeof link === 'string' && link !== '' ? link : null,
    at: row['at'],
    read: Boolean(row['read']),
  };
}

export function normaliseAnswer(value: unknown): NotificationAnswer {
  const answer = (typeof value === 'object' && value !== null ? value : {}) as Record<string, unknown>;
  const items = Array.isArray(answer['items']) ? answer['items'] : [];
  return {
    unread: wholeCount(answer['unread']),
    dm: wholeCount(answer['dm']),
    communities: wholeCount('communities' in answer ? answer['communities'] : answer['topluluk']),
    items: items.map(item).filter((entry): entry is NotificationItem => entry !== null),
  };
}
