// The navigation dock: the four tabs (with the chip of an open area before them) or, on a tool
// page, the breadcrumb back to where the user came from.
import { ArrowLeft, ChevronRight, X } from 'lucide-react';
import { useLayoutEffect, useRef, type KeyboardEvent, type RefObject } from 'react';
import { pickText } from '../../i18n/text';
import { useLanguage } from '../../i18n/language';
import { Sigil } from '../../ui';
import { BACK_SHORTCUT } from '../links';
import { AREAS, TABS, placeLabel, type FrameMode, type TabId } from '../frame/routes';
import { moveAmong } from './roving-keys';

export interface DeepDescriptor {
  from: string;
  name: string;
  sigil: string;
  onBack: () => void;
}

export interface DockProps {
  mode: FrameMode;
  onTab: (tab: TabId) => void;
  onCloseArea: () => void;
  deep: DeepDescriptor | null;
  /** Down from a tab: focus the tray's current item. */
  onFocusTray: () => void;
  onWidth: (width: number) => void;
  tabGroup: RefObject<HTMLDivElement | null>;
}

const TAB_SELECTOR = '.dk-tab';

export function Dock({ mode, onTab, onCloseArea, deep, onFocusTray, onWidth, tabGroup }: DockProps) {
  useLanguage();
  const slab = useRef<HTMLDivElement>(null);
  const active = mode.kind === 'tabs' ? mode.tab : null;

  useLayoutEffect(() => {
    const element = slab.current;
    if (!element) return undefined;
    const report = () => onWidth(element.getBoundingClientRect().width);
    report();
    const observer = new ResizeObserver(report);
    observer.observe(element);
    return () => observer.disconnect();
  }, [onWidth]);

  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    const items = [...event.currentTarget.querySelectorAll<HTMLElement>(TAB_SELECTOR)];
    const current = document.activeElement as HTMLElement | null;
    if (!current || !items.includes(current)) return;
    const moved = moveAmong(items, current, event.key);
    if (moved === 'down') onFocusTray();
    if (moved !== false && moved !== 'up') event.preventDefault();
  };

  if (mode.kind === 'deep' && deep) {
    return (
      <div className="dk-dock" ref={slab} data-face="crumb">
        <button type="button" className="dk-crumb-back" aria-label={pickText('Back', 'Geri')} title={`${pickText('Back', 'Geri')} (${BACK_SHORTCUT})`} onClick={deep.onBack}>
          <ArrowLeft size={16} aria-hidden />
        </button>
        <span className="dk-separator" aria-hidden />
        <button type="button" className="dk-crumb-from" onClick={deep.onBack}>
          {deep.from}
        </button>
        <ChevronRight size={14} aria-hidden className="dk-crumb-chevron" />
        <span className="dk-crumb-current">
          <Sigil name={deep.sigil} size={20} />
          <span className="dk-crumb-name">{deep.name}</span>
        </span>
      </div>
    );
  }

  const area = mode.kind === 'area' ? AREAS.find((entry) => entry.id === mode.area) : undefined;
  const areaLabel = area ? (placeLabel(area.id) ?? '') : '';
  return (
    <div className="dk-dock" ref={slab} data-face="tabs">
      {area ? (
        <>
          <span className="dk-area-chip" data-area={area.id}>
            <span className="dk-area-label">{areaLabel}</span>
            <button type="button" className="dk-area-close" aria-label={pickText(`Close ${areaLabel}`, `${areaLabel} kapat`)} onClick={onCloseArea}>
              <X size={14} aria-hidden />
            </button>
          </span>
          <span className="dk-separator" aria-hidden />
        </>
      ) : null}
      <div className="dk-tabs" role="group" aria-label={pickText('Sections', 'Bölümler')} ref={tabGroup} onKeyDown={onKeyDown}>
        {TABS.map((tab, index) => (
          <button
            key={tab.id}
            type="button"
            className="dk-tab"
            data-tab={tab.id}
            aria-current={tab.id === active ? 'page' : undefined}
            tabIndex={tab.id === active || (active === null && index === 0) ? 0 : -1}
            onClick={() => onTab(tab.id)}
          >
            {placeLabel(tab.id)}
          </button>
        ))}
      </div>
    </div>
  );
}
