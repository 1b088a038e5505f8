// The members section: behind the sign-in gate (an unverified e-mail is enough), the member
// count, pages of members with their pictures, names, join times, badges and roles, and
// "Show more". The community's badge record gives the chat stars.
import { formatLongDate, formatRelative } from '../../../i18n/format';
import { pickText } from '../../../i18n/text';
import type { CommunityBadges, CommunityDetail, CommunityMember } from '../../../ipc/community-types';
import type { SessionGate } from '../../../ipc/session-store';
import { communityErrorText, GatePanel, PersonLink, RetryNotice, SiteAvatar, StaffMark } from '../../../shell/site-kit';
import { EmptyState, Skeleton } from '../../../ui';
import { MemberBadges } from '../badges/member-badges';
import { loadCommunityBadges, loadMembers } from '../community-calls';
import { memberCountText, roleLabel } from '../community-labels';
import { ListFooter, showsPlaceholders } from '../list-footer';
import { useListLoader } from '../list-loader';
import { useRecordLoader } from '../record-loader';

export interface MembersPanelProps {
  community: CommunityDetail;
  gate: SessionGate;
  member: boolean;
  /** The signed-in account, so that another one loads its own list. */
  accountKey: string;
  onSignIn: () => void;
}

const NO_STARS: readonly string[] = [];

function MemberRow({ member, stars }: { member: CommunityMember; stars: readonly string[] }) {
  const name = member.name || member.handle || member.id;
  const role = roleLabel(member.role);
  return (
    <li className="cm-member">
      <SiteAvatar name={member.handle || name} path={member.avatar} size={32} className="cm-member-avatar" />
      <div className="cm-member-names">
        <p className="cm-member-name">
          <PersonLink person={{ name, handle: member.handle, id: member.id }} />
          {member.staff ? <StaffMark /> : null}
        </p>
        <p className="cm-member-meta">
          {member.handle ? <span>@{member.handle}</span> : null}
          {member.joinedAt !== null ? (
            <span>
              {pickText('joined', 'katıldı')}{' '}
              <time dateTime={new Date(member.joinedAt).toISOString()} title={formatLongDate(member.joinedAt)}>
                {formatRelative(member.joinedAt)}
              </time>
            </span>
          ) : null}
        </p>
      </div>
      <div className="cm-member-side">
        <MemberBadges member={{ ...member, name }} stars={stars} />
        {role ? <span className="cm-member-role">{role}</span> : null}
      </div>
    </li>
  );
}

function LoadingRows() {
  return (
    <ul className="cm-member-list" aria-busy="true" aria-label={pickText('Loading members', 'Üyeler yükleniyor')}>
      {[0, 1, 2].map((row) => (
        <li key={row} className="cm-member cm-member-placeholder">
          <Skeleton shape="circle" width={32} height={32} />
          <Skeleton shape="text" width="30%" />
        </li>
      ))}
    </ul>
  );
}

export function MembersPanel({ community, gate, member, accountKey, onSignIn }: MembersPanelProps) {
  const open = gate !== 'checking' && gate !== 'signin';
  const list = useListLoader<CommunityMember>(open ? `${community.id}\n${accountKey}` : null, (before) => loadMembers(community.id, before));
  const badges = useRecordLoader<CommunityBadges>(open ? community.id : null, () => loadCommunityBadges(community.id));
  if (!open) return <GatePanel gate={gate} what={{ en: 'see the members', tr: 'Üyeleri görmek' }} onSignIn={onSignIn} />;
  const stars = badges.data?.stars ?? NO_STARS;

  let body;
  if (list.status === 'error' && !list.failedMore) {
    body = <RetryNotice text={list.error ? communityErrorText(list.error, 'members') : pickText('Members could not load.', 'Üyeler yüklenemedi.')} onRetry={list.reload} />;
  } else if (showsPlaceholders(list)) {
    body = <LoadingRows />;
  } else if (list.items.length === 0) {
    body = (
      <EmptyState
        title={pickText('No members to show', 'Gösterilecek üye yok')}
        body={pickText('Members with private profiles are not listed here.', 'Profili kapalı üyeler burada listelenmez.')}
      />
    );
  } else {
    body = (
      <>
        <ul className="cm-member-list">
          {list.items.map((row) => (
            <MemberRow key={row.id} member={row} stars={stars} />
          ))}
        </ul>
        <ListFooter list={list} shown />
      </>
    );
  }

  return (
    <div className="cm-members">
      <h2 className="cm-section-title">{memberCountText(community.members)}</h2>
      {member ? null : <p className="cm-note">{pickText('Members with private profiles are visible to members only.', 'Profili kapalı üyeleri yalnız üyeler görür.')}</p>}
      {body}
    </div>
  );
}
