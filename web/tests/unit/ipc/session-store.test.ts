// The account store: the start on the first subscriber, the "site-session" payloads, refresh and
// its failures, the sign-in family and the gate.
import { describe, expect, it, vi } from 'vitest';
import { createSessionStore, gateOf, type SessionSnapshot, type SessionSources } from '../../../src/ipc/session-store';
import type { Me, SessionView, SiteUser } from '../../../src/ipc/types';

const ada: SiteUser = { id: 'u1', name: 'Ada', email: 'ada@example.test', joined: 1767225600, emailVerified: true, locale: 'en' };
const bob: SiteUser = { ...ada, id: 'u2', name: 'Bob', email: 'bob@example.test' };
const signedIn = (user: SiteUser | null = ada): SessionView => ({ signedIn: true, user, protected: true });
const signedOut: SessionView = { signedIn: false, user: null, protected: false };
const meOf = (user: SiteUser | null): Me => ({ user, credits: { plan: null, monthly: null, wallet: 12, freeLeft: 0, total: 12, subscription: null } });

const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

function fakeSources(overrides: Partial<SessionSources> = {}) {
  let emit: (view: SessionView) => void = () => undefined;
  const sources: SessionSources = {
    session: vi.fn(() => Promise.resolve(signedIn())),
    me: vi.fn(() => Promise.resolve(meOf(ada))),
    listen: vi.fn((listener: (view: SessionView) => void) => {
      emit = listener;
      return Promise.resolve(() => undefined);
    }),
    login: vi.fn(() => Promise.resolve(meOf(ada))),
    register: vi.fn(() => Promise.resolve(meOf({ ...ada, emailVerified: false }))),
    logout: vi.fn(() => Promise.resolve({ serverConfirmed: true })),
    verify: vi.fn(() => Promise.resolve(meOf(ada))),
    resend: vi.fn(() => Promise.resolve(null)),
    changeAccount: vi.fn(() => Promise.resolve(meOf(ada))),
    ...overrides,
  };
  return { sources, emit: (view: SessionView) => emit(view) };
}

async function startedStore(overrides: Partial<SessionSources> = {}) {
  const fake = fakeSources(overrides);
  const store = createSessionStore(fake.sources);
  store.subscribe(() => undefined);
  await settle();
  return { store, ...fake };
}

describe('account store start', () => {
  it('reads nothing until the first subscriber, then listens and refreshes once', async () => {
    const { sources } = fakeSources();
    const store = createSessionStore(sources);
    expect(store.snapshot()).toEqual({ status: 'signing-in', user: null, me: null, error: null, protected: false });
    expect(sources.session).not.toHaveBeenCalled();
    store.subscribe(() => undefined);
    store.subscribe(() => undefined);
    await settle();
    expect(sources.listen).toHaveBeenCalledTimes(1);
    expect(sources.session).toHaveBeenCalledTimes(1);
    expect(store.snapshot()).toMatchObject({ status: 'signed-in', user: ada, me: meOf(ada), protected: true });
  });
});

describe('site-session payloads', () => {
  it('a signed-out payload clears the user and me', async () => {
    const { store, emit } = await startedStore();
    emit(signedOut);
    expect(store.snapshot()).toMatchObject({ status: 'signed-out', user: null, me: null, protected: false });
  });

  it('a signed-in payload without a user keeps the held user and its me', async () => {
    const { store, emit } = await startedStore();
    emit({ signedIn: true, user: null, protected: false });
    expect(store.snapshot()).toMatchObject({ status: 'signed-in', user: ada, me: meOf(ada), protected: false });
  });

  it("a payload naming another user drops the previous user's me", async () => {
    const { store, emit } = await startedStore();
    emit(signedIn(bob));
    expect(store.snapshot()).toMatchObject({ status: 'signed-in', user: bob, me: null });
  });
});

describe('refresh', () => {
  const failure = (kind: string) => () => Promise.reject({ kind });

  it.each<[string, Partial<SessionSources>, Partial<SessionSnapshot>]>([
    ['a signed-out session', { session: () => Promise.resolve({ ...signedOut, protected: true }) }, { status: 'signed-out', user: null, protected: true }],
    ['a me without a user', { me: () => Promise.resolve(meOf(null)) }, { status: 'signed-out', user: null, me: meOf(null) }],
    ['unauthenticated', { me: failure('unauthenticated') }, { status: 'signed-out', user: null, error: { kind: 'unauthenticated' } }],
    ['a server failure', { me: failure('server') }, { status: 'error', error: { kind: 'server' } }],
    ['a failed session read', { session: failure('internal') }, { status: 'error', user: null }],
  ])('settles on %s', async (_name, overrides, expected) => {
    const { store } = await startedStore(overrides);
    expect(store.snapshot()).toMatchObject(expected);
  });

  it.each(['offline', 'timeout', 'unavailable', 'rateLimited'])('keeps a known user through %s and records it', async (kind) => {
    const { store, sources } = await startedStore();
    vi.mocked(sources.me).mockRejectedValueOnce({ kind });
    await store.refresh();
    expect(store.snapshot()).toMatchObject({ status: 'signed-in', user: ada, error: { kind } });
  });

  it('an offline first refresh holds the session user and stays signed in', async () => {
    const { store } = await startedStore({ me: failure('offline') });
    expect(store.snapshot()).toMatchObject({ status: 'signed-in', user: ada, error: { kind: 'offline' } });
  });

  it('waits as signing-in with the session user until me answers', async () => {
    let answer!: (me: Me) => void;
    const { store } = await startedStore({ me: () => new Promise((resolve) => (answer = resolve)) });
    expect(store.snapshot()).toMatchObject({ status: 'signing-in', user: ada });
    expect(store.gate()).toBeNull();
    answer(meOf(ada));
    await settle();
    expect(store.snapshot().status).toBe('signed-in');
  });
});

