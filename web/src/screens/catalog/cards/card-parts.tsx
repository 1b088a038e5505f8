// The pieces the grid card and the list row share: the lead (avatar and check box), the name
// button with the kind badge and the peek placed beside it, the source line and the description.
import './cards.css';
import { pickText } from '../../../i18n';
import type { Item } from '../../../ipc';
import { publisherOf, shownDescription } from '../../../catalog/item-rules';
import { Avatar, LabelBadge, OutsideText, shownOutsideName } from '../../../ui';
import type { ItemCardProps } from './card-props';
import { favoriteFailureText } from './favorite-star';
import { isSelectable, SelectBox } from './select-box';

export function kindOf(item: Pick<Item, 'type'>): 'mcp' | 'skill' {
  return item.type === 'mcp' ? 'mcp' : 'skill';
}

/** The owner's avatar, with the GitHub picture when the item has a repository. */
export function OwnerAvatar({ item, size }: { item: Item; size: number }) {
  return <Avatar owner={publisherOf(item).owner} size={size} remote={item.repo !== ''} className="cc-avatar" />;
}

export function Lead({ props, size }: { props: ItemCardProps; size: number }) {
  const { item, ticked = false, onTick } = props;
  const selectable = onTick !== undefined && isSelectable(item, props.installed, props.job);
  return (
    <div className="cc-lead">
      <OwnerAvatar item={item} size={size} />
      {selectable ? <SelectBox item={item} ticked={ticked} onTick={onTick} /> : null}
    </div>
  );
}

export function KindBadge({ item }: { item: Pick<Item, 'type'> }) {
  return <LabelBadge className="cc-kind" tone="outline" kind={kindOf(item)} />;
}

export function SourceLine({ item }: { item: Item }) {
  const text = item.repo !== '' ? item.repo : item.author;
  return (
    <p className="cc-source" title={shownOutsideName(text)}>
      <OutsideText text={text} />
    </p>
  );
}

/** The description, or the favourite failure as an alert in its place. */
export function Description({ item, failed }: { item: Item; failed: boolean }) {
  if (failed) {
    return (
      <p className="cc-description" role="alert" data-failed="">
        {favoriteFailureText()}
      </p>
    );
  }
  return (
    <p className="cc-description">
      <OutsideText text={shownDescription(item)} />
    </p>
  );
}

export function rankLabel(rank: number): string {
  return pickText(`Rank ${rank}`, `${rank}. sıra`);
}

/** The marks a card or row carries for styling. */
export function cardMarks(props: ItemCardProps) {
  return {
    'data-item': props.item.id,
    'data-kind': kindOf(props.item),
    'data-ticked': props.ticked ? '' : undefined,
    'data-opened': props.opened ? '' : undefined,
    'data-peeked': props.peeked ? '' : undefined,
  };
}
