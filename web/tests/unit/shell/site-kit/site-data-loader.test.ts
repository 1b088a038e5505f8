// The signed-in record loader: no call while signed out, a new load (and no old data) when the
// e-mail changes, the data kept through a failed reload, a late answer of an older load dropped.
import { describe, expect, it, vi } from 'vitest';
import { siteDataLoader } from '../../../../src/shell/site-kit/site-data-loader';
import type { SessionSnapshot } from '../../../../src/ipc/session-store';
import { fakeSessionStore, sessionAs } from '../../support/fake-session';
import type { SiteUser } from '../../../../src/ipc/types';

const ada: SiteUser = { id: 'u1', name: 'Ada', email: 'Ada@example.test', joined: null, emailVerified: false, locale: 'en' };
const bora: SiteUser = { ...ada, id: 'u2', name: 'Bora', email: 'bora@example.test' };
const as = sessionAs;
const storeOf = fakeSessionStore;

/** A load whose answers the test gives in any order. */
function pending<T>() {
  const waiting: { resolve: (value: T) => void; reject: (failure: unknown) => void }[] = [];
  const load = vi.fn(() => new Promise<T>((resolve, reject) => waiting.push({ resolve, reject })));
  return { load, waiting };
}

const flush = () => new Promise((resolve) => setTimeout(resolve, 0));
const isEmpty = (list: string[]) => list.length === 0;

describe('siteDataLoader', () => {
  it.each<[string, SessionSnapshot]>([
    ['signed out', as(null)],
    ['still checking', as(null, 'signing-in')],
    ['after a session error', as(ada, 'error')],
  ])('makes no call %s', async (_case, snapshot) => {
    const { store } = storeOf(snapshot);
    const { load } = pending<string[]>();
    const loader = siteDataLoader(load, isEmpty, store);
    loader.subscribe(() => undefined);
    loader.reload();
    await flush();
    expect(load).not.toHaveBeenCalled();
    expect(loader.snapshot()).toEqual({ status: 'signed-out', data: null, empty: false, error: null });
  });

  it('loads for a signed-in user, an unverified one too, and flags an empty answer', async () => {
    const { store } = storeOf(as(ada));
    const { load, waiting } = pending<string[]>();
    const loader = siteDataLoader(load, isEmpty, store);
    loader.subscribe(() => undefined);
    expect(loader.snapshot().status).toBe('loading');
    waiting[0]?.resolve([]);
    await flush();
    expect(loader.snapshot()).toEqual({ status: 'ready', data: [], empty: true, error: null });
  });

  it('loads again when the e-mail changes, without the other account’s data, and not for a case change', async () => {
    const session = storeOf(as(ada));
    const { load, waiting } = pending<string[]>();
    const loader = siteDataLoader(load, isEmpty, session.store);
    loader.subscribe(() => undefined);
    waiting[0]?.resolve(['ada']);
    await flush();
    session.set(as({ ...ada, email: 'ada@EXAMPLE.test', name: 'Ada L.' }));
    expect(load).toHaveBeenCalledTimes(1);
    session.set(as(bora));
    expect(load).toHaveBeenCalledTimes(2);
    expect(loader.snapshot()).toMatchObject({ status: 'loading', data: null });
    waiting[1]?.resolve(['bora']);
    await flush();
    expect(loader.snapshot().data).toEqual(['bora']);
    session.set(as(null));
    expect(loader.snapshot()).toMatchObject({ status: 'signed-out', data: null });
  });

  it('drops the late answer of the account that signed out or was replaced', async () => {
    const session = storeOf(as(ada));
    const { load, waiting } = pending<string[]>();
    const loader = siteDataLoader(load, isEmpty, session.store);
    loader.subscribe(() => undefined);
    session.set(as(bora));
    waiting[1]?.resolve(['bora']);
    waiting[0]?.resolve(['ada, late']);
    await flush();
    expect(loader.snapshot().data).toEqual(['bora']);
    session.set(as(null));
    loader.reload();
    await flush();
    expect(loader.snapshot().status).toBe('signed-out');
  });

  it('keeps the data through a failed reload and drops an older reload’s answer', async () => {
    const { store } = storeOf(as(ada));
    const { load, waiting } = pending<string[]>();
    const loader = siteDataLoader(load, isEmpty, store);
    loader.subscribe(() => undefined);
    waiting[0]?.resolve(['first']);
    await flush();
    loader.reload();
    expect(loader.snapshot()).toMatchObject({ status: 'loading', data: ['first'] });
    waiting[1]?.reject({ kind: 'offline' });
    await flush();
    expect(loader.snapshot()).toEqual({ status: 'error', data: ['first'], empty: false, error: { kind: 'offline' } });
    loader.reload();
    loader.reload();
    waiting[3]?.resolve(['newest']);
    waiting[2]?.resolve(['older']);
    await flush();
    expect(loader.snapshot()).toMatchObject({ status: 'ready', data: ['newest'] });
  });

  it('stops following the session with its last subscriber and loads afresh for the next one', async () => {
    const session = storeOf(as(ada));
    const { load, waiting } = pending<string[]>();
    const loader = siteDataLoader(load, isEmpty, session.store);
    const stop = loader.subscribe(() => undefined);
    stop();
    expect(session.listeners.size).toBe(0);
    waiting[0]?.resolve(['gone']);
    await flush();
    expect(loader.snapshot().data).toBeNull();
    loader.subscribe(() => undefined);
    expect(load).toHaveBeenCalledTimes(2);
  });
});
