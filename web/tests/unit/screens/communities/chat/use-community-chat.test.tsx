// @vitest-environment jsdom
// One community chat on fake timers: the first load and its generation, the poll's pace after
// activity and quiet, no poll while the window is hidden and one at once when shown again, the
// polls that stop the chat, read marks only above the last one sent, earlier messages, sending
// with its failures and the gate, the slow-mode block with the owner's and the moderators'
// exemption, the send whose answer was lost but which the site stored, and own deletes on the
// 15 s clock.
import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi, type Mock } from 'vitest';
import type { ChatMessage, ChatPage, CommunityPerson } from '../../../../../src/ipc/community-types';
import { SiteFailure } from '../../../../../src/ipc/site-call';
import type { SiteErrorRecord } from '../../../../../src/ipc/site-errors';
import { countdownText, mayDeleteOwn } from '../../../../../src/screens/communities/chat/chat-model';
import { useCommunityChat, type ChatCalls, type ChatSettings } from '../../../../../src/screens/communities/chat/use-community-chat';
import { renderHook, type HookHandle } from '../../../support/render';
import { deferred } from '../../../support/deferred';

const START = Date.parse('2026-12-19T10:00:00Z');
const ME: CommunityPerson = { id: 'u-me', name: 'Me Myself', handle: 'me', mate: null, avatar: null, staff: false };
const BEA: CommunityPerson = { id: 'u-bea', name: 'Bea Novak', handle: 'bea', mate: null, avatar: null, staff: false };

function message(id: number, options: { mine?: boolean; text?: string; at?: number; sender?: CommunityPerson | null } = {}): ChatMessage {
  const mine = options.mine ?? false;
  return { id, text: options.text ?? `m${id}`, at: new Date(options.at ?? START).toISOString(), mine, sender: options.sender === undefined ? (mine ? ME : BEA) : options.sender };
}

function chatPage(items: ChatMessage[], extra: Partial<ChatPage> = {}): ChatPage {
  return { items, more: false, lastRead: null, slow: null, moderator: false, ...extra };
}

type Fakes = { [K in keyof ChatCalls]: Mock<ChatCalls[K]> };

function fakes(first: ChatPage): Fakes {
  return {
    page: vi.fn((_id: string, after: number | null, before: number | null) => Promise.resolve(after === null && before === null ? first : chatPage([]))),
    send: vi.fn((_id: string, text: string) => Promise.resolve(message(500, { mine: true, text, at: Date.now() }))),
    read: vi.fn(() => Promise.resolve(null)),
    remove: vi.fn(() => Promise.resolve(null)),
    members: vi.fn(() => Promise.resolve({ items: [], next: null })),
  };
}

const SETTINGS: ChatSettings = { communityId: 'lint-circle', slow: null, canWrite: true, isOwner: false };

let handle: HookHandle<ChatSettings, ReturnType<typeof useCommunityChat>> | null = null;

function open(f: Fakes, settings: Partial<ChatSettings> = {}) {
  handle = renderHook((given: ChatSettings) => useCommunityChat(given, f), { ...SETTINGS, ...settings });
  return handle;
}

const advance = (ms: number) =>
  act(async () => {
    await vi.advanceTimersByTimeAsync(ms);
  });
const flush = () => advance(0);
const failure = (error: SiteErrorRecord) => Promise.reject(new SiteFailure(error));

function setVisibility(state: 'visible' | 'hidden') {
  Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => state });
  act(() => {
    document.dispatchEvent(new Event('visibilitychange'));
  });
}

const polls = (f: Fakes) => f.page.mock.calls.filter(([, after]) => after !== null);
const ids = (view: HookHandle<ChatSettings, ReturnType<typeof useCommunityChat>>) => view.value.entries.map((entry) => entry.id);

beforeEach(() => {
  vi.useFakeTimers({ now: START });
  setVisibility('visible');
});

afterEach(() => {
  handle?.unmount();
  handle = null;
  vi.useRealTimers();
});

