// One of the signed-in user's connection lists ("on", "in" or "out"), page by page. A row takes
// one step at a time; it leaves its list once the answered state is no longer the list's own.
import { useCallback, useEffect, useRef, useState } from 'react';
import type { ConnectAction, Connection, ConnectionList, ConnectionPage, ConnectionResult } from '../../../ipc/people-types';
import { toSiteError } from '../../../ipc/site-call';
import type { SiteErrorRecord } from '../../../ipc/site-errors';
import { usePagedRows, type PagedRows } from '../paged-rows';

export interface ConnectionCalls {
  page: (list: ConnectionList, before: string | null) => Promise<ConnectionPage>;
  connect: (user: string, action: ConnectAction) => Promise<ConnectionResult>;
  /** Told after every step, answered or failed. */
  stepped: () => void;
}

export interface ConnectionRows extends Omit<PagedRows<Connection>, 'setItems'> {
  /** The rows taking a step, with the step. */
  busy: Readonly<Record<string, ConnectAction>>;
  rowErrors: Readonly<Record<string, SiteErrorRecord>>;
  /** Takes `action` for the row; answers whether the site took it. */
  step: (id: string, action: ConnectAction) => Promise<boolean>;
}

/** The items after the answer for `id`: without it when its state left the list. */
export function afterStep(items: readonly Connection[], id: string, list: ConnectionList, state: string): readonly Connection[] {
  return state === list ? items : items.filter((item) => item.id !== id);
}

export function without<T>(record: Readonly<Record<string, T>>, key: string): Record<string, T> {
  const rest = { ...record };
  delete rest[key];
  return rest;
}

export function useConnectionList(list: ConnectionList, calls: ConnectionCalls): ConnectionRows {
  const fetchPage = useCallback((before: string | null) => calls.page(list, before), [calls, list]);
  const { setItems, ...rows } = usePagedRows(fetchPage);
  const [busy, setBusy] = useState<Readonly<Record<string, ConnectAction>>>({});
  const [rowErrors, setRowErrors] = useState<Readonly<Record<string, SiteErrorRecord>>>({});
  const stepping = useRef(new Set<string>());

  useEffect(() => {
    setBusy({});
    setRowErrors({});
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
    [calls, list, setItems],
  );

  return { ...rows, busy, rowErrors, step };
}
