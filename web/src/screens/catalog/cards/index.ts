// Item cards: the grid card (`ItemCard`) and the list row (`ItemRow`, with `ItemListHeader`) of
// a catalogue item, their loading placeholders (`CardSkeletons`) and the small pieces they share.
//
// Both take `ItemCardProps` (card-props.ts):
//   item, rank? (ranked top chart only), favorite, installed (on the target agent), targetId,
//   job ("waiting" | "running" | "error" | null: the unfinished job on the target), progress
//   (percent or null), canInstall (desktop app), ticked?, opened?, peeked?;
//   onOpen(item), onFavorite(item) (may answer a promise; a rejection shows the failure text),
//   onInstall(item), onViewQueue(), onTick?(item) (without it: no check box),
//   onPeek?(item, anchor) and onPeekClose() (without onPeek: no quick peek is offered; with it
//   the card opens the peek on a 600 ms mouse rest or Shift+Space and renders the frame's
//   ItemPeek inside itself while `peeked`).
// A list of cards or rows goes in an element with role="list"; each card is a listitem named by
// the item's name and carries data-item, data-kind, data-ticked, data-opened and data-peeked.

export { ItemCard } from './item-card';
export { ItemRow, ItemListHeader } from './item-row';
export { CardSkeletons, SKELETON_COUNT } from './card-skeletons';
export type { ItemCardProps } from './card-props';
export { type CardJob, type CardInstall, type CardInstallInput, type CardInstallState, cardInstall } from './card-install';
export { CardInstallButton, type CardInstallButtonProps } from './card-install-button';
export { TrustBadge, type TrustBadgeProps, cardTrustText, trustTone } from './trust-badge';
export { UsageStats, usageEntries } from './usage-stats';
export { StarCount, starsTitle } from './star-count';
export { FavoriteStar, useFavoritePress, favoriteFailureText } from './favorite-star';
export { SelectBox, isSelectable } from './select-box';
export { OwnerAvatar, KindBadge } from './card-parts';
export { type AgentRow, type AgentRowState, agentRows, installCardAction, jobPercent } from './install-card-action';
export { PEEK_HOVER_MS, PEEK_SHORTCUT } from './use-peek-handlers';
