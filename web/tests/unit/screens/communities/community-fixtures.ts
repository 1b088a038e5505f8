// The community tests' small records: a card with defaults and a session store of one user.
import type { CommunityCan, CommunityCard, CommunityDetail } from '../../../../src/ipc/community-types';
import { createSessionStore, type SessionSources } from '../../../../src/ipc/session-store';
import type { Me, SessionView, SiteUser } from '../../../../src/ipc/types';

export const ada: SiteUser = { id: 'u-ada', name: 'Ada', email: 'ada@example.test', joined: null, emailVerified: true, locale: 'en' };

export const card = (id: string, extra: Partial<CommunityCard> = {}): CommunityCard => ({
  id,
  slug: `s-${id}`,
  name: `Name ${id}`,
  about: null,
  avatar: null,
  cover: null,
  members: 3,
  visibility: 'acik',
  category: null,
  mark: null,
  me: null,
  unread: false,
  ...extra,
});

/** A session store whose program answers `user` (signed out for null). */
export function storeFor(user: SiteUser | null) {
  const view: SessionView = { signedIn: user !== null, user, protected: true };
  return createSessionStore({
    session: () => Promise.resolve(view),
    me: () => Promise.resolve({ user } as Me),
    listen: () => Promise.resolve(() => undefined),
  } as unknown as SessionSources);
}

const NO_RIGHTS: CommunityCan = { post: false, chat: false, manage: false, join: false, request: false, owner: false, perms: 0 };

export const detail = (extra: Partial<Omit<CommunityDetail, 'can'>> & { can?: Partial<CommunityCan> } = {}): CommunityDetail => ({
  id: 'c-1',
  slug: 'ajanlar',
  name: 'Ajanlar',
  about: null,
  rules: null,
  avatar: null,
  cover: null,
  visibility: 'acik',
  category: null,
  agents: [],
  members: 3,
  createdAt: null,
  mark: null,
  slow: null,
  publisher: false,
  tabs: ['konular', 'sohbet', 'uyeler', 'hakkinda'],
  owner: null,
  me: null,
  ...extra,
  can: { ...NO_RIGHTS, ...extra.can },
});
