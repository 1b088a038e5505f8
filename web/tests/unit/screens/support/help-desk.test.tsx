// @vitest-environment jsdom
// The help desk behind the session: signed out it shows the sign-in panel and calls nothing,
// unverified the verify panel; the desk loads for the signed-in account, loads again when the
// e-mail changes and drops the answer of the older load; a form with a card number calls nothing.
import { act } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { SupportDesk } from '../../../../src/ipc/support-types';
import type { SiteUser } from '../../../../src/ipc/types';
import { HelpDesk } from '../../../../src/screens/support/help-desk';
import type { SupportCalls } from '../../../../src/screens/support/support-calls';
import { deferred, type Deferred } from '../../support/deferred';
import { renderElement, type Rendered } from '../../support/render-element';
import { sessionFor } from '../../support/session-for';

const ada: SiteUser = { id: 'u-ada-1', name: 'Ada', email: 'ada@example.test', joined: null, emailVerified: true, locale: 'en' };
const bob: SiteUser = { ...ada, id: 'u-bob-1', name: 'Bob', email: 'bob@example.test' };

const settle = () => act(() => new Promise((resolve) => setTimeout(resolve, 0)));

const row = (id: string, subject: string, status = 'acik', updatedAt = 1_760_000_000_000) => ({ id, no: `D-${id}`, kind: 'sorun', subject, status, unread: false, updatedAt });
const deskOf = (...subjects: string[]): SupportDesk => ({ tickets: subjects.map((subject, index) => row(`t${index}`, subject)), reports: [] });

function fakeCalls(desk: () => Promise<SupportDesk>, ticket: SupportCalls['ticket'] = () => Promise.reject(new Error('no thread'))) {
  return {
    desk: vi.fn(desk),
    ticket: vi.fn(ticket),
    create: vi.fn(() => Promise.reject(new Error('no create'))),
    reply: vi.fn(() => Promise.resolve(null)),
    close: vi.fn(() => Promise.resolve(null)),
    allowPublic: vi.fn(() => Promise.resolve(null)),
  } satisfies SupportCalls;
}

let shown: Rendered | null = null;
afterEach(() => {
  shown?.unmount();
  shown = null;
});

const text = () => shown?.container.textContent ?? '';
const button = (name: string) => [...(shown?.container.querySelectorAll('button') ?? [])].find((element) => element.textContent?.trim() === name);

describe('HelpDesk', () => {
  it('signed out shows the sign-in panel, calls nothing, and asks the shell to sign in', async () => {
    const { store } = sessionFor(null);
    const calls = fakeCalls(() => Promise.resolve(deskOf()));
    const requestSignIn = vi.fn(() => Promise.resolve(false));
    shown = renderElement(<HelpDesk calls={calls} store={store} requestSignIn={requestSignIn} />);
    await settle();
    expect(text()).toContain('Sign in to contact support');
    expect(text()).toContain('Requests and answers belong to your zuvskills.example account, so you can follow them on any device.');
    act(() => button('Sign in')?.click());
    await settle();
    expect(requestSignIn).toHaveBeenCalledTimes(1);
    for (const call of Object.values(calls)) expect(call).not.toHaveBeenCalled();
  });

  it('an unverified account shows the verify panel, and a verification reloads the desk', async () => {
    const { store } = sessionFor({ ...ada, emailVerified: false });
    const calls = fakeCalls(() => Promise.resolve(deskOf('Install fails')));
    const requestVerification = vi.fn(() => Promise.resolve(true));
    shown = renderElement(<HelpDesk calls={calls} store={store} requestVerification={requestVerification} />);
    await settle();
    expect(text()).toContain('Verify your email first');
    expect(text()).toContain('The team answers verified accounts, so replies reach you. It takes a minute.');
    const loads = calls.desk.mock.calls.length;
    act(() => button('Verify email')?.click());
    await settle();
    expect(requestVerification).toHaveBeenCalledTimes(1);
    expect(calls.desk.mock.calls.length).toBe(loads + 1);
  });

  it('loads again when the e-mail changes and drops the older answer', async () => {
    const { store, become } = sessionFor(ada);
    const answers: Deferred<SupportDesk>[] = [];
    const calls = fakeCalls(() => {
      const next = deferred<SupportDesk>();
      answers.push(next);
      return next.promise;
    });
    shown = renderElement(<HelpDesk calls={calls} store={store} />);
    await settle();
    expect(answers).toHaveLength(1);
    expect(shown.container.querySelector('[aria-label="Loading your requests"]')).not.toBeNull();
    await become(bob);
    await settle();
    expect(answers).toHaveLength(2);
    await act(async () => answers[1]?.resolve(deskOf("Bob's request")));
    await act(async () => answers[0]?.resolve(deskOf("Ada's request")));
    await settle();
    expect(text()).toContain("Bob's request");
    expect(text()).not.toContain("Ada's request");
  });

  it('with five open requests disables "New request" and shows the limit note', async () => {
    const { store } = sessionFor(ada);
    const calls = fakeCalls(() => Promise.resolve(deskOf('a1', 'a2', 'a3', 'a4', 'a5')));
    shown = renderElement(<HelpDesk calls={calls} store={store} />);
    await settle();
    expect(button('New request')?.disabled).toBe(true);
    expect(text()).toContain('You have 5 open requests, the most at a time. Mark one as resolved to open another.');
    expect(text()).not.toContain('open at a time.');
  });

  it('below the limit counts the open requests, and a resolved one does not count', async () => {
    const { store } = sessionFor(ada);
    const desk = deskOf('a1', 'a2', 'a3', 'a4', 'a5');
    desk.tickets[0] = { ...(desk.tickets[0] as SupportDesk['tickets'][number]), status: 'cozuldu' };
    const calls = fakeCalls(() => Promise.resolve(desk));
    shown = renderElement(<HelpDesk calls={calls} store={store} />);
    await settle();
    expect(button('New request')?.disabled).toBe(false);
    expect(text()).toContain('4 of 5 open at a time.');
  });

  it('opened with a ticket starts in its thread', async () => {
    const { store } = sessionFor(ada);
    const calls = fakeCalls(
      () => Promise.resolve(deskOf()),
      () => Promise.reject({ kind: 'notFound' }),
    );
    shown = renderElement(<HelpDesk calls={calls} store={store} ticket="0a1b2c3d-0000-4000-8000-00000000abcd" />);
    await settle();
    expect(calls.ticket).toHaveBeenCalledWith('0a1b2c3d-0000-4000-8000-00000000abcd');
    expect(text()).toContain('Request not found');
    expect(text()).toContain('It may have been removed: resolved requests are kept for 180 days.');
  });

  it('outside the desktop shows that support works in the app, without "Try again"', async () => {
    const { store } = sessionFor(ada);
    const calls = fakeCalls(() => Promise.reject({ kind: 'desktopOnly' }));
    shown = renderElement(<HelpDesk calls={calls} store={store} />);
    await settle();
    expect(text()).toContain('Support is not open yet');
    expect(text()).toContain('Help & support works in the ZUV skills desktop app.');
    expect(button('Try again')).toBeUndefined();
  });
});
