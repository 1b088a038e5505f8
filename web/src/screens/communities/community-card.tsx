// One community in a list: its avatar, name, members, visibility and field, about text and tags.
import { pickText } from '../../i18n/text';
import type { CommunityCard } from '../../ipc/community-types';
import { CommunityAvatar, visibilityLabel } from '../../shell/site-kit';
import { fieldLabel, memberCountText, membershipTag } from './community-labels';

export interface CommunityCardViewProps {
  card: CommunityCard;
  /** The pinned official community: larger, always open, no field. */
  pinned?: boolean;
  onOpen: (card: CommunityCard) => void;
}

export function CommunityCardView({ card, pinned = false, onOpen }: CommunityCardViewProps) {
  const official = pinned || card.mark === 'resmi';
  const tag = membershipTag(card.me);
  const field = pinned ? null : card.category;
  return (
    <button type="button" className="cm-card" data-pinned={pinned ? '' : undefined} onClick={() => onOpen(card)}>
      <CommunityAvatar name={card.name} path={card.avatar} size={pinned ? 48 : 40} />
      <span className="cm-card-main">
        <span className="cm-card-name">{card.name}</span>
        <span className="cm-card-meta">
          {memberCountText(card.members)}
          <span aria-hidden> · </span>
          {pinned ? visibilityLabel('acik') : visibilityLabel(card.visibility)}
          {field ? (
            <>
              <span aria-hidden> · </span>
              {fieldLabel(field)}
            </>
          ) : null}
        </span>
        <span className="cm-card-about" data-empty={card.about ? undefined : ''}>
          {card.about || pickText('No description yet.', 'Henüz tanıtım yazısı yok.')}
        </span>
        {official || tag ? (
          <span className="cm-card-tags">
            {official ? <span className="cm-tag cm-tag-official">{pickText('Official', 'Resmî')}</span> : null}
            {tag ? <span className="cm-tag">{tag}</span> : null}
          </span>
        ) : null}
      </span>
    </button>
  );
}

/** The official community as a card of the directory. */
export function officialCard(official: { id: string; slug: string; name: string; about: string | null; avatar: string | null; cover: string | null; members: number }): CommunityCard {
  return { ...official, visibility: 'acik', category: null, mark: 'resmi', me: null, unread: false };
}
