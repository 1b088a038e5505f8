// @vitest-environment jsdom
// One open conversation on fake timers: the poll's pace after activity and quiet, no poll while
// the window is hidden and one at once when shown again, a gone conversation, marking read,
// undo's window on the 15 s clock, replies with their failures, and the reply whose answer was
// lost but which the site stored.
import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { DirectMessage, Thread } from '../../../../../src/ipc/message-types';
import { SiteFailure } from '../../../../../src/ipc/site-call';
import {
  useConversation,
  type ConversationCalls,
  type ConversationHooks,
  type ConversationPage,
} from '../../../../../src/screens/people/messages/use-conversation';
import { renderHook, type HookHandle } from '../../../support/render';

const START = Date.parse('2026-12-01T10:00:00Z');

function message(id: number, mine = false, text = `m${id}`, at = new Date(START).toISOString()): DirectMessage {
  return { id, mine, text, at };
}

function thread(items: DirectMessage[], state = 'acik', more = false): Thread {
  return { with: { id: 'u-ann', name: 'Ann', handle: 'ann', mate: null, staff: false }, state, items, more };
}

interface Fakes {
  calls: ConversationCalls & { thread: ReturnType<typeof vi.fn>; reply: ReturnType<typeof vi.fn>; act: ReturnType<typeof vi.fn>; undo: ReturnType<typeof vi.fn>; report: ReturnType<typeof vi.fn> };
  hooks: { [K in keyof ConversationHooks]: ReturnType<typeof vi.fn> };
  page: ConversationPage & { refreshNotifications: ReturnType<typeof vi.fn>; flash: ReturnType<typeof vi.fn> };
}

function fakes(first: Thread): Fakes {
  return {
    calls: {
      thread: vi.fn((_id: number, after: number | null, before: number | null) => Promise.resolve(after === null && before === null ? first : thread([], first.state))),
      reply: vi.fn(),
      act: vi.fn(() => Promise.resolve(null)),
      undo: vi.fn(() => Promise.resolve(null)),
      report: vi.fn(() => Promise.resolve(null)),
    },
    hooks: { onBack: vi.fn(), onActivity: vi.fn(), onRead: vi.fn(), onGone: vi.fn(), onAccepted: vi.fn() },
    page: { refreshNotifications: vi.fn(), flash: vi.fn(), mayWrite: () => Promise.resolve(true) },
  } as unknown as Fakes;
}

let handle: HookHandle<undefined, ReturnType<typeof useConversation>> | null = null;

function open(f: Fakes) {
  handle = renderHook(() => useConversation(7, f.hooks, f.page, f.calls), undefined);
  return handle;
}

const advance = (ms: number) => act(async () => {
  await vi.advanceTimersByTimeAsync(ms);
});
const flush = () => advance(0);

function setVisibility(state: 'visible' | 'hidden') {
  Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => state });
  act(() => {
    document.dispatchEvent(new Event('visibilitychange'));
  });
}

const polls = (f: Fakes) => f.calls.thread.mock.calls.filter(([, after]) => after !== null);

beforeEach(() => {
  vi.useFakeTimers({ now: START });
  setVisibility('visible');
});

afterEach(() => {
  handle?.unmount();
  handle = null;
  vi.useRealTimers();
});

describe('useConversation opening', () => {
  it('loads the thread, marks it read and tells the page', async () => {
    const f = fakes(thread([message(3), message(1)]));
    const view = open(f);
    await flush();
    expect(f.calls.thread).toHaveBeenCalledWith(7, null, null);
    expect(view.value.entries.map((entry) => entry.id)).toEqual([1, 3]);
    expect(f.calls.act).toHaveBeenCalledWith(7, 'okundu');
    expect(f.hooks.onRead).toHaveBeenCalledWith(7);
    expect(f.page.refreshNotifications).toHaveBeenCalledTimes(1);
  });

  it('does not mark a message request read', async () => {
    const f = fakes(thread([message(1)], 'istek'));
    open(f);
    await flush();
    expect(f.calls.act).not.toHaveBeenCalled();
    expect(f.hooks.onRead).not.toHaveBeenCalled();
  });

  it('shows the list error text of a failed load', async () => {
    const f = fakes(thread([]));
    f.calls.thread.mockImplementationOnce(() => Promise.reject(new SiteFailure({ kind: 'offline' })));
    const view = open(f);
    await flush();
    expect(view.value.loadError).toBe('No connection to zuvskills.example. Check your network.');
  });
});

