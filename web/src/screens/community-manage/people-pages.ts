// The loaded pages of the people lists: a first page replaces a list, a further page appends only
// the people not shown yet, and an answer of a load that a newer one overtook is dropped.
import { useCallback, useRef, useState } from 'react';
import type { ManagedMember, ManagedMemberPage, PeopleList } from '../../ipc/manage-types';
import { siteManageMembers } from '../../ipc/site';
import { toSiteError } from '../../ipc/site-call';
import type { SiteErrorRecord } from '../../ipc/site-errors';

export interface LoadedList {
  items: ManagedMember[];
  next: string | null;
  /** The first page is on its way (no items yet). */
  loading: boolean;
  /** A further page is on its way. */
  loadingMore: boolean;
  error: SiteErrorRecord | null;
  /** The cursor the failed load asked for (null: the first page). */
  failedAt: string | null;
}

/** The list after a page arrived: the first page replaces it, a later one adds only new people. */
export function withPage(items: readonly ManagedMember[], page: ManagedMemberPage, first: boolean): ManagedMember[] {
  if (first) return [...page.items];
  const shown = new Set(items.map((item) => item.id));
  const added: ManagedMember[] = [];
  for (const item of page.items) {
    if (shown.has(item.id)) continue;
    shown.add(item.id);
    added.push(item);
  }
  return [...items, ...added];
}

type FetchPage = (id: string, list: PeopleList, before: string | null) => Promise<ManagedMemberPage>;
const fetchListPage: FetchPage = (id, list, before) => siteManageMembers(id, list, false, before);

export function usePeoplePages(communityId: string, fetchPage: FetchPage = fetchListPage) {
  const [lists, setLists] = useState<Partial<Record<PeopleList, LoadedList>>>({});
  const serial = useRef(0);
  const load = useCallback(
    (list: PeopleList, before: string | null) => {
      const number = ++serial.current;
      const first = before === null;
      setLists((all) => {
        const old = all[list];
        return {
          ...all,
          [list]: {
            items: first ? [] : (old?.items ?? []),
            next: old?.next ?? null,
            loading: first,
            loadingMore: !first,
            error: null,
            failedAt: null,
          },
        };
      });
      fetchPage(communityId, list, before).then(
        (page) => {
          if (number !== serial.current) return;
          setLists((all) => ({ ...all, [list]: { items: withPage(all[list]?.items ?? [], page, first), next: page.next, loading: false, loadingMore: false, error: null, failedAt: null } }));
        },
        (failure: unknown) => {
          if (number !== serial.current) return;
          setLists((all) => {
            const old = all[list];
            return { ...all, [list]: { items: old?.items ?? [], next: old?.next ?? null, loading: false, loadingMore: false, error: toSiteError(failure), failedAt: before } };
          });
        },
      );
    },
    [communityId, fetchPage],
  );
  /** Changes one loaded list by a successful action. */
  const change = useCallback((list: PeopleList, update: (items: ManagedMember[]) => ManagedMember[]) => {
    setLists((all) => {
      const old = all[list];
      return old ? { ...all, [list]: { ...old, items: update(old.items) } } : all;
    });
  }, []);
  /** Forgets a loaded list; it loads again when shown. */
  const forget = useCallback((list: PeopleList) => {
    setLists((all) => {
      const rest = { ...all };
      delete rest[list];
      return rest;
    });
  }, []);
  /** Drops whatever is on its way (the list selector moved): a first page not loaded is forgotten. */
  const dropPending = useCallback(() => {
    serial.current += 1;
    setLists((all) => {
      const kept: Partial<Record<PeopleList, LoadedList>> = {};
      for (const [list, loaded] of Object.entries(all) as [PeopleList, LoadedList][]) {
        if (!loaded.loading) kept[list] = { ...loaded, loadingMore: false };
      }
      return kept;
    });
  }, []);
  return { lists, load, change, forget, dropPending };
}
