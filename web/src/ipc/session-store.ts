// The one account store of the interface, shared by every screen: the session status, the user,
// the last `Me` record and the last site error. It starts listening to "site-session" and reads
// the session once when its first subscriber arrives; its operations call the account commands
// and write what they learn. Operations are not serialised: the state written last wins.
import {
  onSiteSession,
  siteAccountUpdate,
  siteLogin,
  siteLogout,
  siteMe,
  siteRegister,
  siteResendVerification,
  siteSession,
  siteVerifyEmail,
  toSiteError,
  type RegisterForm,
  type SiteErrorKind,
  type SiteErrorRecord,
} from './site';
import type { Me, SessionView, SiteUser } from './types';

export type SessionStatus = 'signing-in' | 'signed-in' | 'signed-out' | 'error';

export interface SessionSnapshot {
  status: SessionStatus;
  user: SiteUser | null;
  /** The last `Me` record of the site; the frame reads `credits.total`. */
  me: Me | null;
  error: SiteErrorRecord | null;
  protected: boolean;
}

/** What a screen that needs an account must show first; null when nothing stands in the way. */
export type SessionGate = 'checking' | 'signin' | 'verify' | null;

export interface SessionStore {
  snapshot(): SessionSnapshot;
  /** Starts listening and reads the session, as the first subscriber does; once. */
  start(): void;
  subscribe(listener: () => void): () => void;
  /** Reads the session and then the account again. */
  refresh(): Promise<void>;
  /** Answers whether the sign-in succeeded; a failure is in the snapshot's `error`. */
  signIn(email: string, password: string, locale: string): Promise<boolean>;
  /** Answers whether the account was created and signed in; a failure is in `error`. */
  signUp(form: RegisterForm): Promise<boolean>;
  /** Ends the session; never fails. */
  logout(): Promise<void>;
  /** Confirms the e-mail with a pasted link; answers the site's `Me`, rejects with its failure. */
  verify(link: string): Promise<Me>;
  /** Asks for the confirmation mail again; rejects with the site's failure. */
  resend(locale: string): Promise<void>;
  /** Changes the account; answers the site's `Me`, rejects with its failure. */
  changeAccount(action: object): Promise<Me>;
  gate(): SessionGate;
}

export interface SessionSources {
  session(): Promise<SessionView>;
  me(): Promise<Me>;
  listen(listener: (view: SessionView) => void): Promise<() => void>;
  login(email: string, password: string, locale: string): Promise<Me>;
  register(form: RegisterForm): Promise<Me>;
  logout(): Promise<unknown>;
  verify(link: string): Promise<Me>;
  resend(locale: string): Promise<unknown>;
  changeAccount(action: object): Promise<Me>;
}

/** Failures that say nothing about the session: a known user stays signed in through them. */
const PASSING_KINDS: ReadonlySet<SiteErrorKind> = new Set(['offline', 'timeout', 'unavailable', 'rateLimited']);

const STARTING: SessionSnapshot = { status: 'signing-in', user: null, me: null, error: null, protected: false };

const programSources: SessionSources = {
  session: siteSession,
  me: siteMe,
  listen: onSiteSession,
  login: siteLogin,
  register: siteRegister,
  logout: siteLogout,
  verify: siteVerifyEmail,
  resend: siteResendVerification,
  changeAccount: siteAccountUpdate,
};

function sameUser(a: SiteUser | null, b: SiteUser | null): boolean {
  return a !== null && b !== null && a.email === b.email && a.id === b.id;
}

export function gateOf(snapshot: SessionSnapshot): SessionGate {
  if (snapshot.status === 'signing-in' && snapshot.user === null) return 'checking';
  if (snapshot.user === null || snapshot.status === 'signed-out' || snapshot.status === 'error') return 'signin';
  if (!snapshot.user.emailVerified) return 'verify';
  return null;
}

export function createSessionStore(sources: SessionSources = programSources): SessionStore {
  let current = STARTING;
  let started = false;
  const listeners = new Set<() => void>();

  const write = (change: Partial<SessionSnapshot>) => {
    current = { ...current, ...change };
    for (const listener of [...listeners]) listener();
  };

  const signedOut = (change: Partial<SessionSnapshot> = {}) => write({ status: 'signed-out', user: null, me: null, ...change });

  const heard = (view: SessionView) => {
    if (!view.signedIn) {
      signedOut({ protected: view.protected });
      return;
    }
    const user = view.user ?? current.user;
    // Another account's record must not stay beside the new user.
    const me = sameUser(user, current.me?.user ?? current.user) ? current.me : null;
    write({ status: 'signed-in', user, me, protected: view.protected, error: null });
  };

  const failed = (failure: unknown) => {
    const error = toSiteError(failure);
    if (error.kind === 'unauthenticated') signedOut({ error });
    else if (PASSING_KINDS.has(error.kind) && current.user !== null) write({ status: 'signed-in', error });
    else write({ status: 'error', error });
  };

  const tookMe = (me: Me) => {
    if (me.user) write({ status: 'signed-in', user: me.user, me, error: null });
    else write({ status: 'signed-out', user: null, me });
  };

  const refresh = async () => {
    try {
      const view = await sources.session();
      if (!view.signedIn) {
        signedOut({ protected: view.protected });
        return;
      }
      write({
        status: current.status === 'signed-in' ? 'signed-in' : 'signing-in',
        user: view.user ?? current.user,
        protected: view.protected,
      });
      tookMe(await sources.me());
    } catch (failure) {
      failed(failure);
    }
  };

  const enter = async (call: () => Promise<Me>) => {
    write({ status: 'signing-in', error: null });
    try {
      const me = await call();
      if (!me.user) {
        signedOut({ error: { kind: 'unauthenticated' } });
        return false;
      }
      write({ status: 'signed-in', user: me.user, me, error: null });
      return true;
    } catch (failure) {
      signedOut({ error: toSiteError(failure) });
      return false;
    }
  };

  const start = () => {
    if (started) return;
    started = true;
    void sources.listen(heard).catch(() => undefined);
    void refresh();
  };

  return {
    snapshot: () => current,
    start,
    subscribe(listener) {
      const entry = () => listener();
      listeners.add(entry);
      start();
      return () => {
        listeners.delete(entry);
      };
    },
    refresh,
    signIn: (email, password, locale) => enter(() => sources.login(email, password, locale)),
    signUp: (form) => enter(() => sources.register(form)),
    async logout() {
      try {
        await sources.logout();
      } catch {
        // The local session ends whatever the site answered.
      }
      signedOut();
    },
    async verify(link) {
      const me = await sources.verify(link);
      const user = me.user ?? current.user;
      write({ me, user, ...(user ? { status: 'signed-in' as const, error: null } : {}) });
      return me;
    },
    async resend(locale) {
      await sources.resend(locale);
    },
    async changeAccount(action) {
      const me = await sources.changeAccount(action);
      tookMe(me);
      return me;
    },
    gate: () => gateOf(current),
  };
}

/** The account store of the page; it reads nothing until its first subscriber arrives. */
export const sessionStore: SessionStore = createSessionStore();