describe('useConversation polling', () => {
  it('polls after the newest confirmed id every 8 s while active', async () => {
    const f = fakes(thread([message(4), message(9)]));
    open(f);
    await flush();
    await advance(7_999);
    expect(polls(f)).toHaveLength(0);
    await advance(1);
    expect(polls(f)).toEqual([[7, 9, null]]);
    await advance(8_000);
    expect(polls(f)).toHaveLength(2);
  });

  it('slows to 30 s once the last activity is more than 120 s old', async () => {
    const f = fakes(thread([message(1)]));
    open(f);
    await flush();
    // Polls at 8, 16, … 120 s; the one at 128 s schedules the next after 30 s.
    await advance(128_000);
    const atQuiet = polls(f).length;
    expect(atQuiet).toBe(16);
    await advance(29_999);
    expect(polls(f)).toHaveLength(atQuiet);
    await advance(1);
    expect(polls(f)).toHaveLength(atQuiet + 1);
  });

  it('merges new messages, marks them read and reports the last one as activity', async () => {
    const f = fakes(thread([message(1)]));
    const view = open(f);
    await flush();
    f.calls.act.mockClear();
    f.calls.thread.mockImplementationOnce(() => Promise.resolve(thread([message(3, false, 'later'), message(2, false, 'newest in order')])));
    await advance(8_000);
    expect(view.value.entries.map((entry) => entry.id)).toEqual([1, 2, 3]);
    expect(f.calls.act).toHaveBeenCalledWith(7, 'okundu');
    expect(f.hooks.onActivity).toHaveBeenCalledWith(7, { text: 'newest in order', at: message(2).at, mine: false });
  });

  it('does not mark own new messages read', async () => {
    const f = fakes(thread([message(1)]));
    open(f);
    await flush();
    f.calls.act.mockClear();
    f.calls.thread.mockImplementationOnce(() => Promise.resolve(thread([message(2, true)])));
    await advance(8_000);
    expect(f.calls.act).not.toHaveBeenCalled();
    expect(f.hooks.onActivity).toHaveBeenCalledTimes(1);
  });

  it('does not poll while the window is hidden and polls at once when it is shown again', async () => {
    const f = fakes(thread([message(1)]));
    open(f);
    await flush();
    setVisibility('hidden');
    await advance(60_000);
    expect(polls(f)).toHaveLength(0);
    setVisibility('visible');
    await flush();
    expect(polls(f)).toHaveLength(1);
    await advance(8_000);
    expect(polls(f)).toHaveLength(2);
  });

  it('closes on a gone conversation and polls no more', async () => {
    const f = fakes(thread([message(1)]));
    open(f);
    await flush();
    f.calls.thread.mockImplementationOnce(() => Promise.reject(new SiteFailure({ kind: 'notFound', code: 'yok' })));
    await advance(8_000);
    expect(f.hooks.onGone).toHaveBeenCalledWith(7);
    await advance(120_000);
    expect(polls(f)).toHaveLength(1);
  });

  it('ignores another failure of a poll and keeps polling', async () => {
    const f = fakes(thread([message(1)]));
    open(f);
    await flush();
    f.calls.thread.mockImplementationOnce(() => Promise.reject(new SiteFailure({ kind: 'timeout' })));
    await advance(16_000);
    expect(polls(f)).toHaveLength(2);
    expect(f.hooks.onGone).not.toHaveBeenCalled();
  });

  it('stops polling once the view has closed', async () => {
    const f = fakes(thread([message(1)]));
    open(f);
    await flush();
    handle?.unmount();
    handle = null;
    await advance(60_000);
    setVisibility('visible');
    expect(polls(f)).toHaveLength(0);
  });
});

