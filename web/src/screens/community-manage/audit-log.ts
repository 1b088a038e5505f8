// The moderation log's rules: the kind and words of each action, the kind filter, the groups by
// local day and the merge of an older page.
import { formatLongDate } from '../../i18n/format';
import { pickText } from '../../i18n/text';
import type { AuditEntry } from '../../ipc/manage-types';

export type AuditKind = 'members' | 'topics' | 'chat' | 'settings';
export type AuditFilter = 'all' | AuditKind;

export const AUDIT_FILTERS: readonly AuditFilter[] = ['all', 'members', 'topics', 'chat', 'settings'];

type Words = readonly [english: string, turkish: string];

const ACTIONS: Readonly<Record<string, readonly [AuditKind, Words]>> = {
  'rol:yonetici': ['settings', ['made a moderator', 'moderatör yaptı']],
  'rol:uye': ['settings', ['removed as moderator', 'moderatörlükten aldı']],
  izin: ['settings', ['changed moderator permissions', 'moderatör izinlerini değiştirdi']],
  'devir:teklif': ['settings', ['offered ownership', 'sahipliği devretmeyi teklif etti']],
  'devir:kabul': ['settings', ['took over ownership', 'sahipliği devraldı']],
  'devir:iptal': ['settings', ['closed the ownership offer', 'devir teklifini kapattı']],
  duzen: ['settings', ['edited the community details', 'topluluk bilgilerini düzenledi']],
  gorsel: ['settings', ['changed a community picture', 'topluluk görselini değiştirdi']],
  yavas: ['settings', ['changed slow mode', 'yavaş modu değiştirdi']],
  isaret: ['settings', ['changed the community mark', 'topluluk işaretini değiştirdi']],
  kabul: ['members', ['approved a join request', 'bir katılma isteğini onayladı']],
  'reddet:istek': ['members', ['declined a join request', 'bir katılma isteğini reddetti']],
  'reddet:davet': ['members', ['withdrew an invitation', 'bir daveti geri aldı']],
  reddet: ['members', ['declined a request or invitation', 'bir isteği ya da daveti kapattı']],
  davet: ['members', ['invited', 'davet etti']],
  at: ['members', ['removed from the community', 'topluluktan çıkardı']],
  yasakla: ['members', ['banned', 'yasakladı']],
  'yasak-kaldir': ['members', ['lifted the ban of', 'yasağı kaldırdı']],
  'konu-sabit': ['topics', ['changed whether a topic is pinned', 'bir konunun sabitlemesini değiştirdi']],
  'konu-kilit': ['topics', ['opened or closed a topic', 'bir konunun kilidini değiştirdi']],
  'konu-sil': ['topics', ['deleted a topic', 'bir konuyu sildi']],
  'mesaj-sil': ['chat', ['deleted a chat message', 'bir sohbet mesajını sildi']],
};

export const AUDIT_ACTION_KEYS: readonly string[] = Object.keys(ACTIONS);

const DESTRUCTIVE: ReadonlySet<string> = new Set(['at', 'yasakla', 'konu-sil', 'mesaj-sil']);

function actionOf(entry: Pick<AuditEntry, 'action' | 'detail'>): readonly [AuditKind, Words] | undefined {
  const own = (key: string) => (Object.prototype.hasOwnProperty.call(ACTIONS, key) ? ACTIONS[key] : undefined);
  return (entry.detail !== null ? own(`${entry.action}:${entry.detail}`) : undefined) ?? own(entry.action);
}

export function auditKind(entry: Pick<AuditEntry, 'action' | 'detail'>): AuditKind {
  return actionOf(entry)?.[0] ?? 'settings';
}

export function auditActionText(entry: Pick<AuditEntry, 'action' | 'detail'>): string {
  const words = actionOf(entry)?.[1] ?? ['did something', 'bir işlem yaptı'];
  return pickText(words[0], words[1]);
}

export const isDestructive = (entry: Pick<AuditEntry, 'action'>): boolean => DESTRUCTIVE.has(entry.action);

/** The person acted upon, unless the entry is an ownership taken over. */
export const shownTarget = (entry: Pick<AuditEntry, 'targetUser' | 'detail'>) => (entry.detail === 'kabul' ? null : entry.targetUser);

export function auditFilterLabel(filter: AuditFilter): string {
  switch (filter) {
    case 'all':
      return pickText('All', 'Hepsi');
    case 'members':
      return pickText('Members', 'Üyeler');
    case 'topics':
      return pickText('Topics', 'Konular');
    case 'chat':
      return pickText('Chat', 'Sohbet');
    default:
      return pickText('Settings', 'Ayarlar');
  }
}

export const filteredEntries = (entries: readonly AuditEntry[], filter: AuditFilter): AuditEntry[] => (filter === 'all' ? [...entries] : entries.filter((entry) => auditKind(entry) === filter));

/** The entries after an older page: those whose id is not shown yet are appended. */
export function withOlderPage(shown: readonly AuditEntry[], older: readonly AuditEntry[]): AuditEntry[] {
  const ids = new Set(shown.map((entry) => entry.id));
  const added: AuditEntry[] = [];
  for (const entry of older) {
    if (ids.has(entry.id)) continue;
    ids.add(entry.id);
    added.push(entry);
  }
  return [...shown, ...added];
}

const localDay = (ms: number): string => {
  const date = new Date(ms);
  return `${date.getFullYear()}-${date.getMonth()}-${date.getDate()}`;
};

export interface AuditGroup {
  key: string;
  heading: string;
  entries: AuditEntry[];
}

/** Runs of entries on the same local day, in their order, each headed Today, Yesterday or its date. */
export function groupByDay(entries: readonly AuditEntry[], now: number = Date.now()): AuditGroup[] {
  const today = localDay(now);
  const yesterday = localDay(now - 24 * 60 * 60 * 1000);
  const groups: AuditGroup[] = [];
  let last: string | null = null;
  for (const entry of entries) {
    const day = localDay(entry.at);
    if (day !== last || groups.length === 0) {
      const heading = day === today ? pickText('Today', 'Bugün') : day === yesterday ? pickText('Yesterday', 'Dün') : formatLongDate(entry.at);
      groups.push({ key: `${day}#${groups.length}`, heading, entries: [] });
      last = day;
    }
    groups[groups.length - 1]?.entries.push(entry);
  }
  return groups;
}

const twoDigits = (value: number): string => String(value).padStart(2, '0');

/** The local time of an entry, hours and minutes with two digits each. */
export function logTime(ms: number): string {
  const date = new Date(ms);
  return `${twoDigits(date.getHours())}:${twoDigits(date.getMinutes())}`;
}
