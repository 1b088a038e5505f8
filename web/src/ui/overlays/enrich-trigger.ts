// The trigger of a popover or a menu is the caller's own element, given the layer's ARIA state,
// a ref and handlers; its own handlers run first.
import { type MouseEvent, type KeyboardEvent, type ReactElement, cloneElement } from 'react';

export interface TriggerProps {
  onClick?: (event: MouseEvent<HTMLElement>) => void;
  onKeyDown?: (event: KeyboardEvent<HTMLElement>) => void;
}

export interface TriggerEnrichment {
  ref: (element: HTMLElement | null) => void | (() => void);
  'aria-haspopup': 'dialog' | 'menu';
  'aria-expanded': boolean;
  'aria-controls': string | undefined;
  /** Runs after the trigger's own click handler, unless that prevented the default action. */
  onClick: (event: MouseEvent<HTMLElement>) => void;
  onKeyDown?: (event: KeyboardEvent<HTMLElement>) => void;
}

export function enrichTrigger(trigger: ReactElement<TriggerProps>, enrichment: TriggerEnrichment): ReactElement {
  const own = trigger.props;
  return cloneElement(trigger, {
    ...enrichment,
    onClick: (event: MouseEvent<HTMLElement>) => {
      own.onClick?.(event);
      if (!event.defaultPrevented) enrichment.onClick(event);
    },
    onKeyDown: (event: KeyboardEvent<HTMLElement>) => {
      own.onKeyDown?.(event);
      if (!event.defaultPrevented) enrichment.onKeyDown?.(event);
    },
  } as Partial<TriggerProps>);
}
