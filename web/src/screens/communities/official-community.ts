// The user's official community: the held account record's, else asked of the site.
import type { OfficialCommunity } from '../../ipc/community-types';
import type { SessionStore } from '../../ipc/session-store';
import { loadOfficialCommunity } from './community-calls';

function readOfficial(value: unknown): OfficialCommunity | null {
  if (typeof value !== 'object' || value === null) return null;
  const record = value as Partial<Record<keyof OfficialCommunity, unknown>>;
  if (typeof record.id !== 'string' || typeof record.slug !== 'string' || typeof record.name !== 'string') return null;
  const text = (field: unknown) => (typeof field === 'string' ? field : null);
  return {
    id: record.id,
    slug: record.slug,
    name: record.name,
    about: text(record.about),
    avatar: text(record.avatar),
    cover: text(record.cover),
    members: typeof record.members === 'number' && Number.isFinite(record.members) ? record.members : 0,
  };
}

export function officialCommunity(store: SessionStore, ask: () => Promise<OfficialCommunity | null> = loadOfficialCommunity): Promise<OfficialCommunity | null> {
  const me = store.snapshot().me;
  if (me?.user) return Promise.resolve(readOfficial(me['official']));
  return ask();
}
