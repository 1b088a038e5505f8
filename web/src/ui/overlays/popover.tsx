// An anchored panel with its own focus: opens and closes from its trigger, closes on Escape
// (focus back on the trigger), when the focus leaves it, or on a press outside.
import { type FocusEvent, type KeyboardEvent, type ReactElement, type ReactNode, useId, useLayoutEffect } from 'react';
import { classNames } from '../class-names';
import type { FloatingPlacement } from '../floating';
import { enrichTrigger, type TriggerProps } from './enrich-trigger';
import { FOCUSABLE_SELECTOR, focusWithoutScroll, returnFocusNextFrame } from './focusable';
import { useTriggeredLayer } from './use-triggered-layer';

/** Nodes, or a function of `close` (closing with focus return) that yields them. */
export type PopoverContent = ReactNode | ((close: () => void) => ReactNode);

export interface PopoverProps {
  trigger: ReactElement<TriggerProps>;
  children?: PopoverContent;
  open?: boolean;
  onOpenChange?: (open: boolean) => void;
  placement?: FloatingPlacement;
  title?: ReactNode;
  meta?: ReactNode;
  footer?: PopoverContent;
  /** The panel's accessible name when it has no title. */
  label?: string;
  width?: 'default' | 'auto';
  className?: string;
}

function resolve(content: PopoverContent, close: () => void): ReactNode {
  return typeof content === 'function' ? content(close) : content;
}

export function Popover({
  trigger,
  children,
  open: givenOpen,
  onOpenChange,
  placement = 'bottom-start',
  title,
  meta,
  footer,
  label,
  width = 'default',
  className,
}: PopoverProps) {
  const panelId = useId();
  const titleId = `${panelId}-title`;
  const { open, setOpen, anchor, layer: panel, triggerRef, layerRef } = useTriggeredLayer(
    trigger,
    givenOpen,
    onOpenChange,
    placement,
  );

  useLayoutEffect(() => {
    if (!open || !panel) return;
    focusWithoutScroll(panel.querySelector<HTMLElement>(FOCUSABLE_SELECTOR) ?? panel);
  }, [open, panel]);

  const closeWithFocusReturn = () => {
    setOpen(false);
    returnFocusNextFrame(anchor, panel);
  };

  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    if (event.key !== 'Escape') return;
    event.preventDefault();
    event.stopPropagation();
    closeWithFocusReturn();
  };

  const onBlur = (event: FocusEvent<HTMLDivElement>) => {
    const next = event.relatedTarget;
    if (!(next instanceof Node)) return;
    if (event.currentTarget.contains(next) || anchor?.contains(next)) return;
    setOpen(false);
  };

  const hasHeader = Boolean(title) || Boolean(meta);
  const footerNodes = footer === undefined || footer === null ? null : resolve(footer, closeWithFocusReturn);

  return (
    <>
      {enrichTrigger(trigger, {
        ref: triggerRef,
        'aria-haspopup': 'dialog',
        'aria-expanded': open,
        'aria-controls': open ? panelId : undefined,
        onClick: () => setOpen(!open),
      })}
      {open ? (
        <div
          ref={layerRef}
          id={panelId}
          className={classNames('ui-layer ui-popover', className)}
          popover="manual"
          role="dialog"
          aria-labelledby={title ? titleId : undefined}
          aria-label={title ? undefined : label}
          tabIndex={-1}
          data-width={width}
          onKeyDown={onKeyDown}
          onBlur={onBlur}
        >
          {hasHeader ? (
            <div className="ui-popover-header">
              {title ? (
                <div className="ui-popover-title" id={titleId}>
                  {title}
                </div>
              ) : null}
              {meta ? <div className="ui-popover-meta">{meta}</div> : null}
            </div>
          ) : null}
          <div className="ui-popover-body">{resolve(children, closeWithFocusReturn)}</div>
          {footerNodes ? <div className="ui-popover-footer">{footerNodes}</div> : null}
        </div>
      ) : null}
    </>
  );
}
