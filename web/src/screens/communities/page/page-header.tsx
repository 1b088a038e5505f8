// The head of a community page: the avatar, the eyebrow, the name with the official mark, the
// about text, the facts line and the user's standing; then the actions of the relation, the
// management menu and "More actions".
import { ChevronDown } from 'lucide-react';
import { pickText } from '../../../i18n/text';
import type { CommunityDetail } from '../../../ipc/community-types';
import { CommunityAvatar, PersonLink, StaffMark, visibilityLabel } from '../../../shell/site-kit';
import { useSlots } from '../../../shell/frame/slot-contract';
import { Button, Menu, type MenuItem } from '../../../ui';
import { fieldLabel, memberCountText } from '../community-labels';
import { actionLabel, actionsOf, isMember, standingOf, type PageAction, type Relation } from './community-relation';

export interface PageHeaderProps {
  community: CommunityDetail;
  relation: Relation;
  manage: boolean;
  busy: PageAction | null;
  onAction: (action: PageAction) => void;
  onLeave: () => void;
  onReport: () => void;
  /** The management menu asks for the manage section at one of its sections. */
  onManage: (section: string | null) => void;
  /** Loads the community record again; the management menu's actions ask for it. */
  onReload: () => void;
  flash: (text: string) => void;
  /** The page's sign-in and e-mail verification prompts, for the management menu's actions. */
  onSignIn: () => void;
  onVerify: () => void;
}

/** Decline and withdraw stand beside the primary action; the others go in "More actions". */
const BESIDE: ReadonlySet<PageAction> = new Set(['decline', 'withdraw']);

export function PageHeader({ community, relation, manage, busy, onAction, onLeave, onReport, onManage, onReload, flash, onSignIn, onVerify }: PageHeaderProps) {
  const slots = useSlots();
  const muted = community.me?.muted === true;
  const { primary, secondary } = actionsOf(relation, muted);
  const official = community.mark === 'resmi';
  const standing = standingOf(relation);
  const act = (action: PageAction) => (action === 'leave' ? onLeave() : onAction(action));
  const more: MenuItem[] = secondary
    .filter((action) => !BESIDE.has(action))
    .map((action) => ({
      id: action,
      label: actionLabel(action),
      disabled: busy !== null,
      ...(action === 'leave' ? { tone: 'danger' as const } : {}),
      onSelect: () => act(action),
    }));
  if (relation !== 'signed-out') {
    if (more.length > 0) more.push({ type: 'separator', id: 'line' });
    more.push({ id: 'report', label: pickText('Report community', 'Topluluğu şikâyet et'), onSelect: onReport });
  }
  const owner = community.owner;

  return (
    <>
      <header className="cm-page-head">
        <CommunityAvatar name={community.name} path={community.avatar} size={64} />
        <div className="cm-page-names">
          <p className="cm-eyebrow">{official ? pickText('Official community', 'Resmî topluluk') : pickText('Community', 'Topluluk')}</p>
          <h1 className="cm-page-title" id="cm-title" tabIndex={-1}>
            {community.name}
            {official ? <span className="cm-official-mark">{pickText('Official', 'Resmî')}</span> : null}
          </h1>
          {community.about ? <p className="cm-page-about cm-site-text">{community.about}</p> : null}
          <p className="cm-page-facts">
            <span>{memberCountText(community.members)}</span>
            <span>{visibilityLabel(community.visibility)}</span>
            {community.category ? <span>{fieldLabel(community.category)}</span> : null}
            {owner ? (
              <span className="cm-page-founder">
                {pickText('Founded by', 'Kurucu:')} <PersonLink person={owner} />
                {owner.staff ? <StaffMark /> : null}
              </span>
            ) : null}
          </p>
          {standing ? (
            <p className="cm-page-standing">
              <span className="cm-standing" data-tone={standing.tone ?? undefined}>
                {standing.text}
              </span>
              {muted && isMember(relation) ? <span className="cm-standing cm-standing-muted">{pickText('Notifications off', 'Bildirimler kapalı')}</span> : null}
            </p>
          ) : null}
        </div>
      </header>
      <div className="cm-page-actions">
        {primary ? (
          <Button variant="primary" loading={busy === primary} disabled={busy !== null && busy !== primary} onClick={() => onAction(primary)}>
            {actionLabel(primary)}
          </Button>
        ) : null}
        {secondary
          .filter((action) => BESIDE.has(action))
          .map((action) => (
            <Button key={action} variant="secondary" loading={busy === action} disabled={busy !== null && busy !== action} onClick={() => onAction(action)}>
              {actionLabel(action)}
            </Button>
          ))}
        {manage ? <slots.ManageMenu community={community} onOpen={onManage} onReload={onReload} flash={flash} onSignIn={onSignIn} onVerify={onVerify} /> : null}
        {more.length > 0 ? (
          <Menu
            label={pickText('More actions', 'Diğer işlemler')}
            placement="bottom-start"
            items={more}
            trigger={
              <Button variant="ghost" trailingIcon={<ChevronDown aria-hidden />}>
                {pickText('More actions', 'Diğer işlemler')}
              </Button>
            }
          />
        ) : null}
      </div>
    </>
  );
}
