// One of the signed-in user's connection lists ("on", "in" or "out"), page by page: "Show more"
// asks for the page after the last cursor and leaves out people already listed. A row takes one
// step at a time; it leaves its list once the answered state is no longer the list's own.
import { useCallback, useEffect, useRef, useState } from 'react';
import type { ConnectAction, Connection, ConnectionList, ConnectionPage, ConnectionResult } from '../../../ipc/people-types';
import { toSiteError } from '../../../ipc/site-call';
import type { SiteErrorRecord } from '../../../ipc/site-errors';

export interface ConnectionCalls {
  page: (list: ConnectionList, before: string | null) => Promise<ConnectionPage>;
  connect: (user: string, action: ConnectAction) => Promise<ConnectionResult>;
  /** Told after every step, answered or failed. */
  stepped: () => void;
}

export interface ConnectionRows {
  status: 'loading' | 'more' | 'ready' | 'error';
  items: readonly Connection[];
  next: string | null;
  error: SiteErrorRecord | null;
  /** The rows taking a step, with the step. */
  busy: Readonly<Record<string, ConnectAction>>;
  rowErrors: Readonly<Record<string, SiteErrorRecord>>;
  more: () => void;
  retry: () => void;
  /** Takes `action` for the row; answers whether the site took it. */
  step: (id: string, action: ConnectAction) => Promise<boolean>;
}

/** The items after the answer for `id`: without it when its state left the list. */
export function afterStep(items: readonly Connection[], id: string, list: ConnectionList, state: string): readonly Connection[] {
  return state === list ? items : items.filter((item) => item.id !== id);
}

function appendNew(items: readonly Connection[], page: readonly Connection[]): Connection[] {
  const ids = new Set(items.map((item) => item.id));
  const added = [...items];
  for (const item of page) {
    if (ids.has(item.id)) continue;
    ids.add(item.id);
    added.push(item);
  }
  return added;
}

function without<T>(record: Readonly<Record<string, T>>, key: string): Record<string, T> {
  const rest = { ...record };
  delete rest[key];
  return rest;
}

export function useConnectionList(list: ConnectionList, calls: ConnectionCalls): ConnectionRows {
  const [status, setStatus] = useState<ConnectionRows['status']>('loading');
  const [items, setItems] = useState<readonly Connection[]>([]);
  const [next, setNext] = useState<string | null>(null);
  const [error, setError] = useState<SiteErrorRecord | null>(null);
  const [busy, setBusy] = useState<Readonly<Record<string, ConnectAction>>>({});
  const [rowErrors, setRowErrors] = useState<Readonly<Record<string, SiteErrorRecord>>>({});
  const round = useRef(0);
  const failedBefore = useRef<string | null>(null);
  const stepping = useRef(new Set<string>());

  const fetchPage = useCallback(
    (before: string | null) => {
      round.current += 1;
      const mine = round.current;
      failedBefore.current = before;
      setStatus(before === null ? 'loading' : 'more');
      setError(null);
      calls.page(list, before).then(
        (page) => {
          if (mine !== round.current) return;
          setItems((held) => appendNew(before === null ? [] : held, page.items));
          setNext(page.next === '' ? null : page.next);
          setStatus('ready');
        },
        (failure: unknown) => {
          if (mine !== round.current) return;
          setError(toSiteError(failure));
          setStatus('error');
        },
      );
    },
    [calls, list],
  );

  useEffect(() => {
    setItems([]);
    setNext(null);
    setBusy({});
    setRowErrors({});
    fetchPage(null);
  }, [fetchPage]);

  const step = useCallback(
    async (id: string, action: ConnectAction) => {
      if (stepping.current.has(id)) return false;
      stepping.current.add(id);
      setBusy((held) => ({ ...held, [id]: action }));
      setRowErrors((held) => without(held, id));
      try {
        const answer = await calls.connect(id, action);
        setItems((held) => afterStep(held, id, list, answer.state));
        return true;
      } catch (failure) {
        setRowErrors((held) => ({ ...held, [id]: toSiteError(failure) }));
        return false;
      } finally {
        stepping.current.delete(id);
        setBusy((held) => without(held, id));
        calls.stepped();
      }
    },
    [calls, list],
  );

  return {
    status,
    items,
    next,
    error,
    busy,
    rowErrors,
    more: () => {
      if (next !== null && status === 'ready') fetchPage(next);
    },
    retry: () => fetchPage(failedBefore.current),
    step,
  };
}
