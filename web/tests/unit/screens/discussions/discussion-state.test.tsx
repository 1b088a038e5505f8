// @vitest-environment jsdom
import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { SessionGate, SessionSnapshot, SessionStore } from '../../../../src/ipc/session-store';
import { SiteFailure } from '../../../../src/ipc/site-call';
import { useDataLoader } from '../../../../src/screens/discussions/data-loader';
import type { DiscussionWriter, VoteKind } from '../../../../src/screens/discussions/discussion-model';
import { FLASH_MS, useDiscussionState } from '../../../../src/screens/discussions/discussion-state';
import { deferred, type Deferred } from '../../support/deferred';
import { renderHook } from '../../support/render';

interface FakeStore extends SessionStore {
  setGate(gate: SessionGate): void;
}

function fakeStore(initial: SessionGate = null): FakeStore {
  let gate = initial;
  const listeners = new Set<() => void>();
  const snapshot: SessionSnapshot = {
    status: 'signed-in',
    user: { id: 'u1', name: 'Ada', email: 'ada@example.test', joined: null, emailVerified: true, locale: 'en' },
    me: null,
    error: null,
    protected: true,
  };
  return {
    snapshot: () => snapshot,
    gate: () => gate,
    subscribe(listener: () => void) {
      listeners.add(listener);
      return () => {
        listeners.delete(listener);
      };
    },
    setGate(next: SessionGate) {
      gate = next;
      for (const listener of [...listeners]) listener();
    },
  } as unknown as FakeStore;
}

interface FakeWriter extends DiscussionWriter {
  votes: Array<{ kind: VoteKind; id: string; answer: Deferred<{ voted: boolean; votes: number }> }>;
  comments: Array<{ args: unknown; answer: Deferred<{ id: string }> }>;
}

function fakeWriter(): FakeWriter {
  const votes: FakeWriter['votes'] = [];
  const comments: FakeWriter['comments'] = [];
  return {
    votes,
    comments,
    createTopic: () => Promise.resolve({ id: 't-new' }),
    comment(args) {
      const answer = deferred<{ id: string }>();
      comments.push({ args, answer });
      return answer.promise;
    },
    vote(kind, id) {
      const answer = deferred<{ voted: boolean; votes: number }>();
      votes.push({ kind, id, answer });
      return answer.promise;
    },
  };
}

const settle = () => act(async () => undefined);

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

function mount(gate: SessionGate = null) {
  const store = fakeStore(gate);
  const writer = fakeWriter();
  const hook = renderHook(() => useDiscussionState({ writer, store }), null);
  return { store, writer, hook };
}

describe('votes', () => {
  it('shows the toggle at once and sends one request for two fast presses', async () => {
    const { writer, hook } = mount();
    act(() => {
      hook.value.shared.vote('topic', 't1', { voted: false, votes: 4 });
      hook.value.shared.vote('topic', 't1', { voted: false, votes: 4 });
    });
    expect(writer.votes).toHaveLength(1);
    expect(hook.value.shared.votes['topic:t1']).toMatchObject({ voted: true, votes: 5, pending: true });
    writer.votes[0]?.answer.resolve({ voted: true, votes: 9 });
    await settle();
    // The site's answer replaces the optimistic count.
    expect(hook.value.shared.votes['topic:t1']).toMatchObject({ voted: true, votes: 9, pending: false });
    hook.unmount();
  });

  it('restores the count from before the press when the vote fails, and flashes why', async () => {
    const { writer, hook } = mount();
    act(() => hook.value.shared.vote('comment', 'c1', { voted: true, votes: 0 }));
    // Never below 0, even when the row said it was voted with no count.
    expect(hook.value.shared.votes['comment:c1']).toMatchObject({ voted: false, votes: 0, pending: true });
    writer.votes[0]?.answer.reject(new SiteFailure({ kind: 'forbidden', code: 'uye' }));
    await settle();
    expect(hook.value.shared.votes['comment:c1']).toMatchObject({ voted: true, votes: 0, pending: false });
    expect(hook.value.flash).toBe('Your vote was not saved: join this community to vote.');
    hook.unmount();
  });

  it.each([
    [{ kind: 'rateLimited', retryAfter: 61 }, 'Your vote was not saved: too many votes for now. Try again in 2 min.'],
    [{ kind: 'offline' }, 'Your vote was not saved. You are offline. Your text is kept here; send it when the connection is back.'],
  ] as const)('flashes a failed vote: %j', async (error, text) => {
    const { writer, hook } = mount();
    act(() => hook.value.shared.vote('topic', 't1', { voted: false, votes: 2 }));
    writer.votes[0]?.answer.reject(new SiteFailure(error));
    await settle();
    expect(hook.value.flash).toBe(text);
    hook.unmount();
  });

  it('asks to sign in or verify instead of voting, and a refused session raises the notice', async () => {
    const { writer, hook, store } = mount('checking');
    act(() => hook.value.shared.vote('topic', 't1', { voted: false, votes: 1 }));
    expect(hook.value.notice).toBeNull();
    act(() => store.setGate('signin'));
    act(() => hook.value.shared.vote('topic', 't1', { voted: false, votes: 1 }));
    expect(hook.value.notice).toBe('signin');
    // A sign-in notice goes once the gate asks only for the verification.
    act(() => store.setGate('verify'));
    expect(hook.value.notice).toBeNull();
    act(() => hook.value.shared.vote('topic', 't1', { voted: false, votes: 1 }));
    expect(hook.value.notice).toBe('verify');
    // A reply vote does not need a verified address.
    act(() => hook.value.shared.vote('comment', 'c1', { voted: false, votes: 1 }));
    expect(writer.votes.map((vote) => vote.id)).toEqual(['c1']);
    writer.votes[0]?.answer.reject(new SiteFailure({ kind: 'unauthenticated' }));
    await settle();
    expect(hook.value.notice).toBe('signin');
    act(() => store.setGate(null));
    expect(hook.value.notice).toBeNull();
    hook.unmount();
  });
});

