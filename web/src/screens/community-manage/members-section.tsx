// The Members section: the invitation form, the people lists, the moderators with the transfer
// of ownership, and the member count with a refresh.
import { useState } from 'react';
import { useLanguage } from '../../i18n/language';
import { pickText } from '../../i18n/text';
import type { CommunityDetail } from '../../ipc/community-types';
import { Button } from '../../ui';
import { InviteForm } from './invite-form';
import { ModeratorsCard } from './moderators-card';
import type { ManagePageEntry } from './page-store';
import { peopleListsOf, type Capabilities } from './permissions';
import { PeopleLists } from './people-lists';

export interface MembersSectionProps {
  community: CommunityDetail;
  caps: Capabilities;
  viewerId: string | null;
  page: ManagePageEntry & { reload: () => void };
  onReloadCommunity: () => void;
}

export function memberCountText(count: number): string {
  return pickText(count === 1 ? '1 member' : `${count} members`, `${count} üye`);
}

export function MembersSection({ community, caps, viewerId, page, onReloadCommunity }: MembersSectionProps) {
  useLanguage();
  const [invitations, setInvitations] = useState(0);
  const [roleChanges, setRoleChanges] = useState(0);
  const lists = peopleListsOf(caps);
  return (
    <div className="mg-members">
      {caps.requests ? (
        <section className="mg-card">
          <InviteForm communityId={community.id} onInvited={() => setInvitations((count) => count + 1)} />
        </section>
      ) : null}
      {lists.length > 0 ? (
        <PeopleLists
          community={community}
          caps={caps}
          lists={lists}
          viewerId={viewerId}
          invitations={invitations}
          onReloadCommunity={onReloadCommunity}
          onRolesChanged={() => setRoleChanges((count) => count + 1)}
        />
      ) : null}
      {caps.roles ? <ModeratorsCard community={community} caps={caps} page={page} changes={roleChanges} /> : null}
      <footer className="mg-members-foot">
        <span>{memberCountText(community.members)}</span>
        <Button size="sm" variant="ghost" onClick={onReloadCommunity}>
          {pickText('Refresh', 'Yenile')}
        </Button>
      </footer>
    </div>
  );
}