describe('the first load', () => {
  it('lists the messages by id, keeps the read mark, marks read and asks to scroll to the divider', async () => {
    const f = fakes(chatPage([message(9), message(4)], { lastRead: 4, more: true, slow: 15, moderator: true }));
    const view = open(f);
    expect(view.value.status).toBe('loading');
    await flush();
    expect(f.page).toHaveBeenCalledWith('lint-circle', null, null);
    expect(ids(view)).toEqual([4, 9]);
    expect(view.value).toMatchObject({ status: 'ready', more: true, mark: 4, slow: 15, moderator: true });
    expect(view.value.scrollAsk.current).toBe('divider');
    expect(f.read.mock.calls).toEqual([['lint-circle', 9]]);
  });

  it('sends no read mark when everything listed is read already', async () => {
    const f = fakes(chatPage([message(3)], { lastRead: 3 }));
    open(f);
    await flush();
    expect(f.read).not.toHaveBeenCalled();
  });

  it('takes the page’s slow seconds when the answer has none, and a negative answer as off', async () => {
    const kept = open(fakes(chatPage([])), { slow: 20 });
    await flush();
    expect(kept.value.slow).toBe(20);
    kept.unmount();
    const off = open(fakes(chatPage([], { slow: -3 })), { slow: 20 });
    await flush();
    expect(off.value.slow).toBe(0);
  });

  it('drops the answer of an earlier generation after a reload', async () => {
    const f = fakes(chatPage([]));
    const late = deferred<ChatPage>();
    f.page.mockImplementationOnce(() => late.promise);
    const view = open(f);
    act(() => view.value.reload());
    await flush();
    expect(ids(view)).toEqual([]);
    late.resolve(chatPage([message(1)]));
    await flush();
    expect(ids(view)).toEqual([]);
    expect(view.value.status).toBe('ready');
  });

  it('shows a failed load and loads again on reload', async () => {
    const f = fakes(chatPage([message(2)]));
    f.page.mockImplementationOnce(() => failure({ kind: 'forbidden', code: 'uye-degil' }));
    const view = open(f);
    await flush();
    expect(view.value.status).toBe('error');
    expect(view.value.failure).toEqual({ kind: 'forbidden', code: 'uye-degil' });
    act(() => view.value.reload());
    await flush();
    expect(ids(view)).toEqual([2]);
  });
});

describe('polling', () => {
  it('polls after the newest confirmed id every 8 s, then every 30 s after two minutes of quiet', async () => {
    const f = fakes(chatPage([message(4), message(9)]));
    open(f);
    await flush();
    await advance(7_999);
    expect(polls(f)).toHaveLength(0);
    await advance(1);
    expect(polls(f)).toEqual([['lint-circle', 9, null]]);
    // Quiet polls at 16 s … 120 s keep the 8 s pace; the poll at 128 s is 2 min 8 s after the
    // load, so the next one waits 30 s.
    await advance(120_000);
    const at128 = polls(f).length;
    expect(at128).toBe(16);
    await advance(29_999);
    expect(polls(f)).toHaveLength(at128);
    await advance(1);
    expect(polls(f)).toHaveLength(at128 + 1);
  });

  it('waits 30 s once the last activity is 2 min 1 s old, and 8 s again after a new message', async () => {
    const f = fakes(chatPage([message(1)]));
    open(f);
    await flush();
    await advance(121_000);
    const before = polls(f).length;
    f.page.mockImplementationOnce(() => Promise.resolve(chatPage([message(2)])));
    // The poll at 128 s brings a message: activity now, so the next poll is 8 s later.
    await advance(7_000);
    expect(polls(f)).toHaveLength(before + 1);
    await advance(8_000);
    expect(polls(f)).toHaveLength(before + 2);
  });

  it('never polls while hidden, polls once at once when shown, and marks read then', async () => {
    const f = fakes(chatPage([message(1)], { lastRead: 1 }));
    open(f);
    await flush();
    setVisibility('hidden');
    await advance(60_000);
    expect(polls(f)).toHaveLength(0);
    f.page.mockImplementationOnce(() => Promise.resolve(chatPage([message(2)])));
    setVisibility('visible');
    await flush();
    expect(polls(f)).toHaveLength(1);
    expect(f.read.mock.calls).toEqual([['lint-circle', 2]]);
    await advance(8_000);
    expect(polls(f)).toHaveLength(2);
  });

  it('sends a read mark only while visible and only above the last one sent', async () => {
    const f = fakes(chatPage([message(5)], { lastRead: 5 }));
    const view = open(f);
    await flush();
    expect(f.read).not.toHaveBeenCalled();
    f.page.mockImplementationOnce(() => Promise.resolve(chatPage([message(6)])));
    await advance(8_000);
    expect(f.read.mock.calls).toEqual([['lint-circle', 6]]);
    // The own message's id counts as sent: the poll that brings it marks nothing.
    act(() => {
      view.value.send('hello');
    });
    await flush();
    f.page.mockImplementationOnce(() => Promise.resolve(chatPage([message(500, { mine: true, text: 'hello' })])));
    await advance(8_000);
    expect(f.read.mock.calls).toEqual([['lint-circle', 6]]);
  });

  it.each(['unauthenticated', 'forbidden', 'notFound'] as const)('stops on %s and shows the error', async (kind) => {
    const f = fakes(chatPage([message(1)]));
    const view = open(f);
    await flush();
    f.page.mockImplementationOnce(() => failure({ kind }));
    await advance(8_000);
    expect(view.value.status).toBe('error');
    await advance(60_000);
    expect(polls(f)).toHaveLength(1);
  });

  it('goes on after another failure', async () => {
    const f = fakes(chatPage([message(1)]));
    const view = open(f);
    await flush();
    f.page.mockImplementationOnce(() => failure({ kind: 'offline' }));
    await advance(16_000);
    expect(polls(f)).toHaveLength(2);
    expect(view.value.status).toBe('ready');
  });

  it('merges new messages, drops listed ones, shows the jump button only when scrolled up, and announces the sender', async () => {
    const f = fakes(chatPage([message(1)]));
    const view = open(f);
    await flush();
    view.value.reader.current.atBottom = false;
    f.page.mockImplementationOnce(() => Promise.resolve(chatPage([message(1), message(2, { sender: null }), message(3)], { slow: 10 })));
    await advance(8_000);
    expect(ids(view)).toEqual([1, 2, 3]);
    expect(view.value.slow).toBe(10);
    expect(view.value.unseen).toBe(true);
    expect(view.value.announcement).toBe('');
    await advance(20);
    expect(view.value.announcement).toBe('New message from Bea Novak.');
    act(() => view.value.caughtUp());
    expect(view.value.unseen).toBe(false);

    view.value.reader.current.atBottom = true;
    f.page.mockImplementationOnce(() => Promise.resolve(chatPage([message(4, { sender: null })])));
    await advance(8_000);
    expect(view.value.unseen).toBe(false);
    expect(view.value.scrollAsk.current).toBe('end');
    await advance(20);
    expect(view.value.announcement).toBe('New message.');
  });

  it('stops when the panel closes', async () => {
    const f = fakes(chatPage([message(1)]));
    const view = open(f);
    await flush();
    view.unmount();
    handle = null;
    await advance(60_000);
    expect(polls(f)).toHaveLength(0);
  });
});

