// The tray under the dock: the sections of the current view, as many as fit beside a "More"
// menu that holds the rest.
import { ChevronDown } from 'lucide-react';
import { useLayoutEffect, useRef, useState, type KeyboardEvent } from 'react';
import { pickText } from '../../i18n/text';
import { useLanguage } from '../../i18n/language';
import { Menu } from '../../ui';
import { moveAmong } from './roving-keys';
import { fittingItems, TRAY_PADDING, trayRoom, trayWidth } from './tray-fit';
import { UnreadMark } from './unread-marks';

export interface TrayItem {
  id: string;
  label: string;
}

export interface TrayModel {
  section: string;
  sectionLabel: string;
  items: TrayItem[];
  active: string;
  onSelect: (id: string) => void;
}

export interface TrayProps {
  tray: TrayModel;
  dockWidth: number;
  deep: boolean;
  /** Unread marks' screen-reader texts by "view:section". */
  marks: Readonly<Record<string, string>>;
  /** Up from the tray: focus the dock's current tab. */
  onFocusDock: () => void;
}

export const TRAY_ITEM_SELECTOR = '.dk-tray-row > .dk-tray-item, .dk-tray-row > .dk-tray-more';

export function Tray({ tray, dockWidth, deep, marks, onFocusDock }: TrayProps) {
  const language = useLanguage();
  const measureRow = useRef<HTMLDivElement>(null);
  const [widths, setWidths] = useState<number[]>([]);
  const itemKey = tray.items.map((item) => `${item.label}${marks[`${tray.section}:${item.id}`] ? '*' : ''}`).join('\u0000');

  useLayoutEffect(() => {
    const row = measureRow.current;
    if (!row) return;
    setWidths([...row.children].map((child) => (child as HTMLElement).getBoundingClientRect().width));
  }, [itemKey, language]);

  // The measure row holds the items, then the "More" button with its own text and with each
  // item's label (the text it shows while that section is chosen from its menu).
  const count = tray.items.length;
  const measured = widths.length === 2 * count + 1;
  const itemWidths = widths.slice(0, count);
  const plainMore = widths[count] ?? 0;
  const activeAt = tray.items.findIndex((item) => item.id === tray.active);
  const activeMore = activeAt >= 0 ? (widths[count + 1 + activeAt] ?? 0) : 0;
  const shown = measured ? fittingItems(itemWidths, trayRoom(dockWidth, deep), Math.max(plainMore, activeMore)) : count;
  const visible = tray.items.slice(0, shown);
  const overflow = tray.items.slice(shown);
  const activeInOverflow = overflow.find((item) => item.id === tray.active);
  const moreWidth = activeInOverflow ? activeMore : plainMore;
  const width = measured ? trayWidth(itemWidths, shown, moreWidth) : undefined;
  const markOf = (id: string) => marks[`${tray.section}:${id}`];
  const overflowMark = overflow.map((item) => markOf(item.id)).find((text) => text !== undefined);
  const activeIndex = visible.findIndex((item) => item.id === tray.active);
  const indicator = !measured
    ? null
    : activeIndex >= 0
      ? { left: TRAY_PADDING / 2 + itemWidths.slice(0, activeIndex).reduce((sum, each) => sum + each, 0), width: itemWidths[activeIndex] ?? 0 }
      : activeInOverflow
        ? { left: TRAY_PADDING / 2 + itemWidths.slice(0, shown).reduce((sum, each) => sum + each, 0), width: moreWidth }
        : null;

  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    // Alt+ArrowLeft is the window's back key, not a move in the row.
    if (event.altKey || event.ctrlKey || event.metaKey) return;
    const row = event.currentTarget;
    const items = [...row.querySelectorAll<HTMLElement>(TRAY_ITEM_SELECTOR)];
    const current = document.activeElement as HTMLElement | null;
    if (!current || !items.includes(current)) return;
    const moved = moveAmong(items, current, event.key);
    if (moved === 'up') onFocusDock();
    if (moved !== false) event.preventDefault();
  };

  return (
    <nav className="dk-tray" aria-label={pickText(`${tray.sectionLabel} views`, `${tray.sectionLabel} görünümleri`)} data-tray={tray.section}>
      <div className="dk-tray-slab" style={width === undefined ? undefined : { width }}>
        {indicator ? <span className="dk-tray-indicator" style={{ transform: `translateX(${indicator.left}px)`, width: indicator.width }} aria-hidden /> : null}
        <div className="dk-tray-row" onKeyDown={onKeyDown}>
          {visible.map((item) => (
            <button
              key={item.id}
              type="button"
              className="dk-tray-item"
              data-section={item.id}
              aria-current={item.id === tray.active ? 'true' : undefined}
              tabIndex={item.id === tray.active || (!tray.items.some((entry) => entry.id === tray.active) && item === visible[0]) ? 0 : -1}
              onClick={() => tray.onSelect(item.id)}
            >
              {item.label}
              {markOf(item.id) ? <UnreadMark text={markOf(item.id) ?? ''} /> : null}
            </button>
          ))}
          {overflow.length > 0 ? (
            <Menu
              label={pickText('More views', 'Diğer görünümler')}
              placement="bottom-end"
              items={overflow.map((item) => ({ id: item.id, label: item.label, checked: item.id === tray.active, onSelect: () => tray.onSelect(item.id) }))}
              trigger={
                <button type="button" className="dk-tray-more" aria-current={activeInOverflow ? 'true' : undefined} tabIndex={activeInOverflow ? 0 : -1}>
                  <span>{activeInOverflow ? activeInOverflow.label : pickText('More', 'Daha fazla')}</span>
                  <ChevronDown size={14} aria-hidden />
                  {overflowMark ? <UnreadMark text={overflowMark} /> : null}
                </button>
              }
            />
          ) : null}
        </div>
      </div>
      <div className="dk-tray-measure" ref={measureRow} aria-hidden inert>
        {tray.items.map((item) => (
          <span key={item.id} className="dk-tray-item">
            {item.label}
            {markOf(item.id) ? <span className="dk-mark" /> : null}
          </span>
        ))}
        {[pickText('More', 'Daha fazla'), ...tray.items.map((item) => item.label)].map((label, index) => (
          <span key={`more-${index}`} className="dk-tray-more-size">
            <span>{label}</span>
            <ChevronDown size={14} aria-hidden />
            {tray.items.some((item) => markOf(item.id)) ? <span className="dk-mark" /> : null}
          </span>
        ))}
      </div>
    </nav>
  );
}
