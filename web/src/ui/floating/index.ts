export {
  type AnchorRect,
  type FloatingAlign,
  type FloatingPlacement,
  type FloatingPosition,
  type FloatingSide,
  type LayerSize,
  VIEWPORT_MARGIN,
  placeFloating,
  splitPlacement,
} from './place-floating';
export { type AnchoredLayer, anchorFloating } from './anchor-floating';
export { useAnchorFloating } from './use-anchor-floating';
export { hasPopoverApi, hideAsPopover, isPopoverShown, showAsPopover } from './popover-api';