describe('earlier messages', () => {
  it('asks before the oldest confirmed id, merges them, keeps the distance and takes `more`', async () => {
    const f = fakes(chatPage([message(10), message(11)], { more: true }));
    const view = open(f);
    await flush();
    f.page.mockImplementationOnce(() => Promise.resolve(chatPage([message(8), message(9)], { more: false })));
    act(() => view.value.earlier());
    act(() => view.value.earlier());
    expect(view.value.loadingEarlier).toBe(true);
    await flush();
    expect(f.page.mock.calls.filter(([, , before]) => before !== null)).toEqual([['lint-circle', null, 10]]);
    expect(ids(view)).toEqual([8, 9, 10, 11]);
    expect(view.value).toMatchObject({ more: false, loadingEarlier: false });
    expect(view.value.scrollAsk.current).toBe('keep');
  });

  it('changes nothing on a failure', async () => {
    const f = fakes(chatPage([message(10)], { more: true }));
    const view = open(f);
    await flush();
    f.page.mockImplementationOnce(() => failure({ kind: 'offline' }));
    act(() => view.value.earlier());
    await flush();
    expect(view.value).toMatchObject({ more: true, loadingEarlier: false });
    expect(ids(view)).toEqual([10]);
  });
});

describe('sending', () => {
  it('shows a pending entry, then the confirmed message, and refuses blank and too long texts', async () => {
    const f = fakes(chatPage([message(1)]));
    const sent = deferred<ChatMessage>();
    f.send.mockImplementationOnce(() => sent.promise);
    const view = open(f);
    await flush();
    let taken = false;
    act(() => {
      taken = view.value.send('  hello  ');
    });
    expect(taken).toBe(true);
    expect(f.send).toHaveBeenCalledWith('lint-circle', 'hello');
    expect(view.value.entries.at(-1)).toMatchObject({ id: 't1', text: 'hello', pending: true, mine: true });
    expect(view.value.scrollAsk.current).toBe('end');
    sent.resolve(message(7, { mine: true, text: 'hello' }));
    await flush();
    expect(ids(view)).toEqual([1, 7]);
    expect(view.value.send('   ')).toBe(false);
    expect(view.value.send('x'.repeat(1001))).toBe(false);
    expect(f.send).toHaveBeenCalledTimes(1);
  });

  it('keeps a failed text with its error, retries it as the same entry and removes it without a call', async () => {
    const f = fakes(chatPage([]));
    f.send.mockImplementationOnce(() => failure({ kind: 'validation', code: 'icerik', field: 'text' }));
    f.send.mockImplementationOnce(() => failure({ kind: 'offline' }));
    const view = open(f);
    await flush();
    act(() => {
      view.value.send('spam words');
    });
    await flush();
    expect(view.value.entries).toEqual([
      expect.objectContaining({
        id: 't1',
        pending: false,
        error: 'The message was not sent: it is empty, too long, has more than three links or words that are not allowed.',
      }),
    ]);
    act(() => view.value.retry('t1'));
    expect(view.value.entries[0]).toMatchObject({ id: 't1', pending: true, error: null });
    await flush();
    expect(view.value.entries[0]).toMatchObject({ id: 't1', pending: false });
    act(() => view.value.discard('t1'));
    expect(view.value.entries).toEqual([]);
    expect(f.send).toHaveBeenCalledTimes(2);
  });

  it.each([
    ['unauthenticated', 'signin'],
    ['emailUnverified', 'verify'],
  ] as const)('a send failing with %s asks for the %s gate', async (kind, gate) => {
    const f = fakes(chatPage([]));
    f.send.mockImplementationOnce(() => failure({ kind }));
    const view = open(f);
    await flush();
    act(() => {
      view.value.send('hi');
    });
    await flush();
    expect(view.value.sendGate).toBe(gate);
    expect(view.value.entries[0]).toMatchObject({ pending: false });
  });

  describe('when the answer was lost (a 2xx without the message)', () => {
    it('looks once and takes the stored message in place of the failed entry', async () => {
      const f = fakes(chatPage([message(3)]));
      f.send.mockImplementationOnce(() => failure({ kind: 'server', status: 201, code: 'bad-response' }));
      const view = open(f);
      await flush();
      f.page.mockImplementationOnce(() => Promise.resolve(chatPage([message(4), message(5, { mine: true, text: 'hello' })])));
      act(() => {
        view.value.send('hello');
      });
      await flush();
      expect(f.page.mock.calls.at(-1)).toEqual(['lint-circle', 3, null]);
      expect(ids(view)).toEqual([3, 4, 5]);
      expect(f.send).toHaveBeenCalledTimes(1);
    });

    it('offers Retry when the text did not arrive, or the look failed', async () => {
      const f = fakes(chatPage([message(3)]));
      f.send.mockImplementation(() => failure({ kind: 'server', status: 201, code: 'bad-response' }));
      const view = open(f);
      await flush();
      f.page.mockImplementationOnce(() => Promise.resolve(chatPage([message(4, { mine: true, text: 'other text' })])));
      act(() => {
        view.value.send('hello');
      });
      await flush();
      expect(view.value.entries.at(-1)).toMatchObject({ id: 't1', pending: false });
      expect((view.value.entries.at(-1) as { error: string }).error).not.toBe('');
      f.page.mockImplementationOnce(() => failure({ kind: 'offline' }));
      act(() => view.value.retry('t1'));
      await flush();
      expect(view.value.entries.at(-1)).toMatchObject({ id: 't1', pending: false });
    });
  });
});

