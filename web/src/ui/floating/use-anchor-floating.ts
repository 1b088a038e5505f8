// Component side of anchorFloating: while `open` holds and both elements exist, the layer
// follows its anchor; the answer places it again on demand.
import { useCallback, useLayoutEffect, useRef } from 'react';
import { anchorFloating } from './anchor-floating';
import type { FloatingPlacement } from './place-floating';

const nothing = () => undefined;

export function useAnchorFloating(
  anchor: HTMLElement | null,
  layer: HTMLElement | null,
  open: boolean,
  placement: FloatingPlacement = 'bottom-start',
  gap = 6,
): () => void {
  const placeStep = useRef<() => void>(nothing);
  useLayoutEffect(() => {
    if (!open || !anchor || !layer) return undefined;
    const anchored = anchorFloating(anchor, layer, placement, gap);
    placeStep.current = anchored.place;
    return () => {
      placeStep.current = nothing;
      anchored.release();
    };
  }, [open, anchor, layer, placement, gap]);
  return useCallback(() => placeStep.current(), []);
}