describe('sign-in, sign-up and sign-out', () => {
  it('a sign-in answers true and stores the user and me', async () => {
    const { store, sources } = await startedStore({ session: () => Promise.resolve(signedOut) });
    await expect(store.signIn('ada@example.test', 'a long password 1', 'en')).resolves.toBe(true);
    expect(sources.login).toHaveBeenCalledWith('ada@example.test', 'a long password 1', 'en');
    expect(store.snapshot()).toMatchObject({ status: 'signed-in', user: ada, me: meOf(ada), error: null });
  });

  it('a failed sign-in answers false, signs out and keeps the error', async () => {
    const { store } = await startedStore({ login: () => Promise.reject({ kind: 'wrongCredentials' }) });
    await expect(store.signIn('ada@example.test', 'wrong', 'en')).resolves.toBe(false);
    expect(store.snapshot()).toMatchObject({ status: 'signed-out', user: null, me: null, error: { kind: 'wrongCredentials' } });
  });

  it('clears the error and shows signing-in while the call runs', async () => {
    let answer!: (me: Me) => void;
    const { store } = await startedStore({ register: () => new Promise((resolve) => (answer = resolve)) });
    const done = store.signUp({ name: 'Ada', email: 'ada@example.test', password: 'x', locale: 'en' });
    expect(store.snapshot()).toMatchObject({ status: 'signing-in', error: null });
    answer(meOf({ ...ada, emailVerified: false }));
    await expect(done).resolves.toBe(true);
    expect(store.gate()).toBe('verify');
  });

  it('signs out whatever the site answers', async () => {
    const { store } = await startedStore({ logout: () => Promise.reject({ kind: 'offline' }) });
    await expect(store.logout()).resolves.toBeUndefined();
    expect(store.snapshot()).toMatchObject({ status: 'signed-out', user: null, me: null });
  });
});

describe('verify, resend and account change', () => {
  it('verify stores the answer and keeps the held user when it names none', async () => {
    const { store, sources } = await startedStore();
    vi.mocked(sources.verify).mockResolvedValueOnce({ user: null });
    await expect(store.verify('link')).resolves.toEqual({ user: null });
    expect(store.snapshot()).toMatchObject({ status: 'signed-in', user: ada, me: { user: null } });
  });

  it('verify hands a failure back and leaves the state', async () => {
    const { store } = await startedStore({ verify: () => Promise.reject({ kind: 'validation', field: 'token' }) });
    const before = store.snapshot();
    await expect(store.verify('bad')).rejects.toMatchObject({ kind: 'validation' });
    expect(store.snapshot()).toBe(before);
  });

  it('resend passes the language and rejects with the failure', async () => {
    const { store, sources } = await startedStore();
    await store.resend('tr');
    expect(sources.resend).toHaveBeenCalledWith('tr');
    vi.mocked(sources.resend).mockRejectedValueOnce({ kind: 'rateLimited' });
    await expect(store.resend('en')).rejects.toMatchObject({ kind: 'rateLimited' });
  });

  it('an account change without a user in its answer signs out', async () => {
    const { store } = await startedStore({ changeAccount: () => Promise.resolve(meOf(null)) });
    await store.changeAccount({ action: 'signOutEverywhere' });
    expect(store.snapshot()).toMatchObject({ status: 'signed-out', user: null });
  });
});

describe('gate', () => {
  const base: SessionSnapshot = { status: 'signed-in', user: ada, me: null, error: null, protected: false };
  it.each<[string, Partial<SessionSnapshot>, ReturnType<typeof gateOf>]>([
    ['signing in with no user', { status: 'signing-in', user: null }, 'checking'],
    ['signing in with a known user', { status: 'signing-in' }, null],
    ['no user', { user: null }, 'signin'],
    ['signed out', { status: 'signed-out' }, 'signin'],
    ['an error', { status: 'error' }, 'signin'],
    ['an unconfirmed e-mail', { user: { ...ada, emailVerified: false } }, 'verify'],
    ['a confirmed user', {}, null],
  ])('%s', (_name, change, gate) => {
    expect(gateOf({ ...base, ...change })).toBe(gate);
  });
});