describe('slow mode', () => {
  const tenSecondsOld = () => chatPage([message(1, { mine: true, at: START - 10_000 })], { slow: 30 });

  it('blocks for the rest of the interval after the own newest message: 0:20, then free', async () => {
    const f = fakes(tenSecondsOld());
    const view = open(f);
    await flush();
    expect(countdownText(view.value.blockedUntil - view.value.now)).toBe('0:20');
    expect(view.value.slowApplies).toBe(true);
    let taken = true;
    act(() => {
      taken = view.value.send('too soon');
    });
    expect(taken).toBe(false);
    await advance(1_000);
    expect(countdownText(view.value.blockedUntil - view.value.now)).toBe('0:19');
    await advance(19_000);
    expect(view.value.blockedUntil).toBe(0);
    act(() => {
      taken = view.value.send('now');
    });
    expect(taken).toBe(true);
  });

  it('blocks slow seconds after a send and announces it', async () => {
    const f = fakes(chatPage([], { slow: 30 }));
    const view = open(f);
    await flush();
    act(() => {
      view.value.send('first');
    });
    await flush();
    expect(view.value.blockedUntil).toBe(Date.now() + 30_000);
    await advance(20);
    expect(view.value.announcement).toBe('Slow mode: your next message can go in 30 seconds.');
  });

  it.each([
    [0, 1_000],
    [12, 12_000],
  ])('a rateLimited send with retryAfter %i blocks for %i ms', async (retryAfter, blockedMs) => {
    const f = fakes(chatPage([], { slow: 30 }));
    f.send.mockImplementationOnce(() => failure({ kind: 'rateLimited', retryAfter }));
    const view = open(f);
    await flush();
    act(() => {
      view.value.send('hello');
    });
    await flush();
    expect(view.value.blockedUntil - Date.now()).toBe(blockedMs);
    expect(view.value.entries[0]).toMatchObject({ error: 'Slow mode is on: this message waits until the count ends. Then try again.' });
    act(() => view.value.retry('t1'));
    expect(view.value.entries[0]).toMatchObject({ pending: false });
  });

  it.each([
    { who: 'a moderator of the chat', answer: { moderator: true }, settings: {} },
    { who: 'the owner', answer: {}, settings: { isOwner: true } },
  ])('does not hold $who', async ({ answer, settings }) => {
    const f = fakes(chatPage([message(1, { mine: true, at: START - 10_000 })], { slow: 30, ...answer }));
    f.send.mockImplementationOnce(() => failure({ kind: 'rateLimited', retryAfter: 5 }));
    const view = open(f, settings);
    await flush();
    expect(view.value.blockedUntil).toBe(0);
    expect(view.value.slowApplies).toBe(false);
    act(() => {
      view.value.send('first');
    });
    await flush();
    expect(view.value.blockedUntil).toBe(0);
    expect(view.value.entries.at(-1)).toMatchObject({ error: 'You are writing very fast. Wait a moment and try again.' });
    act(() => {
      view.value.send('second');
    });
    await flush();
    act(() => {
      view.value.send('third');
    });
    await flush();
    expect(view.value.blockedUntil).toBe(0);
    expect(f.send).toHaveBeenCalledTimes(3);
  });
});

