// The community's team as the moderators card reads it: the owner, the moderators with their
// permission values, reloaded after every change of the moderators.
import { useCallback, useEffect, useRef, useState } from 'react';
import type { ManagedMember, ManagedMemberPage } from '../../ipc/manage-types';
import { siteManageMembers } from '../../ipc/site';
import { toSiteError } from '../../ipc/site-call';
import type { SiteErrorRecord } from '../../ipc/site-errors';
import { listedPermissions, MOST_MODERATORS } from './permissions';

export interface TeamModerator extends ManagedMember {
  perms: number;
}

export interface Team {
  owner: ManagedMember | null;
  moderators: TeamModerator[];
  full: boolean;
}

export function teamOf(page: ManagedMemberPage): Team {
  const owner = page.items.find((item) => item.role === 'sahip') ?? null;
  const moderators = page.items.filter((item) => item.role === 'yonetici').map((item) => ({ ...item, perms: listedPermissions(item.perms) }));
  return { owner, moderators, full: moderators.length >= MOST_MODERATORS };
}

const fetchTeam = (id: string) => siteManageMembers(id, 'uye', true, null);

export function useTeam(communityId: string, fetch: (id: string) => Promise<ManagedMemberPage> = fetchTeam) {
  const [team, setTeam] = useState<Team | null>(null);
  const [error, setError] = useState<SiteErrorRecord | null>(null);
  const serial = useRef(0);
  const reload = useCallback(() => {
    const number = ++serial.current;
    setError(null);
    fetch(communityId).then(
      (page) => {
        if (number === serial.current) setTeam(teamOf(page));
      },
      (failure: unknown) => {
        if (number === serial.current) setError(toSiteError(failure));
      },
    );
  }, [communityId, fetch]);
  useEffect(reload, [reload]);
  /** Puts one moderator's permission value in place (optimistic, or put back). */
  const setPerms = useCallback((id: string, perms: number) => {
    setTeam((old) => (old ? { ...old, moderators: old.moderators.map((one) => (one.id === id ? { ...one, perms } : one)) } : old));
  }, []);
  return { team, error, reload, setPerms };
}
