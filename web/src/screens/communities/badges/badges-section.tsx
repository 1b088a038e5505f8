// The badges section of a community's about panel: what the community and, for a member, the
// user have earned, and the progress towards the catalogue's other badges. It shows nothing while
// the community's badges failed, and the community's alone when the user's own failed.
import { formatDateTime, formatLongDate } from '../../../i18n/format';
import { useLanguage } from '../../../i18n/language';
import { pickText } from '../../../i18n/text';
import type { CommunityBadges, MyBadges } from '../../../ipc/community-types';
import { Progress, Skeleton } from '../../../ui';
import { loadCommunityBadges, loadMyBadges } from '../community-calls';
import { useRecordLoader } from '../record-loader';
import { badgeName, progressPercent, progressText } from './badge-catalogue';
import { earnedBadges, lockedBadges, type EarnedBadge, type LockedBadge } from './badge-lists';
import { BadgeTag } from './badge-mark';

export interface BadgesSectionProps {
  communityId: string;
  /** The signed-in user is a member. */
  member: boolean;
  /** The signed-in user's id; null while signed out or not known. */
  userId: string | null;
}

function EarnedRow({ badge }: { badge: EarnedBadge }) {
  return (
    <li className="cm-earned">
      <BadgeTag badge={badge.key}>{badge.key === 'yil' && badge.years !== null && badge.years > 1 ? <span className="cm-badge-years"> · {badge.years}</span> : null}</BadgeTag>
      {badge.mine ? <span className="cm-earned-mine">{pickText('yours', 'senin')}</span> : null}
      {badge.at !== null ? (
        <time className="cm-earned-at" dateTime={new Date(badge.at).toISOString()} title={formatDateTime(badge.at)}>
          {formatLongDate(badge.at)}
        </time>
      ) : null}
    </li>
  );
}

function LockedRow({ badge }: { badge: LockedBadge }) {
  const name = badgeName(badge.key);
  const text = progressText(badge.key, badge.target);
  return (
    <li className="cm-locked">
      <p className="cm-locked-head">
        <strong>{name}</strong>
        <span className="cm-locked-count">
          {badge.current} / {badge.target}
        </span>
      </p>
      <Progress
        size="sm"
        value={progressPercent(badge.current, badge.target)}
        label={pickText(`${name}: ${badge.current} of ${badge.target}`, `${name}: ${badge.target} içinden ${badge.current}`)}
      />
      {text ? <p className="cm-locked-text">{text}</p> : null}
    </li>
  );
}

export function BadgesSection({ communityId, member, userId }: BadgesSectionProps) {
  useLanguage();
  const community = useRecordLoader<CommunityBadges>(communityId, () => loadCommunityBadges(communityId));
  const ownKey = member && userId !== null ? `${communityId}\n${userId}` : null;
  const own = useRecordLoader<MyBadges>(ownKey, () => loadMyBadges(communityId));
  if (community.data === null) {
    if (community.status === 'error') return null;
    return (
      <div className="cm-badges-loading" aria-hidden>
        <Skeleton shape="text" width="40%" />
        <Skeleton shape="text" width="70%" />
      </div>
    );
  }
  const viewer = { member, id: userId, mine: ownKey !== null ? own.data : null };
  const earned = earnedBadges(community.data, viewer);
  const locked = lockedBadges(community.data, viewer, earned);
  if (earned.length === 0 && locked.length === 0) return null;
  return (
    <section className="cm-badges" aria-labelledby="cm-badges-title">
      <h3 className="cm-about-heading" id="cm-badges-title">
        {pickText('Badges', 'Rozetler')}
      </h3>
      {earned.length > 0 ? (
        <>
          <h4 className="cm-badges-list-title">{pickText('Earned', 'Kazanılanlar')}</h4>
          <ul className="cm-earned-list">
            {earned.map((badge) => (
              <EarnedRow key={badge.key} badge={badge} />
            ))}
          </ul>
        </>
      ) : null}
      {locked.length > 0 ? (
        <>
          <h4 className="cm-badges-list-title">{pickText('Not earned yet', 'Henüz kazanılmadı')}</h4>
          <ul className="cm-locked-list">
            {locked.map((badge) => (
              <LockedRow key={badge.key} badge={badge} />
            ))}
          </ul>
        </>
      ) : null}
    </section>
  );
}