describe('own deletes', () => {
  it('offers the delete while the own message is under two minutes old, checked every 15 s', async () => {
    const written = START - 5_000;
    const f = fakes(chatPage([message(1, { mine: true, at: written })]));
    const view = open(f);
    await flush();
    const deletable = () => mayDeleteOwn(view.value.entries[0] as ChatMessage, true, view.value.now);
    await advance(written + 119_000 - Date.now());
    expect(deletable()).toBe(true);
    // 120 s after writing is 115 s after the load; the next check runs at 120 s.
    await advance(1_000);
    expect(deletable()).toBe(true);
    await advance(4_999);
    expect(deletable()).toBe(true);
    await advance(1);
    expect(deletable()).toBe(false);
  });

  it('removes a deleted message and announces it; a failure keeps it with its text', async () => {
    const f = fakes(chatPage([message(1, { mine: true }), message(2, { mine: true })]));
    f.remove.mockImplementationOnce(() => failure({ kind: 'notFound' }));
    f.remove.mockImplementationOnce(() => failure({ kind: 'forbidden' }));
    const view = open(f);
    await flush();
    let error: string | null = null;
    await act(async () => {
      error = await view.value.deleteOwn(1);
    });
    expect(error).toBe('This message can no longer be deleted: the two minutes have passed.');
    await act(async () => {
      error = await view.value.deleteOwn(1);
    });
    expect(error).toBe('Messages cannot be deleted while this community is under review.');
    await act(async () => {
      error = await view.value.deleteOwn(2);
    });
    expect(error).toBeNull();
    expect(f.remove).toHaveBeenLastCalledWith('lint-circle', 2);
    expect(ids(view)).toEqual([1]);
    await advance(20);
    expect(view.value.announcement).toBe('Message deleted.');
  });
});

describe('members for suggestions', () => {
  it('loads the first page once', async () => {
    const f = fakes(chatPage([]));
    const view = open(f);
    await flush();
    act(() => view.value.wantMembers());
    act(() => view.value.wantMembers());
    await flush();
    expect(f.members.mock.calls).toEqual([['lint-circle']]);
  });
});
