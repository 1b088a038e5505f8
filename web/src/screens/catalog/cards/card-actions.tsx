// The actions of a card or row (the favourite star and the install button) and the vote it
// shows once the item is installed, with the install target as the agent when one is chosen.
import { CardInstallButton } from './card-install-button';
import type { ItemCardProps } from './card-props';
import { type FavoritePress, FavoriteStar } from './favorite-star';
import { MeasurementFeedback } from '../../../shell/measurement/measurement-feedback';

export function CardActions({ props, favorite }: { props: ItemCardProps; favorite: FavoritePress }) {
  const { item } = props;
  return (
    <div className="cc-actions">
      <FavoriteStar item={item} favorite={props.favorite} press={favorite} />
      <CardInstallButton
        size="sm"
        item={item}
        installed={props.installed}
        job={props.job}
        progress={props.progress}
        canInstall={props.canInstall}
        onOpen={props.onOpen}
        onInstall={props.onInstall}
        onViewQueue={props.onViewQueue}
      />
    </div>
  );
}

export function CardFeedback({ props }: { props: ItemCardProps }) {
  if (!props.installed) return null;
  return <MeasurementFeedback itemId={props.item.id} name={props.item.name} agentId={props.targetId} />;
}
