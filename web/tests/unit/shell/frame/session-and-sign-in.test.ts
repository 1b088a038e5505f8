// Waiting sign-in requests and the loss of the session.
import { describe, expect, it, vi } from 'vitest';
import { SignInRequests, signInStateOf } from '../../../../src/shell/frame/sign-in-requests';
import { watchSession, type SessionWatch } from '../../../../src/shell/frame/session-watch';
import type { SessionSnapshot, SessionStatus } from '../../../../src/ipc/session-store';
import type { SiteUser } from '../../../../src/ipc/types';

const user = (emailVerified: boolean, name = 'Ada'): SiteUser => ({
  id: 'u1',
  name,
  email: 'ada@example.test',
  joined: 1767225600,
  emailVerified,
  locale: 'en',
});

describe('sign-in requests', () => {
  it('grants at once to a signed-in user and a verified one', async () => {
    const requests = new SignInRequests(vi.fn());
    await expect(requests.signIn({ user: user(false) })).resolves.toBe(true);
    await expect(requests.verification({ user: user(true) })).resolves.toBe(true);
    expect(requests.request).toBeNull();
  });

  it('resolves every waiting request in order when the dialog closes, with false', async () => {
    const changes = vi.fn();
    const requests = new SignInRequests(changes);
    const order: string[] = [];
    const first = requests.signIn({ user: null }, 'first').then((granted) => order.push(`first ${granted}`));
    const second = requests.signIn({ user: null }, 'second').then((granted) => order.push(`second ${granted}`));
    expect(requests.request).toEqual({ reason: 'second', step: 'form' });
    requests.close();
    await Promise.all([first, second]);
    expect(order).toEqual(['first false', 'second false']);
    expect(changes).toHaveBeenLastCalledWith(null);
  });

  it.each<[string, 'form' | 'verify', SiteUser | null, boolean, string | null]>([
    ['signed in from the form', 'form', user(false), true, 'Signed in as Ada.'],
    ['signed in without a name', 'form', user(false, ''), true, 'Signed in as ada@example.test.'],
    ['verified', 'verify', user(true), true, 'Email verified.'],
    ['still unverified', 'verify', user(false), false, null],
    ['no user', 'form', null, false, null],
  ])('account report: %s', async (_name, step, reported, granted, toast) => {
    const requests = new SignInRequests(vi.fn());
    const waiting =
      step === 'verify' ? requests.verification({ user: user(false) }) : requests.signIn({ user: null });
    expect(requests.account(reported)).toBe(toast);
    await expect(waiting).resolves.toBe(granted);
    expect(requests.request).toBeNull();
  });

  it('asks a signed-out user to sign in first and grants verification only to a verified account', async () => {
    const requests = new SignInRequests(vi.fn());
    const unverified = requests.verification({ user: null }, 'Verify your email to contact support.');
    expect(requests.request).toEqual({ reason: 'Verify your email to contact support.', step: 'form' });
    requests.account(user(false));
    await expect(unverified).resolves.toBe(false);
    const verified = requests.verification({ user: null });
    requests.account(user(true));
    await expect(verified).resolves.toBe(true);
  });
});

describe('whom a sign-in request takes as signed in', () => {
  const verified = user(true);
  const unverified = user(false);
  it.each<[string, SessionStatus, SiteUser | null, boolean, SiteUser | null]>([
    ['an admitted user', 'signed-in', verified, true, verified],
    ['an admitted user with the e-mail unconfirmed', 'signed-in', unverified, true, unverified],
    ['an admitted user while the session is read again', 'signing-in', verified, true, verified],
    ['a session in error, which the screens ask to sign in again', 'error', verified, true, null],
    ['a user not admitted into the frame', 'signed-in', verified, false, null],
    ['nobody', 'signed-out', null, true, null],
  ])('%s', (_name, status, known, entered, taken) => {
    const session: SessionSnapshot = { status, user: known, me: null, error: null, protected: true };
    expect(signInStateOf(session, entered).user).toBe(taken);
  });

  it('opens the sign-in form for a session in error rather than granting at once', async () => {
    const requests = new SignInRequests(vi.fn());
    const session: SessionSnapshot = { status: 'error', user: verified, me: null, error: { kind: 'server' }, protected: true };
    const waiting = requests.signIn(signInStateOf(session, true));
    expect(requests.request).toEqual({ reason: undefined, step: 'form' });
    requests.account(verified);
    await expect(waiting).resolves.toBe(true);
  });
});

describe('losing the session', () => {
  const signedIn: SessionSnapshot = { status: 'signed-in', user: user(true), me: null, error: null, protected: true };
  const signedOut: SessionSnapshot = { status: 'signed-out', user: null, me: null, error: null, protected: false };
  const erred: SessionSnapshot = { ...signedOut, status: 'error' };
  const fresh: SessionWatch = { lastEmail: null, ownSignOut: false };

  it.each<[string, SessionWatch, SessionSnapshot, boolean, { lost: boolean; announce: boolean }]>([
    ['a session that ends by itself', { lastEmail: 'ada@example.test', ownSignOut: false }, signedOut, true, { lost: true, announce: true }],
    ['an own sign-out', { lastEmail: 'ada@example.test', ownSignOut: true }, signedOut, true, { lost: true, announce: false }],
    ['a user who never entered', { lastEmail: 'ada@example.test', ownSignOut: false }, signedOut, false, { lost: true, announce: false }],
    ['no one signed in before', fresh, signedOut, false, { lost: false, announce: false }],
    ['an error status keeps the frame', { lastEmail: 'ada@example.test', ownSignOut: false }, erred, true, { lost: false, announce: false }],
    ['a signed-in user', fresh, signedIn, true, { lost: false, announce: false }],
  ])('%s', (_name, watch, session, entered, expected) => {
    const change = watchSession(watch, session, entered);
    expect({ lost: change.lost, announce: change.announce }).toEqual(expected);
  });

  it('announces once: the next report after a loss is quiet', () => {
    let watch: SessionWatch = fresh;
    watch = watchSession(watch, signedIn, true).watch;
    const lost = watchSession(watch, signedOut, true);
    expect(lost.announce).toBe(true);
    expect(watchSession(lost.watch, signedOut, false)).toMatchObject({ lost: false, announce: false });
    expect(lost.watch.ownSignOut).toBe(false);
  });
});
