// The grid card of an item: lead with rank and stars, name with kind, source, description, usage
// stats, the foot with trust and actions, and the feedback buttons once installed.
import { useRef } from 'react';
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

export function ItemCard(props: ItemCardProps) {
  const { item } = props;
  const root = useRef<HTMLDivElement>(null);
  const favorite = useFavoritePress(item, props.onFavorite);
  const { nameProps, rootProps } = usePeekHandlers({ item, peeked: props.peeked ?? false, onPeek: props.onPeek, onPeekClose: props.onPeekClose }, root);
  return (
    <div ref={root} role="listitem" aria-label={item.name} className="cc-card" {...cardMarks(props)} {...rootProps}>
      <div className="cc-card-top">
        <Lead props={props} size={40} />
        <div className="cc-corner">
          {props.rank !== undefined ? (
            <span className="cc-rank" aria-label={rankLabel(props.rank)}>
              #{props.rank}
            </span>
          ) : null}
          <StarCount stars={item.stars} />
        </div>
      </div>
      <h3 className="cc-heading">
        <button type="button" className="cc-name" onClick={() => props.onOpen(item)} {...nameProps}>
          <OutsideText text={item.name} />
        </button>
        <KindBadge item={item} />
      </h3>
      <PlacedPeek props={props} anchor={root} />
      <SourceLine item={item} />
      <Description item={item} failed={favorite.failed} />
      <UsageStats stats={item.stats} />
      <div className="cc-foot">
        <TrustBadge item={item} />
        <CardActions props={props} favorite={favorite} />
      </div>
      <CardFeedback props={props} />
    </div>
  );
}
