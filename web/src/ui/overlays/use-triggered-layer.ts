// What a popover and a menu share: the open state (the caller's or their own), the trigger as
// anchor, the layer placed at it while open, and closing on a pointer press outside both.
import { type ReactElement, type RefCallback, useEffect, useMemo, useState } from 'react';
import { type FloatingPlacement, useAnchorFloating } from '../floating';
import { mergeRefs, refOf } from '../merge-refs';
import { closeOnOutsidePointer } from './close-on-outside-pointer';
import { useControllableState } from './use-controllable-state';

export interface TriggeredLayer {
  open: boolean;
  setOpen: (open: boolean) => void;
  anchor: HTMLElement | null;
  layer: HTMLDivElement | null;
  /** The trigger's ref: the widget's anchor and the caller's own ref on the trigger. */
  triggerRef: RefCallback<HTMLElement>;
  layerRef: (layer: HTMLDivElement | null) => void;
}

export function useTriggeredLayer(
  trigger: ReactElement,
  givenOpen: boolean | undefined,
  onOpenChange: ((open: boolean) => void) | undefined,
  placement: FloatingPlacement,
): TriggeredLayer {
  const [open, setOpen] = useControllableState(givenOpen, onOpenChange);
  const [anchor, setAnchor] = useState<HTMLElement | null>(null);
  const [layer, setLayer] = useState<HTMLDivElement | null>(null);
  const callerRef = refOf<HTMLElement>(trigger);
  const triggerRef = useMemo(() => mergeRefs<HTMLElement>(setAnchor, callerRef), [callerRef]);
  useAnchorFloating(anchor, layer, open, placement);

  useEffect(() => {
    if (!open) return undefined;
    return closeOnOutsidePointer(() => [anchor, layer], () => setOpen(false));
  }, [open, anchor, layer, setOpen]);

  return { open, setOpen, anchor, layer, triggerRef, layerRef: setLayer };
}
