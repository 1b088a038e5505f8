// The site session as the interface sees it. Until the account screens bring the full store,
// `createSessionStandIn` builds one from the program's own answers: one `site_session` call at
// start, then every "site-session" event; a failed call means signed out.
import { onSiteSession, siteLogout, siteSession, toSiteError, type SiteErrorRecord } from './site';
import type { SessionView, SiteUser } from './types';

export type SessionStatus = 'signing-in' | 'signed-in' | 'signed-out' | 'error';

export interface SessionSnapshot {
  status: SessionStatus;
  user: SiteUser | null;
  /** The site's `me` record; the frame reads `credits.total`. */
  me: { credits?: { total?: unknown } } | null;
  error: SiteErrorRecord | null;
  protected: boolean;
}

export interface SessionStore {
  snapshot(): SessionSnapshot;
  subscribe(listener: () => void): () => void;
  logout(): Promise<void>;
}

export interface SessionSources {
  read(): Promise<SessionView>;
  listen(listener: (view: SessionView) => void): Promise<() => void>;
  logout(): Promise<unknown>;
}

const SIGNED_OUT: SessionSnapshot = { status: 'signed-out', user: null, me: null, error: null, protected: false };

function fromView(view: SessionView): SessionSnapshot {
  const user = view.signedIn ? view.user : null;
  return { status: user ? 'signed-in' : 'signed-out', user, me: null, error: null, protected: view.protected };
}

const programSources: SessionSources = {
  read: siteSession,
  listen: onSiteSession,
  logout: siteLogout,
};

export function createSessionStandIn(sources: SessionSources = programSources): SessionStore {
  let current: SessionSnapshot = { ...SIGNED_OUT, status: 'signing-in' };
  let heardEvent = false;
  const listeners = new Set<() => void>();
  const publish = (next: SessionSnapshot) => {
    current = next;
    for (const listener of [...listeners]) listener();
  };
  void sources
    .listen((view) => {
      heardEvent = true;
      publish(fromView(view));
    })
    .catch(() => undefined);
  sources.read().then(
    (view) => {
      // An event that came first is newer than the answer of the start-up read.
      if (!heardEvent) publish(fromView(view));
    },
    (failure: unknown) => {
      if (!heardEvent) publish({ ...SIGNED_OUT, error: toSiteError(failure) });
    },
  );
  return {
    snapshot: () => current,
    subscribe(listener) {
      const entry = () => listener();
      listeners.add(entry);
      return () => {
        listeners.delete(entry);
      };
    },
    async logout() {
      try {
        await sources.logout();
      } finally {
        publish(SIGNED_OUT);
      }
    },
  };
}
