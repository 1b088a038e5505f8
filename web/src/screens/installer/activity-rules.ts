// The activity timeline's rules: the history entries read from the overview (hand-written or
// older ones included), the event filter, the search, the action labels and the day groups.
import { agentName } from '../../ipc/agents';
import { countLabel } from '../../i18n';
import { groupByDay, textMatches, type DayGroup } from '../../shell/settings/kit/format';

export interface ActivityEntry {
  id: string;
  name: string;
  agentId: string;
  action: string;
  at: string;
}

export type EventFilter = 'all' | 'install' | 'remove';

/** The overview sends at most this many of the newest entries. */
export const SHOWN_HISTORY = 200;

function text(value: unknown): string {
  return typeof value === 'string' ? value : '';
}

/** The history as entries; a value that is no object is left out, a field that is no text is empty. */
export function readActivity(history: readonly unknown[]): ActivityEntry[] {
  const entries: ActivityEntry[] = [];
  for (const value of history) {
    if (typeof value !== 'object' || value === null || Array.isArray(value)) continue;
    const record = value as Record<string, unknown>;
    entries.push({ id: text(record.id), name: text(record.name), agentId: text(record.agentId), action: text(record.action), at: text(record.at) });
  }
  return entries;
}

export function activityMatches(entry: ActivityEntry, query: string, filter: EventFilter): boolean {
  if (filter !== 'all' && entry.action !== filter) return false;
  return textMatches(query, [entry.name, agentName(entry.agentId)]);
}

/** The shown entries of the newest ones the timeline holds, newest first (unreadable times last), by local calendar day. */
export function activityGroups(entries: readonly ActivityEntry[], query: string, filter: EventFilter, now: Date = new Date()): DayGroup<ActivityEntry>[] {
  let left = SHOWN_HISTORY;
  const shown: DayGroup<ActivityEntry>[] = [];
  for (const group of groupByDay(entries, now)) {
    const held = group.items.slice(0, left);
    left -= held.length;
    const items = held.filter((entry) => activityMatches(entry, query, filter));
    if (items.length > 0) shown.push({ ...group, items });
    if (left === 0) break;
  }
  return shown;
}

export { actionLabel } from '../../shell/workspace/activity-label';

export const eventCount = (count: number) => countLabel(count, ['event', 'events'], 'işlem');
