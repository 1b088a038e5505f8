// @vitest-environment jsdom
// A connection list as the people section pages it and takes its steps: further pages without
// repeats, a row leaving its list when the answered state is no longer the list's, one step at
// a time per row, the notifications asked again after every step, and a failed step kept on
// its row.
import { act } from 'react';
import { describe, expect, it, vi } from 'vitest';
import type { ConnectAction, ConnectionList, ConnectionPage, ConnectionResult } from '../../../../src/ipc/people-types';
import { SiteFailure } from '../../../../src/ipc/site-call';
import { useConnectionList, type ConnectionCalls } from '../../../../src/screens/people/connections/use-connection-list';
import { renderHook } from '../../support/render';

const settle = () => act(() => new Promise((resolve) => setTimeout(resolve, 0)));
const person = (id: string) => ({ id, name: `Name ${id}`, handle: null, mate: null, staff: false, at: null });

function callsWith(pages: ConnectionPage[], connect: ConnectionCalls['connect'] = (_user, action) => Promise.resolve({ state: STATE_AFTER[action] })) {
  return {
    page: vi.fn((_list: ConnectionList, before: string | null) => Promise.resolve(pages[before === null ? 0 : 1] ?? { items: [], next: null })),
    connect: vi.fn(connect),
    stepped: vi.fn(),
  };
}

const STATE_AFTER: Record<ConnectAction, string> = { request: 'out', cancel: 'none', accept: 'on', decline: 'none', remove: 'none' };

async function listOf(list: ConnectionList, calls: ConnectionCalls) {
  const hook = renderHook(({ which }: { which: ConnectionList }) => useConnectionList(which, calls), { which: list });
  await settle();
  return hook;
}

const ids = (hook: { value: { items: readonly { id: string }[] } }) => hook.value.items.map((item) => item.id);

describe('paging', () => {
  it('asks for the page after the cursor and leaves out people already listed', async () => {
    const calls = callsWith([
      { items: [person('u-aaaa01'), person('u-aaaa02')], next: '17' },
      { items: [person('u-aaaa02'), person('u-aaaa03')], next: null },
    ]);
    const hook = await listOf('in', calls);
    expect(ids(hook)).toEqual(['u-aaaa01', 'u-aaaa02']);
    expect(hook.value.next).toBe('17');
    act(() => hook.value.more());
    await settle();
    expect(calls.page.mock.calls).toEqual([['in', null], ['in', '17']]);
    expect(ids(hook)).toEqual(['u-aaaa01', 'u-aaaa02', 'u-aaaa03']);
    expect(hook.value.next).toBeNull();
    hook.unmount();
  });

  it('keeps the rows when a further page fails, and asks for that page again on retry', async () => {
    const calls = callsWith([{ items: [person('u-aaaa01')], next: '17' }]);
    calls.page.mockResolvedValueOnce({ items: [person('u-aaaa01')], next: '17' }).mockRejectedValueOnce(new SiteFailure({ kind: 'offline' }));
    const hook = await listOf('on', calls);
    act(() => hook.value.more());
    await settle();
    expect(hook.value).toMatchObject({ status: 'error', error: { kind: 'offline' } });
    expect(ids(hook)).toEqual(['u-aaaa01']);
    act(() => hook.value.retry());
    await settle();
    expect(calls.page.mock.calls.at(-1)).toEqual(['on', '17']);
    hook.unmount();
  });
});

describe('row steps', () => {
  it.each<[ConnectionList, ConnectAction, string, boolean]>([
    ['in', 'accept', 'on', true],
    ['in', 'decline', 'none', true],
    ['out', 'cancel', 'none', true],
    ['on', 'remove', 'none', true],
    // The site still reports the request waiting: the row stays.
    ['in', 'accept', 'in', false],
    ['out', 'cancel', 'out', false],
  ])('on "%s", %s answered "%s" keeps the row: %s', async (list, action, state, leaves) => {
    const calls = callsWith([{ items: [person('u-aaaa01'), person('u-aaaa02')], next: null }], () => Promise.resolve({ state }));
    const hook = await listOf(list, calls);
    let taken = false;
    await act(async () => {
      taken = await hook.value.step('u-aaaa01', action);
    });
    expect(taken).toBe(true);
    expect(calls.connect).toHaveBeenCalledWith('u-aaaa01', action);
    expect(ids(hook)).toEqual(leaves ? ['u-aaaa02'] : ['u-aaaa01', 'u-aaaa02']);
    expect(calls.stepped).toHaveBeenCalledTimes(1);
    hook.unmount();
  });

  it('takes one step at a time per row, while other rows may step', async () => {
    const answers: ((result: ConnectionResult) => void)[] = [];
    const calls = callsWith([{ items: [person('u-aaaa01'), person('u-aaaa02')], next: null }], () => new Promise((resolve) => answers.push(resolve)));
    const hook = await listOf('in', calls);
    let first: Promise<boolean> = Promise.resolve(false);
    let second: Promise<boolean> = Promise.resolve(false);
    let other: Promise<boolean> = Promise.resolve(false);
    act(() => {
      first = hook.value.step('u-aaaa01', 'accept');
    });
    act(() => {
      second = hook.value.step('u-aaaa01', 'decline');
      other = hook.value.step('u-aaaa02', 'decline');
    });
    expect(hook.value.busy).toEqual({ 'u-aaaa01': 'accept', 'u-aaaa02': 'decline' });
    expect(await second).toBe(false);
    expect(calls.connect.mock.calls).toEqual([['u-aaaa01', 'accept'], ['u-aaaa02', 'decline']]);
    await act(async () => {
      answers[0]?.({ state: 'on' });
      answers[1]?.({ state: 'none' });
      await first;
      await other;
    });
    expect(ids(hook)).toEqual([]);
    expect(hook.value.busy).toEqual({});
    hook.unmount();
  });

  it('keeps a row whose step failed, with its error, and still asks for the notifications', async () => {
    const calls = callsWith([{ items: [person('u-aaaa01')], next: null }], () => Promise.reject(new SiteFailure({ kind: 'rateLimited', code: 'cok-bekleyen' })));
    const hook = await listOf('in', calls);
    let taken = true;
    await act(async () => {
      taken = await hook.value.step('u-aaaa01', 'accept');
    });
    expect(taken).toBe(false);
    expect(ids(hook)).toEqual(['u-aaaa01']);
    expect(hook.value.rowErrors).toEqual({ 'u-aaaa01': { kind: 'rateLimited', code: 'cok-bekleyen' } });
    expect(calls.stepped).toHaveBeenCalledTimes(1);
    hook.unmount();
  });
});
