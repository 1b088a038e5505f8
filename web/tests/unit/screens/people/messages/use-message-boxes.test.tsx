// @vitest-environment jsdom
// The loaded message box: a late answer of an older load is dropped, a change of box empties the
// list, the window shown again reloads without emptying it, further pages only by a cursor the
// command takes, the messages count after each load, and the row updates.
import { act } from 'react';
import { describe, expect, it } from 'vitest';
import type { Conversation, Inbox } from '../../../../../src/ipc/message-types';
import { useMessageBoxes, type InboxFetch } from '../../../../../src/screens/people/messages/use-message-boxes';
import { renderHook } from '../../../support/render';

function row(id: number, unread = 0): Conversation {
  return { id, with: { id: `u${id}`, name: `P${id}`, handle: null, mate: null, staff: false }, unread, last: null };
}

function page(ids: number[], next: string | null = null, unread = 0, requests = 0): Inbox {
  return { items: ids.map((id) => row(id, id === 1 ? 1 : 0)), next, unread, requests };
}

interface Call {
  requests: boolean;
  before: string | null;
  answer: (inbox: Inbox) => Promise<void>;
  fail: (error: unknown) => Promise<void>;
}

function fakeFetch() {
  const calls: Call[] = [];
  const fetch: InboxFetch = (requests, before) =>
    new Promise<Inbox>((resolve, reject) => {
      calls.push({
        requests,
        before,
        answer: (inbox) => act(async () => resolve(inbox)),
        fail: (error) => act(async () => reject(error)),
      });
    });
  return { calls, fetch };
}

function setup(box: 'inbox' | 'requests' = 'inbox') {
  const { calls, fetch } = fakeFetch();
  const counts: number[] = [];
  const onCount = (dm: number) => counts.push(dm);
  const hook = renderHook(() => useMessageBoxes(box, true, onCount, fetch), undefined);
  return { calls, counts, hook };
}

function setVisibility(state: 'visible' | 'hidden') {
  Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => state });
  act(() => {
    document.dispatchEvent(new Event('visibilitychange'));
  });
}

describe('useMessageBoxes', () => {
  it('loads the box it opens with and gives the inbox unread count on', async () => {
    const { calls, counts, hook } = setup('requests');
    expect(calls.map(({ requests, before }) => [requests, before])).toEqual([[true, null]]);
    expect(hook.value.inbox).toBeNull();
    await calls[0]?.answer(page([1, 2], null, 4, 2));
    expect(hook.value.inbox?.items.map((item) => item.id)).toEqual([1, 2]);
    expect(counts).toEqual([4]);
    hook.unmount();
  });

  it('drops the answer of an older load that arrives after a newer one started', async () => {
    const { calls, hook } = setup();
    act(() => hook.value.showBox('requests'));
    await calls[1]?.answer(page([7]));
    await calls[0]?.answer(page([1]));
    expect(hook.value.box).toBe('requests');
    expect(hook.value.inbox?.items.map((item) => item.id)).toEqual([7]);
    expect(hook.value.error).toBeNull();
    hook.unmount();
  });

  it('empties the list on a change of box, and reloads without emptying when the window is shown again', async () => {
    const { calls, hook } = setup();
    await calls[0]?.answer(page([1]));
    act(() => hook.value.showBox('requests'));
    expect(hook.value.inbox).toBeNull();
    await calls[1]?.answer(page([5]));
    setVisibility('hidden');
    expect(calls).toHaveLength(2);
    setVisibility('visible');
    expect(calls[2]).toMatchObject({ requests: true, before: null });
    expect(hook.value.inbox?.items.map((item) => item.id)).toEqual([5]);
    await calls[2]?.fail({ kind: 'offline' });
    expect(hook.value.inbox?.items.map((item) => item.id)).toEqual([5]);
    hook.unmount();
  });

  it('keeps the error of a first load for "Try again", which loads the box again', async () => {
    const { calls, hook } = setup();
    await calls[0]?.fail('plain text failure');
    expect(hook.value.error).toEqual({ kind: 'internal', code: 'unknown', message: 'plain text failure' });
    act(() => hook.value.retry());
    expect(hook.value.error).toBeNull();
    expect(calls).toHaveLength(2);
    hook.unmount();
  });

  it('asks for a further page by the cursor and appends the unlisted rows', async () => {
    const { calls, counts, hook } = setup();
    await calls[0]?.answer(page([1, 2], ' 20 ', 3, 1));
    expect(hook.value.cursor).toBe('20');
    act(() => hook.value.more());
    expect(hook.value.loadingMore).toBe(true);
    expect(calls[1]).toMatchObject({ requests: false, before: '20' });
    await calls[1]?.answer(page([2, 3], null, 5, 0));
    expect(hook.value.inbox?.items.map((item) => item.id)).toEqual([1, 2, 3]);
    expect(hook.value).toMatchObject({ cursor: null, loadingMore: false });
    expect(counts).toEqual([3, 5]);
    hook.unmount();
  });

  it('offers no further page for a cursor the command refuses', async () => {
    const { calls, hook } = setup();
    await calls[0]?.answer(page([1], 'opaque-token'));
    expect(hook.value.cursor).toBeNull();
    act(() => hook.value.more());
    expect(calls).toHaveLength(1);
    hook.unmount();
  });

  it('leaves the list as it was when a further page fails', async () => {
    const { calls, hook } = setup();
    await calls[0]?.answer(page([1], '9'));
    act(() => hook.value.more());
    await calls[1]?.fail({ kind: 'timeout' });
    expect(hook.value.inbox?.items.map((item) => item.id)).toEqual([1]);
    expect(hook.value).toMatchObject({ loadingMore: false, cursor: '9', error: { kind: 'timeout' } });
    hook.unmount();
  });

  it('changes the rows as the open conversation reports, and the count follows', async () => {
    const { calls, counts, hook } = setup();
    await calls[0]?.answer(page([1, 2, 3], null, 1));
    act(() => hook.value.activity(3, { text: 'new', at: 'now', mine: true }));
    expect(hook.value.inbox?.items.map((item) => item.id)).toEqual([3, 1, 2]);
    act(() => hook.value.read(1));
    expect(hook.value.inbox?.unread).toBe(0);
    act(() => hook.value.gone(2));
    expect(hook.value.inbox?.items.map((item) => item.id)).toEqual([3, 1]);
    expect(counts).toEqual([1, 0]);
    hook.unmount();
  });

  it('stops reloading on visibility once it is gone', async () => {
    const { calls, hook } = setup();
    await calls[0]?.answer(page([1]));
    hook.unmount();
    setVisibility('visible');
    expect(calls).toHaveLength(1);
  });
});

