// How a card or row opens and closes its quick peek. Opening: a mouse resting on the name for
// 600 ms, or Shift+Space on the focused name (a held key does not repeat); a pointer press in the
// card cancels a pending opening, and no peek opens while a modal dialog is open (a click on the
// name opens the tool dialog, which the peek, in the top layer, would cover). Closing, for
// the peeked item: Shift+Space on the name, Escape in the card, the pointer leaving the card, a
// press in it outside the peek, or the focus leaving it (the peek itself counts as inside).
import { type FocusEvent, type KeyboardEvent, type PointerEvent, type RefObject, useRef } from 'react';
import { pickText } from '../../../i18n';
import type { Item } from '../../../ipc';
import { topmostModalDialog } from '../../../shell/topmost-modal';
import { usePendingTimer } from '../../../ui/use-pending-timer';

export const PEEK_HOVER_MS = 600;
export const PEEK_SHORTCUT = 'Shift+Space';
/** The class of the peek's own element, inside the card it belongs to. */
export const PEEK_CLASS = 'qp-peek';

export interface PeekInput {
  item: Item;
  peeked: boolean;
  onPeek?: (item: Item, anchor: HTMLElement) => void;
  onPeekClose?: () => void;
}

function isPeekKey(event: KeyboardEvent): boolean {
  return event.shiftKey && !event.ctrlKey && !event.altKey && !event.metaKey && (event.key === ' ' || event.code === 'Space');
}

function insidePeek(target: EventTarget | null): boolean {
  return target instanceof Element && target.closest(`.${PEEK_CLASS}`) !== null;
}

export function usePeekHandlers({ item, peeked, onPeek, onPeekClose }: PeekInput, root: RefObject<HTMLElement | null>) {
  const timer = usePendingTimer();
  const blurCheck = usePendingTimer();
  const state = useRef({ peeked, onPeek, onPeekClose });
  state.current = { peeked, onPeek, onPeekClose };
  const offered = onPeek !== undefined;

  const open = () => {
    const anchor = root.current;
    if (anchor && !state.current.peeked && topmostModalDialog() === null) state.current.onPeek?.(item, anchor);
  };
  const close = () => {
    if (state.current.peeked) state.current.onPeekClose?.();
  };

  const nameProps = offered
    ? {
        title: `${item.name} · ${pickText(`${PEEK_SHORTCUT} for a quick peek`, `Hızlı bakış için ${PEEK_SHORTCUT}`)}`,
        'aria-keyshortcuts': PEEK_SHORTCUT,
        onPointerEnter: (event: PointerEvent) => {
          if (event.pointerType !== 'mouse' || state.current.peeked) return;
          timer.start(open, PEEK_HOVER_MS);
        },
        onPointerLeave: () => timer.cancel(),
        onKeyDown: (event: KeyboardEvent) => {
          if (!isPeekKey(event)) return;
          event.preventDefault();
          if (event.repeat) return;
          timer.cancel();
          if (state.current.peeked) close();
          else open();
        },
        // The button would act on the release of Space.
        onKeyUp: (event: KeyboardEvent) => {
          if (isPeekKey(event)) event.preventDefault();
        },
      }
    : { title: item.name };

  const rootProps = offered
    ? {
        onKeyDown: (event: KeyboardEvent) => {
          if (event.key !== 'Escape' || !state.current.peeked) return;
          if (!(event.target instanceof Node) || !root.current?.contains(event.target)) return;
          event.preventDefault();
          close();
        },
        onPointerLeave: () => {
          timer.cancel();
          close();
        },
        onPointerDown: (event: PointerEvent) => {
          if (!(event.target instanceof Node) || !root.current?.contains(event.target) || insidePeek(event.target)) return;
          timer.cancel();
          close();
        },
        // React's focus events pass through portals, so a dialog the peek opens counts as inside.
        onFocus: () => blurCheck.cancel(),
        onBlur: (event: FocusEvent) => {
          const next = event.relatedTarget;
          if (next instanceof Node && root.current?.contains(next)) return;
          blurCheck.start(close, 0);
        },
      }
    : {};

  return { nameProps, rootProps };
}
