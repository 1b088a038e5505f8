// The community tests' small records: a card with defaults and a session store of one user.
import type { CommunityCard } from '../../../../src/ipc/community-types';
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
