// Keeps an open floating layer at its anchor: shows it as a popover, places it, and places it
// again on every window resize and every scroll anywhere in the page. Nothing else moves it.
import { type FloatingPlacement, placeFloating } from './place-floating';
import { hideAsPopover, showAsPopover } from './popover-api';

export interface AnchoredLayer {
  /** Places the layer again, for a caller whose layer content changed. */
  place(): void;
  /** Stops following the anchor and hides the popover if it is still shown. */
  release(): void;
}

export function anchorFloating(
  anchor: HTMLElement,
  layer: HTMLElement,
  placement: FloatingPlacement = 'bottom-start',
  gap = 6,
): AnchoredLayer {
  const place = () => {
    // The layer's layout size: its own entrance transform must not shrink the measure.
    const size = { width: layer.offsetWidth, height: layer.offsetHeight };
    const position = placeFloating(anchor.getBoundingClientRect(), size, placement, gap);
    layer.style.left = `${Math.round(position.left)}px`;
    layer.style.top = `${Math.round(position.top)}px`;
    layer.style.setProperty('--ui-origin', position.origin);
  };
  showAsPopover(layer);
  place();
  // Scroll events do not bubble; listening in the capture phase sees those of every container.
  const listenOptions = { capture: true, passive: true } as const;
  window.addEventListener('resize', place);
  window.addEventListener('scroll', place, listenOptions);
  return {
    place,
    release() {
      window.removeEventListener('resize', place);
      window.removeEventListener('scroll', place, listenOptions);
      hideAsPopover(layer);
    },
  };
}
