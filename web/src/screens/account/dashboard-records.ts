// The overview's install records and history as the dashboard reads them: entries missing a
// text they need are left out.

export interface InstalledEntry {
  key: string;
  itemId: string;
  name: string;
  agentId: string;
}

export interface HistoryEntry {
  key: string;
  name: string;
  agentId: string;
  action: string;
}

function text(record: unknown, member: string): string | null {
  if (typeof record !== 'object' || record === null) return null;
  const value = (record as Record<string, unknown>)[member];
  return typeof value === 'string' && value !== '' ? value : null;
}

export function installedEntries(records: readonly unknown[]): InstalledEntry[] {
  return records.flatMap((record, index) => {
    const itemId = text(record, 'itemId');
    if (!itemId) return [];
    return [{ key: text(record, 'id') ?? `${index}`, itemId, name: text(record, 'name') ?? itemId, agentId: text(record, 'agentId') ?? '' }];
  });
}

export function historyEntries(records: readonly unknown[]): HistoryEntry[] {
  return records.flatMap((record, index) => {
    const name = text(record, 'name');
    if (!name) return [];
    return [{ key: `${text(record, 'id') ?? ''}:${index}`, name, agentId: text(record, 'agentId') ?? '', action: text(record, 'action') ?? '' }];
  });
}

/** The plan's name from the site's `me`: a text, or an object's `name`. */
export function planName(plan: unknown): string | null {
  if (typeof plan === 'string' && plan !== '') return plan;
  return text(plan, 'name');
}