describe('useConversation undo', () => {
  it('shows Undo at 119 s and hides it at the first clock tick after 120 s', async () => {
    const { canUndo } = await import('../../../../../src/screens/people/messages/message-entries');
    const own = message(1, true, 'mine', new Date(START + 1_000).toISOString());
    const f = fakes(thread([own]));
    const view = open(f);
    await flush();
    await advance(119_000);
    expect(canUndo(own, view.value.now)).toBe(true);
    // The clock ticks at 120 s (the message is then 119 s old) and at 135 s.
    await advance(1_000);
    expect(canUndo(own, view.value.now)).toBe(true);
    await advance(14_999);
    expect(canUndo(own, view.value.now)).toBe(true);
    await advance(1);
    expect(canUndo(own, view.value.now)).toBe(false);
  });

  it('removes the taken-back message, and shows the two-minute text when the site refuses', async () => {
    const f = fakes(thread([message(1, true), message(2, true)]));
    const view = open(f);
    await flush();
    act(() => view.value.undo(1));
    await flush();
    expect(f.calls.undo).toHaveBeenCalledWith(7, 1);
    expect(view.value.entries.map((entry) => entry.id)).toEqual([2]);
    f.calls.undo.mockImplementationOnce(() => Promise.reject(new SiteFailure({ kind: 'notFound' })));
    act(() => view.value.undo(2));
    await flush();
    expect(view.value.entries.map((entry) => entry.id)).toEqual([2]);
    expect(view.value.note).toEqual({ text: 'Messages can only be taken back in the first two minutes.', danger: true });
  });
});

describe('useConversation replies', () => {
  it('shows a pending local entry, then the confirmed message and the activity', async () => {
    const f = fakes(thread([message(1)]));
    let answer: (value: unknown) => void = () => undefined;
    f.calls.reply.mockImplementation(() => new Promise((resolve) => (answer = resolve)));
    const view = open(f);
    await flush();
    let sent: Promise<boolean> = Promise.resolve(false);
    act(() => {
      sent = view.value.send('hello');
    });
    await flush();
    expect(view.value.entries.at(-1)).toMatchObject({ id: 't1', pending: true, text: 'hello' });
    await act(async () => answer({ conversation: 7, message: message(5, true, 'hello') }));
    expect(await sent).toBe(true);
    expect(view.value.entries.map((entry) => entry.id)).toEqual([1, 5]);
    expect(f.hooks.onActivity).toHaveBeenCalledWith(7, { text: 'hello', at: message(5).at, mine: true });
  });

  it('keeps a failed reply with its error text, and Retry sends the same text again', async () => {
    const f = fakes(thread([message(1)]));
    f.calls.reply.mockImplementationOnce(() => Promise.reject(new SiteFailure({ kind: 'rateLimited' })));
    f.calls.reply.mockImplementationOnce(() => Promise.resolve({ conversation: 7, message: message(6, true, 'again') }));
    const view = open(f);
    await flush();
    await act(async () => {
      expect(await view.value.send('again')).toBe(false);
    });
    const text = 'You are writing very fast. Wait a little and try again.';
    expect(view.value.entries.at(-1)).toMatchObject({ id: 't1', pending: false, failed: text });
    expect(view.value.note).toEqual({ text, danger: true });
    act(() => view.value.retry('t1'));
    await flush();
    expect(f.calls.reply).toHaveBeenLastCalledWith(7, 'again');
    expect(view.value.entries.map((entry) => entry.id)).toEqual([1, 6]);
    expect(view.value.note.text).toBe('');
  });

  it('drops a reply whose answer could not be read when a poll finds it stored', async () => {
    const f = fakes(thread([message(4)]));
    f.calls.reply.mockImplementationOnce(() => Promise.reject(new SiteFailure({ kind: 'server', code: 'bad-response', status: 200 })));
    const view = open(f);
    await flush();
    f.calls.thread.mockImplementationOnce(() => Promise.resolve(thread([message(5, true, 'only once')])));
    await act(async () => {
      expect(await view.value.send('only once')).toBe(true);
    });
    expect(f.calls.thread).toHaveBeenLastCalledWith(7, 4, null);
    expect(view.value.entries.map((entry) => entry.id)).toEqual([4, 5]);
    expect(view.value.note.text).toBe('');
  });

  it('offers Retry for such a reply when the poll does not find it', async () => {
    const f = fakes(thread([message(4)]));
    f.calls.reply.mockImplementationOnce(() => Promise.reject(new SiteFailure({ kind: 'server', code: 'bad-response', status: 200 })));
    const view = open(f);
    await flush();
    f.calls.thread.mockImplementationOnce(() => Promise.resolve(thread([message(5, false, 'only once')])));
    await act(async () => {
      expect(await view.value.send('only once')).toBe(false);
    });
    expect(view.value.entries.map((entry) => entry.id)).toEqual([4, 't1']);
    expect(view.value.entries.at(-1)).toMatchObject({ pending: false });
  });

  it('sends nothing when the write gate does not pass', async () => {
    const f = fakes(thread([message(1)]));
    f.page.mayWrite = () => Promise.resolve(false);
    const view = open(f);
    await flush();
    await act(async () => {
      expect(await view.value.send('hello')).toBe(false);
    });
    expect(f.calls.reply).not.toHaveBeenCalled();
    expect(view.value.entries.map((entry) => entry.id)).toEqual([1]);
  });
});

