// The quick peek of a card's item, placed inside the card (the frame's ItemPeek) so that the
// focus and the pointer in the peek count as inside the card.
import type { ReactNode, RefObject } from 'react';
import { useSlots } from '../../../shell/frame/slot-contract';
import type { ItemCardProps } from './card-props';

export function PlacedPeek({ props, anchor }: { props: ItemCardProps; anchor: RefObject<HTMLElement | null> }): ReactNode {
  const { ItemPeek } = useSlots();
  const element = anchor.current;
  if (!props.peeked || !props.onPeek || !element) return null;
  return <ItemPeek open item={props.item} anchor={element} onClose={() => props.onPeekClose?.()} onOpen={() => props.onOpen(props.item)} />;
}

