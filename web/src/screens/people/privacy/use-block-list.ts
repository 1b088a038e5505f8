// The people the signed-in user blocked or muted, page by page as the panel shows them. A lift
// runs for one row at a time; the row leaves the list once the site answers that no relation is
// in force, and the page's block list is read again.
import { useCallback, useMemo, useState } from 'react';
import type { BlockPage, Blocked, BlockResult } from '../../../ipc/people-types';
import { siteCall, toSiteError } from '../../../ipc/site-call';
import type { SiteErrorRecord } from '../../../ipc/site-errors';
import { blockedPeople } from '../blocked-people';
import { without } from '../connections/use-connection-list';
import { usePagedRows, type PagedRows } from '../paged-rows';

export interface BlockListCalls {
  page: (before: string | null) => Promise<BlockPage>;
  lift: (user: string) => Promise<BlockResult>;
  /** Told after a lift, so that the screens hiding blocked people see the change. */
  changed: () => void;
}

export interface BlockList extends Omit<PagedRows<Blocked>, 'setItems'> {
  /** The row being lifted. */
  lifting: string | null;
  rowErrors: Readonly<Record<string, SiteErrorRecord>>;
  lift: (id: string) => void;
}

const SITE_CALLS: BlockListCalls = {
  page: (before) => siteCall('site_people_blocks', { before }),
  lift: (user) => siteCall('site_people_block', { user, kind: null }),
  changed: () => blockedPeople.reload(),
};

export function useBlockList(accountKey: string | null, calls: BlockListCalls = SITE_CALLS): BlockList {
  // A new reader for each account, none while nobody is signed in.
  const fetchPage = useMemo(() => (accountKey === null ? null : (before: string | null) => calls.page(before)), [calls, accountKey]);
  const { setItems, ...rows } = usePagedRows(fetchPage);
  const [lifting, setLifting] = useState<string | null>(null);
  const [rowErrors, setRowErrors] = useState<Readonly<Record<string, SiteErrorRecord>>>({});

  const lift = useCallback(
    (id: string) => {
      if (lifting !== null) return;
      setLifting(id);
      setRowErrors((held) => without(held, id));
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
    [calls, lifting, setItems],
  );

  return { ...rows, lifting, rowErrors, lift };
}