describe('useConversation actions', () => {
  it('accepts a request: marks it read, refreshes, opens the composer and tells the page', async () => {
    const f = fakes(thread([message(1)], 'istek'));
    const view = open(f);
    await flush();
    act(() => view.value.act('kabul'));
    await flush();
    expect(f.calls.act.mock.calls).toEqual([[7, 'kabul'], [7, 'okundu']]);
    expect(view.value.thread?.state).toBe('acik');
    expect(f.hooks.onAccepted).toHaveBeenCalledTimes(1);
    expect(f.page.refreshNotifications).toHaveBeenCalled();
    expect(view.value.note).toEqual({ text: 'Request accepted. You can reply now.', danger: false });
    expect(view.value.running).toBeNull();
  });

  it.each<['sil' | 'engelle', 'delete' | 'block', string]>([
    ['sil', 'delete', 'Conversation deleted.'],
    ['engelle', 'block', 'Ann is blocked.'],
  ])('after %s closes the dialog, flashes and closes the conversation', async (action, dialog, flashed) => {
    const f = fakes(thread([message(1)]));
    const view = open(f);
    await flush();
    act(() => view.value.openDialog(dialog));
    act(() => view.value.act(action));
    await flush();
    expect(view.value.dialog).toBeNull();
    expect(f.page.flash).toHaveBeenCalledWith(flashed);
    expect(f.hooks.onGone).toHaveBeenCalledWith(7);
    await advance(60_000);
    expect(polls(f)).toHaveLength(0);
  });

  it('shows an action failure inside the open dialog, else in the note line', async () => {
    const f = fakes(thread([message(1)], 'istek'));
    f.calls.act.mockImplementation(() => Promise.reject(new SiteFailure({ kind: 'offline' })));
    const view = open(f);
    await flush();
    act(() => view.value.openDialog('delete'));
    act(() => view.value.act('sil'));
    await flush();
    const text = 'No connection to zuvskills.example. Check your network.';
    expect(view.value).toMatchObject({ dialog: 'delete', dialogError: text, running: null });
    expect(f.hooks.onGone).not.toHaveBeenCalled();
    act(() => view.value.openDialog(null));
    act(() => view.value.act('kabul'));
    await flush();
    expect(view.value.note).toEqual({ text, danger: true });
  });

  it('reports a message with the trimmed note, or null for an empty one', async () => {
    const f = fakes(thread([message(1)]));
    const view = open(f);
    await flush();
    act(() => view.value.openReport(1));
    await act(async () => {
      await view.value.sendReport('spam', '  too many links ');
    });
    act(() => view.value.openReport(null));
    await act(async () => {
      await view.value.sendReport('diger', '   ');
    });
    expect(f.calls.report.mock.calls).toEqual([
      [7, 1, 'spam', 'too many links'],
      [7, null, 'diger', null],
    ]);
  });
});
