// The people the signed-in user blocked or muted, page by page as the panel shows them: "Show
// more" asks for the page after the last cursor and leaves out people already listed. A lift
// runs for one row at a time; the row leaves the list once the site answers that no relation is
// in force, and the page's block list is read again.
import { useCallback, useEffect, useRef, useState } from 'react';
import type { BlockPage, Blocked, BlockResult } from '../../../ipc/people-types';
import { siteCall, toSiteError } from '../../../ipc/site-call';
import type { SiteErrorRecord } from '../../../ipc/site-errors';
import { blockedPeople } from '../blocked-people';

export interface BlockListCalls {
  page: (before: string | null) => Promise<BlockPage>;
  lift: (user: string) => Promise<BlockResult>;
  /** Told after a lift, so that the screens hiding blocked people see the change. */
  changed: () => void;
}

export interface BlockList {
  status: 'idle' | 'loading' | 'more' | 'ready' | 'error';
  items: readonly Blocked[];
  next: string | null;
  error: SiteErrorRecord | null;
  /** The row being lifted. */
  lifting: string | null;
  rowErrors: Readonly<Record<string, SiteErrorRecord>>;
  more: () => void;
  retry: () => void;
  lift: (id: string) => void;
}

const SITE_CALLS: BlockListCalls = {
  page: (before) => siteCall('site_people_blocks', { before }),
  lift: (user) => siteCall('site_people_block', { user, kind: null }),
  changed: () => blockedPeople.reload(),
};

function appendNew(items: readonly Blocked[], page: readonly Blocked[]): Blocked[] {
  const ids = new Set(items.map((item) => item.id));
  return [...items, ...page.filter((item) => !ids.has(item.id) && ids.add(item.id))];
}

export function useBlockList(accountKey: string | null, calls: BlockListCalls = SITE_CALLS): BlockList {
  const [status, setStatus] = useState<BlockList['status']>('idle');
  const [items, setItems] = useState<readonly Blocked[]>([]);
  const [next, setNext] = useState<string | null>(null);
  const [error, setError] = useState<SiteErrorRecord | null>(null);
  const [lifting, setLifting] = useState<string | null>(null);
  const [rowErrors, setRowErrors] = useState<Readonly<Record<string, SiteErrorRecord>>>({});
  const round = useRef(0);
  const failedBefore = useRef<string | null>(null);

  const fetchPage = useCallback(
    (before: string | null) => {
      round.current += 1;
      const mine = round.current;
      failedBefore.current = before;
      setStatus(before === null ? 'loading' : 'more');
      setError(null);
      calls.page(before).then(
        (page) => {
          if (mine !== round.current) return;
          setItems((held) => (before === null ? appendNew([], page.items) : appendNew(held, page.items)));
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
    [calls],
  );

  useEffect(() => {
    setItems([]);
    setNext(null);
    setRowErrors({});
    if (accountKey === null) {
      round.current += 1;
      setStatus('idle');
      return;
    }
    fetchPage(null);
  }, [accountKey, fetchPage]);

  const lift = useCallback(
    (id: string) => {
      if (lifting !== null) return;
      setLifting(id);
      setRowErrors((held) => {
        const rest = { ...held };
        delete rest[id];
        return rest;
      });
      calls.lift(id).then(
        (answer) => {
          setLifting(null);
          if (answer.kind === null) setItems((held) => held.filter((item) => item.id !== id));
          else setItems((held) => held.map((item) => (item.id === id ? { ...item, kind: answer.kind ?? item.kind } : item)));
          calls.changed();
        },
        (failure: unknown) => {
          setLifting(null);
          setRowErrors((held) => ({ ...held, [id]: toSiteError(failure) }));
        },
      );
    },
    [calls, lifting],
  );

  return {
    status,
    items,
    next,
    error,
    lifting,
    rowErrors,
    more: () => {
      if (next !== null && status === 'ready') fetchPage(next);
    },
    retry: () => fetchPage(failedBefore.current),
    lift,
  };
}
