// An action menu on a trigger. Arrow keys on the trigger open it on the first or the last item;
// inside, arrows, Home and End move among the enabled items, Escape closes it with the focus back
// on the trigger, Tab closes it and lets the focus move on.
import { type KeyboardEvent, type ReactElement, type ReactNode, useId, useLayoutEffect, useRef } from 'react';
import { Check } from 'lucide-react';
import { classNames } from '../class-names';
import type { FloatingPlacement } from '../floating';
import { Kbd } from '../kbd';
import { enabledItems, steppedItem } from '../roving-focus';
import { enrichTrigger, type TriggerProps } from './enrich-trigger';
import { focusWithoutScroll, returnFocusNextFrame } from './focusable';
import { useTriggeredLayer } from './use-triggered-layer';

export interface MenuSeparator {
  type: 'separator';
  id: string;
}

export interface MenuLabel {
  type: 'label';
  id: string;
  label: ReactNode;
}

export interface MenuAction {
  type?: 'action';
  id: string;
  label: ReactNode;
  icon?: ReactNode;
  shortcut?: string;
  /** Given: the item is a checkbox item, checked or not. */
  checked?: boolean;
  tone?: 'danger';
  disabled?: boolean;
  onSelect?: () => void;
}

export type MenuItem = MenuSeparator | MenuLabel | MenuAction;

export interface MenuProps {
  trigger: ReactElement<TriggerProps>;
  items: readonly MenuItem[];
  label: string;
  placement?: FloatingPlacement;
  header?: ReactNode;
  open?: boolean;
  onOpenChange?: (open: boolean) => void;
  className?: string;
}

const ITEM_SELECTOR = '.ui-menu-item';
type FirstFocus = 'first' | 'last';

export function Menu({
  trigger,
  items,
  label,
  placement = 'bottom-start',
  header,
  open: givenOpen,
  onOpenChange,
  className,
}: MenuProps) {
  const menuId = useId();
  const { open, setOpen, anchor, layer: menu, triggerRef, layerRef } = useTriggeredLayer(
    trigger,
    givenOpen,
    onOpenChange,
    placement,
  );
  // Which item takes the focus when the menu opens.
  const firstFocus = useRef<FirstFocus>('first');

  useLayoutEffect(() => {
    if (!open || !menu) return;
    const enabled = enabledItems(menu, ITEM_SELECTOR);
    focusWithoutScroll(firstFocus.current === 'last' ? enabled[enabled.length - 1] : enabled[0]);
  }, [open, menu]);

  const openOn = (focus: FirstFocus) => {
    firstFocus.current = focus;
    if (open && menu) {
      const enabled = enabledItems(menu, ITEM_SELECTOR);
      focusWithoutScroll(focus === 'last' ? enabled[enabled.length - 1] : enabled[0]);
    } else setOpen(true);
  };

  const onTriggerKeyDown = (event: KeyboardEvent<HTMLElement>) => {
    if (event.key !== 'ArrowDown' && event.key !== 'ArrowUp') return;
    event.preventDefault();
    openOn(event.key === 'ArrowDown' ? 'first' : 'last');
  };

  const onMenuKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    if (event.key === 'Escape') {
      event.preventDefault();
      event.stopPropagation();
      setOpen(false);
      returnFocusNextFrame(anchor, menu);
      return;
    }
    if (event.key === 'Tab') {
      setOpen(false);
      return;
    }
    const enabled = enabledItems(event.currentTarget, ITEM_SELECTOR);
    const current = document.activeElement as HTMLElement | null;
    let next: HTMLElement | undefined;
    if (event.key === 'ArrowDown') next = current ? steppedItem(enabled, current, 1) : enabled[0];
    else if (event.key === 'ArrowUp') next = current ? steppedItem(enabled, current, -1) : enabled[enabled.length - 1];
    else if (event.key === 'Home') next = enabled[0];
    else if (event.key === 'End') next = enabled[enabled.length - 1];
    else return;
    event.preventDefault();
    focusWithoutScroll(next);
  };

  // The trigger takes the focus back before the item acts, never later: an item that moves the
  // focus on (to the heading of the screen it opens) has the last word.
  const choose = (item: MenuAction) => {
    focusWithoutScroll(anchor);
    setOpen(false);
    item.onSelect?.();
  };

  return (
    <>
      {enrichTrigger(trigger, {
        ref: triggerRef,
        'aria-haspopup': 'menu',
        'aria-expanded': open,
        'aria-controls': open ? menuId : undefined,
        onClick: () => {
          if (open) setOpen(false);
          else openOn('first');
        },
        onKeyDown: onTriggerKeyDown,
      })}
      {open ? (
        <div
          ref={layerRef}
          id={menuId}
          className={classNames('ui-layer ui-menu', className)}
          popover="manual"
          role="menu"
          aria-label={label}
          onKeyDown={onMenuKeyDown}
        >
          {header}
          {items.map((item) => {
            if (item.type === 'separator') return <hr key={item.id} className="ui-menu-separator" />;
            if (item.type === 'label') {
              return (
                <div key={item.id} className="ui-menu-label" role="presentation">
                  {item.label}
                </div>
              );
            }
            const checkable = item.checked !== undefined;
            return (
              <button
                key={item.id}
                type="button"
                className="ui-menu-item"
                role={checkable ? 'menuitemcheckbox' : 'menuitem'}
                aria-checked={checkable ? item.checked : undefined}
                tabIndex={-1}
                data-tone={item.tone}
                disabled={item.disabled}
                onClick={() => choose(item)}
              >
                {item.icon}
                <span className="ui-menu-item-label">{item.label}</span>
                {item.shortcut ? <Kbd>{item.shortcut}</Kbd> : null}
                {item.checked ? <Check className="ui-menu-check" aria-hidden /> : null}
              </button>
            );
          })}
        </div>
      ) : null}
    </>
  );
}
