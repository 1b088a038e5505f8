// The actions of a card or row (the favourite star and the install button) and the feedback
// buttons it shows once the item is installed on the target agent.
import { CardInstallButton } from './card-install-button';
import type { ItemCardProps } from './card-props';
import { type FavoritePress, FavoriteStar } from './favorite-star';
import { FeedbackButtons } from './feedback-buttons';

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
  if (!props.installed || props.targetId === null) return null;
  return <FeedbackButtons itemId={props.item.id} agentId={props.targetId} />;
}
