// @vitest-environment jsdom
// The blocked people through the slot hook: every page of the list, once per account key, empty
// when signed out or when the list cannot be loaded, and changed at once by a block or a lift.
import { act } from 'react';
import { describe, expect, it, vi } from 'vitest';
import type { BlockPage } from '../../../../src/ipc/people-types';
import type { SiteUser } from '../../../../src/ipc/types';
import { createBlockedPeople, useBlockedPeople } from '../../../../src/screens/people/blocked-people';
import { renderHook } from '../../support/render';
import { sessionFor } from '../../support/session-for';

const ada: SiteUser = { id: 'u-ada-1', name: 'Ada', email: 'ada@example.test', joined: null, emailVerified: true, locale: 'en' };
const bob: SiteUser = { ...ada, id: 'u-bob-1', name: 'Bob', email: 'bob@example.test' };

const settle = () => act(() => new Promise((resolve) => setTimeout(resolve, 0)));

const blocked = (id: string, kind = 'engel') => ({ id, name: id, handle: null, kind, at: null });

describe('useBlockedPeople', () => {
  it('loads every page once per account key and starts afresh for another account', async () => {
    const pages: Record<string, BlockPage[]> = {
      [ada.id as string]: [
        { items: [blocked('x1'), blocked('x2', 'sessiz')], next: '41' },
        { items: [blocked('x3'), blocked('x1')], next: null },
      ],
      [bob.id as string]: [{ items: [blocked('y1')], next: null }],
    };
    let who: SiteUser | null = ada;
    const fetch = vi.fn((before: string | null) => {
      const list = pages[who?.id ?? ''] ?? [];
      return Promise.resolve(list[before === null ? 0 : 1] as BlockPage);
    });
    const list = createBlockedPeople(fetch);
    const { store, become } = sessionFor(ada);
    const hook = renderHook(() => useBlockedPeople(list, store), undefined);
    await settle();
    await settle();
    expect(hook.value).toEqual(['x1', 'x2', 'x3']);
    expect(fetch.mock.calls).toEqual([[null], ['41']]);

    hook.rerender(undefined);
    const second = renderHook(() => useBlockedPeople(list, store), undefined);
    await settle();
    expect(second.value).toEqual(['x1', 'x2', 'x3']);
    expect(fetch).toHaveBeenCalledTimes(2);

    who = bob;
    await become(bob);
    await settle();
    expect(hook.value).toEqual(['y1']);

    await become(null);
    expect(hook.value).toEqual([]);
    expect(fetch).toHaveBeenCalledTimes(3);
    hook.unmount();
    second.unmount();
  });

  it('stays empty for an account whose list cannot be loaded, without asking again', async () => {
    const fetch = vi.fn(() => Promise.reject({ kind: 'offline' }));
    const list = createBlockedPeople(fetch);
    const { store } = sessionFor(ada);
    const hook = renderHook(() => useBlockedPeople(list, store), undefined);
    await settle();
    await settle();
    expect(hook.value).toEqual([]);
    hook.rerender(undefined);
    await settle();
    expect(fetch).toHaveBeenCalledTimes(1);
    hook.unmount();
  });

  it('asks nothing while nobody is signed in', async () => {
    const fetch = vi.fn(() => Promise.resolve({ items: [blocked('x1')], next: null }));
    const list = createBlockedPeople(fetch);
    const { store } = sessionFor(null);
    const hook = renderHook(() => useBlockedPeople(list, store), undefined);
    await settle();
    expect(hook.value).toEqual([]);
    expect(fetch).not.toHaveBeenCalled();
    hook.unmount();
  });

  it('stops at a cursor it was already handed', async () => {
    const fetch = vi.fn(() => Promise.resolve({ items: [blocked('x1')], next: '9' }));
    const list = createBlockedPeople(fetch);
    const { store } = sessionFor(ada);
    const hook = renderHook(() => useBlockedPeople(list, store), undefined);
    await settle();
    await settle();
    await settle();
    expect(hook.value).toEqual(['x1']);
    expect(fetch).toHaveBeenCalledTimes(2);
    hook.unmount();
  });

  it('takes a block set or lifted on a profile at once, for the signed-in account only', async () => {
    const list = createBlockedPeople(() => Promise.resolve({ items: [blocked('x1')], next: null }));
    const { store } = sessionFor(ada);
    const hook = renderHook(() => useBlockedPeople(list, store), undefined);
    await settle();
    await settle();
    act(() => list.note(ada.id, 'x2', 'engel'));
    expect(hook.value).toEqual(['x1', 'x2']);
    act(() => list.note(ada.id, 'x1', null));
    expect(hook.value).toEqual(['x2']);
    act(() => list.note(bob.id, 'x9', 'engel'));
    expect(hook.value).toEqual(['x2']);
    hook.unmount();
  });

  it('reads the list of the signed-in account again when told, and nothing while none was loaded', async () => {
    let listed = [blocked('x1'), blocked('x2')];
    const fetch = vi.fn(() => Promise.resolve({ items: listed, next: null }));
    const list = createBlockedPeople(fetch);
    list.reload();
    expect(fetch).not.toHaveBeenCalled();
    const { store } = sessionFor(ada);
    const hook = renderHook(() => useBlockedPeople(list, store), undefined);
    await settle();
    await settle();
    expect(hook.value).toEqual(['x1', 'x2']);
    listed = [blocked('x2')];
    act(() => list.reload());
    await settle();
    expect(hook.value).toEqual(['x2']);
    expect(fetch).toHaveBeenCalledTimes(2);
    hook.unmount();
  });
});
