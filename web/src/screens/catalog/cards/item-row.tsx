// The list row of an item, left to right: rank, lead, name with kind, source, description, trust,
// stars, actions; under them the usage stats and, once installed, the feedback buttons.
import { useRef } from 'react';
import { pickText } from '../../../i18n';
import { OutsideText } from '../../../ui';
import { CardActions, CardFeedback } from './card-actions';
import { cardMarks, Description, KindBadge, Lead, rankLabel, SourceLine } from './card-parts';
import { PlacedPeek } from './placed-peek';
import type { ItemCardProps } from './card-props';
import { useFavoritePress } from './favorite-star';
import { StarCount } from './star-count';
import { TrustBadge } from './trust-badge';
import { UsageStats } from './usage-stats';
import { usePeekHandlers } from './use-peek-handlers';

export function ItemRow(props: ItemCardProps) {
  const { item } = props;
  const root = useRef<HTMLDivElement>(null);
  const favorite = useFavoritePress(item, props.onFavorite);
  const { nameProps, rootProps } = usePeekHandlers({ item, peeked: props.peeked ?? false, onPeek: props.onPeek, onPeekClose: props.onPeekClose }, root);
  return (
    <div ref={root} role="listitem" aria-label={item.name} className="cc-row" data-ranked={props.rank !== undefined ? '' : undefined} {...cardMarks(props)} {...rootProps}>
      {props.rank !== undefined ? (
        <span className="cc-rank" aria-label={rankLabel(props.rank)}>
          {props.rank}
        </span>
      ) : null}
      <Lead props={props} size={36} />
      <div className="cc-row-name">
        <button type="button" className="cc-name" onClick={() => props.onOpen(item)} {...nameProps}>
          <OutsideText text={item.name} />
        </button>
        <KindBadge item={item} />
        <PlacedPeek props={props} anchor={root} />
      </div>
      <SourceLine item={item} />
      <Description item={item} failed={favorite.failed} />
      <TrustBadge item={item} />
      <StarCount stars={item.stars} icon={false} />
      <div className="cc-row-actions">
        <CardActions props={props} favorite={favorite} />
        <UsageStats stats={item.stats} />
        <CardFeedback props={props} />
      </div>
    </div>
  );
}

/** The list's header row, hidden from screen readers ("#" first when ranked). */
export function ItemListHeader({ ranked = false }: { ranked?: boolean }) {
  return (
    <div className="cc-list-head" aria-hidden data-ranked={ranked ? '' : undefined}>
      {ranked ? <span>#</span> : null}
      <span className="cc-list-head-tool">{pickText('Tool', 'Araç')}</span>
      <span>{pickText('Description', 'Açıklama')}</span>
      <span>{pickText('Source', 'Kaynak')}</span>
      <span />
      <span>{pickText('Stars', 'Yıldız')}</span>
      <span>{pickText('Action', 'İşlem')}</span>
    </div>
  );
}
