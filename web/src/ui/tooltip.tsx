// A tooltip on one trigger element. A mouse resting on the trigger opens it after `delay`,
// keyboard focus at once; touch and pen never do. Leaving, blurring, clicking and Escape close it.
import {
  type FocusEvent,
  type MouseEvent,
  type PointerEvent,
  type ReactElement,
  type ReactNode,
  cloneElement,
  useEffect,
  useId,
  useMemo,
  useState,
} from 'react';
import { type FloatingPlacement, useAnchorFloating } from './floating';
import { Kbd } from './kbd';
import { mergeRefs, refOf } from './merge-refs';
import { usePendingTimer } from './use-pending-timer';

export const TOOLTIP_GAP = 8;

interface TriggerProps {
  onPointerEnter?: (event: PointerEvent<HTMLElement>) => void;
  onPointerLeave?: (event: PointerEvent<HTMLElement>) => void;
  onFocus?: (event: FocusEvent<HTMLElement>) => void;
  onBlur?: (event: FocusEvent<HTMLElement>) => void;
  onClick?: (event: MouseEvent<HTMLElement>) => void;
  'aria-describedby'?: string;
}

export interface TooltipProps {
  children: ReactElement<TriggerProps>;
  content: ReactNode;
  shortcut?: string;
  placement?: FloatingPlacement;
  /** Whether the open tooltip describes its trigger. */
  describe?: boolean;
  delay?: number;
}

export function Tooltip({ children, content, shortcut, placement = 'bottom', describe = true, delay = 500 }: TooltipProps) {
  const id = useId();
  const [open, setOpen] = useState(false);
  const [trigger, setTrigger] = useState<HTMLElement | null>(null);
  const [layer, setLayer] = useState<HTMLDivElement | null>(null);
  const pending = usePendingTimer();
  useAnchorFloating(trigger, layer, open, placement, TOOLTIP_GAP);

  const close = () => {
    pending.cancel();
    setOpen(false);
  };

  useEffect(() => {
    if (!open) return undefined;
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.key === 'Escape') setOpen(false);
    };
    document.addEventListener('keydown', onKeyDown);
    return () => document.removeEventListener('keydown', onKeyDown);
  }, [open]);

  const own = children.props;
  const childRef = refOf<HTMLElement>(children);
  const ref = useMemo(() => mergeRefs<HTMLElement>(setTrigger, childRef), [childRef]);
  const describedBy = open && describe ? [own['aria-describedby'], id].filter(Boolean).join(' ') : own['aria-describedby'];

  const enriched = cloneElement(children, {
    ref,
    'aria-describedby': describedBy,
    onPointerEnter: (event: PointerEvent<HTMLElement>) => {
      own.onPointerEnter?.(event);
      if (event.pointerType !== 'mouse') return;
      pending.start(() => setOpen(true), delay);
    },
    onPointerLeave: (event: PointerEvent<HTMLElement>) => {
      own.onPointerLeave?.(event);
      close();
    },
    onFocus: (event: FocusEvent<HTMLElement>) => {
      own.onFocus?.(event);
      if (event.currentTarget.matches(':focus-visible')) {
        pending.cancel();
        setOpen(true);
      }
    },
    onBlur: (event: FocusEvent<HTMLElement>) => {
      own.onBlur?.(event);
      close();
    },
    onClick: (event: MouseEvent<HTMLElement>) => {
      own.onClick?.(event);
      close();
    },
  } as Partial<TriggerProps> & { ref: typeof ref });

  return (
    <>
      {enriched}
      {open ? (
        <div ref={setLayer} id={id} role="tooltip" popover="manual" className="ui-layer ui-tooltip">
          <span>{content}</span>
          {shortcut ? <Kbd>{shortcut}</Kbd> : null}
        </div>
      ) : null}
    </>
  );
}