describe('flash', () => {
  it('clears itself 6 seconds after it was last set', () => {
    const { hook } = mount();
    act(() => hook.value.setFlash('first'));
    act(() => vi.advanceTimersByTime(FLASH_MS - 1000));
    act(() => hook.value.setFlash('second'));
    act(() => vi.advanceTimersByTime(FLASH_MS - 1));
    expect(hook.value.flash).toBe('second');
    act(() => vi.advanceTimersByTime(1));
    expect(hook.value.flash).toBe('');
    hook.unmount();
  });
});

describe('local replies', () => {
  it('shows a reply while sending, takes the site id, and drops it once the loaded thread holds that id', async () => {
    vi.setSystemTime(new Date('2026-03-01T10:00:00Z'));
    const { writer, hook } = mount();
    let sent!: Promise<void>;
    act(() => {
      sent = hook.value.shared.send('topic:t1', { target: 'konu:t1', kind: 'Yorum' }, 'Hello there');
    });
    expect(writer.comments[0]?.args).toEqual({ target: 'konu:t1', text: 'Hello there', kind: 'Yorum', parent: null });
    const [sending] = hook.value.shared.local['topic:t1'] ?? [];
    expect(sending).toMatchObject({ text: 'Hello there', name: 'Ada', state: 'sending', at: '2026-03-01T10:00:00.000Z' });
    expect(sending?.id).toMatch(/^local-1772359200000-[0-9a-z]{5}$/);
    writer.comments[0]?.answer.resolve({ id: 'c77' });
    await act(async () => sent);
    expect(hook.value.shared.local['topic:t1']).toMatchObject([{ id: 'c77', state: 'sent' }]);
    act(() => hook.value.shared.settle('topic:t1', ['c1', 'c2']));
    expect(hook.value.shared.local['topic:t1']).toHaveLength(1);
    act(() => hook.value.shared.settle('topic:t1', ['c1', 'c77']));
    expect(hook.value.shared.local['topic:t1']).toEqual([]);
    hook.unmount();
  });

  it('removes a failed reply and passes the failure on', async () => {
    const { writer, hook } = mount();
    let sent!: Promise<void>;
    act(() => {
      sent = hook.value.shared.send('comment:c1', { target: 'urun:p1', parent: 'c1' }, 'On the product');
    });
    expect(writer.comments[0]?.args).toEqual({ target: 'urun:p1', text: 'On the product', kind: null, parent: 'c1' });
    const failure = new SiteFailure({ kind: 'rateLimited', retryAfter: 30 });
    writer.comments[0]?.answer.reject(failure);
    await act(async () => {
      await expect(sent).rejects.toBe(failure);
    });
    expect(hook.value.shared.local['comment:c1']).toEqual([]);
    hook.unmount();
  });
});

describe('data loader', () => {
  it('drops a stale answer and keeps the previous one shown while the next is out', async () => {
    const calls: Array<Deferred<string>> = [];
    const load = () => {
      const answer = deferred<string>();
      calls.push(answer);
      return answer.promise;
    };
    const hook = renderHook((key: string) => useDataLoader(key, load), 'page-1' as string);
    calls[0]?.resolve('first');
    await settle();
    expect(hook.value).toMatchObject({ status: 'ready', value: 'first' });
    hook.rerender('page-2');
    hook.rerender('page-3');
    expect(hook.value).toMatchObject({ status: 'loading', value: null, previous: 'first' });
    // The answer to page 2 arrives after page 3 was asked for: it is dropped.
    calls[1]?.resolve('second');
    await settle();
    expect(hook.value).toMatchObject({ status: 'loading', previous: 'first' });
    calls[2]?.reject(new Error('down'));
    await settle();
    expect(hook.value).toMatchObject({ status: 'failed', value: null, previous: 'first' });
    act(() => hook.value.retry());
    expect(calls).toHaveLength(4);
    calls[3]?.resolve('third');
    await settle();
    expect(hook.value).toMatchObject({ status: 'ready', value: 'third', previous: 'third' });
    hook.unmount();
  });
});
