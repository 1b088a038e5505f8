// A tab row. Arrow keys, Home and End move among the enabled tabs and choose at once; the tab
// then selected takes the focus on the next animation frame.
import { type KeyboardEvent, useRef } from 'react';
import { formatNumber } from '../i18n';
import { classNames } from './class-names';
import { enabledItems, steppedItem } from './roving-focus';
import { useNextFrame } from './use-next-frame';

export interface TabItem<I extends string> {
  id: I;
  label: string;
  /** A number, or a text already formatted ("1,200+"). */
  count?: number | string;
  disabled?: boolean;
}

export interface TabsProps<I extends string> {
  value: I;
  onChange: (id: I) => void;
  tabs: readonly TabItem<I>[];
  label: string;
  size?: 'md' | 'lg';
  /** Ties each tab to its panel: "{prefix}-tab-{id}" controls "{prefix}-panel-{id}". */
  idPrefix?: string;
  className?: string;
}

const TAB_SELECTOR = '.ui-tab';

export function Tabs<I extends string>({ value, onChange, tabs, label, size = 'md', idPrefix, className }: TabsProps<I>) {
  const list = useRef<HTMLDivElement>(null);
  const nextFrame = useNextFrame();
  const focusable = tabs.some((tab) => tab.id === value) ? value : tabs.find((tab) => !tab.disabled)?.id;

  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    const current = event.target;
    if (!(current instanceof HTMLElement) || !current.matches(TAB_SELECTOR)) return;
    const items = enabledItems(event.currentTarget, TAB_SELECTOR);
    let next: HTMLElement | undefined;
    if (event.key === 'ArrowRight') next = steppedItem(items, current, 1);
    else if (event.key === 'ArrowLeft') next = steppedItem(items, current, -1);
    else if (event.key === 'Home') next = items[0];
    else if (event.key === 'End') next = items[items.length - 1];
    else return;
    event.preventDefault();
    const id = next?.dataset.tabId as I | undefined;
    if (id === undefined) return;
    onChange(id);
    nextFrame.run(() => list.current?.querySelector<HTMLElement>('.ui-tab[aria-selected="true"]')?.focus());
  };

  return (
    <div
      ref={list}
      role="tablist"
      aria-label={label}
      className={classNames('ui-tabs', className)}
      data-size={size}
      onKeyDown={onKeyDown}
    >
      {tabs.map((tab) => (
        <button
          key={tab.id}
          type="button"
          role="tab"
          className="ui-tab"
          data-tab-id={tab.id}
          id={idPrefix ? `${idPrefix}-tab-${tab.id}` : undefined}
          aria-controls={idPrefix ? `${idPrefix}-panel-${tab.id}` : undefined}
          aria-selected={tab.id === value}
          tabIndex={tab.id === focusable ? 0 : -1}
          disabled={tab.disabled}
          onClick={() => onChange(tab.id)}
        >
          {tab.label}
          {tab.count !== undefined ? (
            <span className="ui-tab-count ui-num">
              <span className="ui-sr-only">, </span>
              {typeof tab.count === 'number' ? formatNumber(tab.count) : tab.count}
            </span>
          ) : null}
        </button>
      ))}
    </div>
  );
}
