// The navigation dock: the four tabs (with the chip of an open area before them) or, on a tool
// page, the breadcrumb back to where the user came from. A sliding indicator marks the active
// tab and the mascot walks to the current place.
import { ArrowLeft, Check, ChevronRight, CodeXml, Download, LayoutDashboard, LifeBuoy, Settings, SquareTerminal, Users, X, type LucideIcon } from 'lucide-react';
import { useLayoutEffect, useRef, useState, type KeyboardEvent, type RefObject } from 'react';
import { pickText } from '../../i18n/text';
import { useLanguage } from '../../i18n/language';
import { OutsideText, Sigil } from '../../ui';
import { BACK_SHORTCUT } from '../links';
import { AREAS, TABS, placeLabel, type AreaId, type FrameMode, type TabId } from '../frame/routes';
import type { DockInstallState } from '../frame/tool-page';
import { DockMascot } from './dock-mascot';
import { moveAmong } from './roving-keys';
import { UnreadMark } from './unread-marks';

export interface DeepDescriptor {
  from: string;
  name: string;
  sigil: string;
  /** The install button's parts; absent until the item's install context is known. */
  install?: {
    label: string;
    state: DockInstallState;
    progress: number | null;
    quiet: boolean;
    onInstall: () => void;
  };
  onBack: () => void;
}

export interface DockProps {
  mode: FrameMode;
  onTab: (tab: TabId) => void;
  onCloseArea: () => void;
  deep: DeepDescriptor | null;
  /** The screen-reader text of the Community tab's unread mark. */
  communityMark: string | null;
  /** Down from a tab: focus the tray's current item. */
  onFocusTray: () => void;
  /** The width of the dock's visible surface. */
  onWidth: (width: number) => void;
  tabGroup: RefObject<HTMLDivElement | null>;
}

const TAB_SELECTOR = '.dk-tab';
const FACE_PADDING = 12;
const INITIAL_WIDTH = 448;

const AREA_ICONS: Readonly<Record<AreaId, LucideIcon>> = {
  settings: Settings,
  account: LayoutDashboard,
  developer: SquareTerminal,
  support: LifeBuoy,
};

interface Measures {
  foot: number;
  dock: number;
  indicator: { left: number; width: number } | null;
  target: number | null;
}

function InstallButton({ name, install }: { name: string; install: NonNullable<DeepDescriptor['install']> }) {
  const { state, progress } = install;
  const percent = progress === null ? null : Math.round(Math.min(100, Math.max(0, progress)));
  const busy = state === 'installing' || state === 'installed';
  const label =
    state === 'installing'
      ? percent === null
        ? pickText(`Installing ${name}`, `${name} kuruluyor`)
        : pickText(`Installing ${name}, ${percent} percent`, `${name} kuruluyor, yüzde ${percent}`)
      : state === 'installed'
        ? pickText(`${name} is installed`, `${name} kurulu`)
        : undefined;
  const text = state === 'installing' ? (percent === null ? pickText('Installing', 'Kuruluyor') : `${percent}%`) : install.label;
  const Icon = state === 'installed' ? Check : state === 'source' ? CodeXml : state === 'agents' ? Users : Download;
  return (
    <button
      type="button"
      className="dk-install"
      data-state={state}
      data-quiet={install.quiet && !busy ? '' : undefined}
      aria-disabled={busy ? 'true' : undefined}
      aria-label={label}
      onClick={busy ? undefined : install.onInstall}
    >
      {state === 'installing' && percent !== null ? <span className="dk-install-fill" style={{ width: `${percent}%` }} aria-hidden /> : null}
      {state === 'installing' ? null : <Icon size={14} aria-hidden />}
      <span className="dk-install-text">{text}</span>
    </button>
  );
}

/**
 * The horizontal centre of `element` from the wrapper's right edge (negative): the faces hang
 * from that edge, so the figure's place holds while the wrapper's width animates.
 */
function centreIn(element: Element | null | undefined, frame: DOMRect): number | null {
  if (!element) return null;
  const box = element.getBoundingClientRect();
  return box.left + box.width / 2 - frame.right;
}

function sameMeasures(a: Measures, b: Measures): boolean {
  return (
    a.foot === b.foot &&
    a.dock === b.dock &&
    a.target === b.target &&
    a.indicator?.left === b.indicator?.left &&
    a.indicator?.width === b.indicator?.width
  );
}

/** The crumb's texts and install state in one value, to tell when the crumb face changed. */
function crumbContentKey(deep: DeepDescriptor | null): string {
  if (!deep) return '';
  const install = deep.install;
  return [deep.from, deep.name, deep.sigil, install?.label, install?.state, install?.progress, install?.quiet].join('\u0000');
}

export function Dock({ mode, onTab, onCloseArea, deep, communityMark, onFocusTray, onWidth, tabGroup }: DockProps) {
  const language = useLanguage();
  const wrapper = useRef<HTMLDivElement>(null);
  const slab = useRef<HTMLDivElement>(null);
  const tabsFace = useRef<HTMLDivElement>(null);
  const crumbFace = useRef<HTMLDivElement>(null);
  const [measures, setMeasures] = useState<Measures>({ foot: INITIAL_WIDTH, dock: INITIAL_WIDTH, indicator: null, target: null });
  const [lookAt, setLookAt] = useState<number | null>(null);
  const active = mode.kind === 'tabs' ? mode.tab : null;
  const crumbShown = mode.kind === 'deep' && deep !== null;

  const areaId = mode.kind === 'area' ? mode.area : null;
  // What the crumb face shows, as one value: a change of it can change the face's width.
  const crumbContent = crumbShown ? crumbContentKey(deep) : '';

  // Measured when what the dock shows changes (the mode, the active tab, the crumb, the unread
  // mark, the language) and whenever a face, the tab group or a tab changes size (a font that
  // arrives, a label that grows); not after every render, since each measure lays the page out.
  useLayoutEffect(() => {
    const measure = () => {
      const frame = wrapper.current?.getBoundingClientRect();
      const tabs = tabsFace.current;
      if (!frame || !tabs) return;
      const shownFace = crumbShown ? crumbFace.current : tabs;
      const activeTab = active ? tabGroup.current?.querySelector(`.dk-tab[data-tab="${active}"]`) : null;
      const groupBox = tabGroup.current?.getBoundingClientRect();
      const tabBox = activeTab?.getBoundingClientRect();
      const target =
        mode.kind === 'deep'
          ? centreIn(crumbFace.current?.querySelector('.dk-crumb-current'), frame)
          : mode.kind === 'area'
            ? centreIn(tabs.querySelector('.dk-area-chip'), frame)
            : centreIn(activeTab, frame);
      const next: Measures = {
        foot: Math.round(tabs.getBoundingClientRect().width) + FACE_PADDING,
        dock: Math.round(shownFace?.getBoundingClientRect().width ?? 0) + FACE_PADDING,
        indicator: tabBox && groupBox && mode.kind === 'tabs' ? { left: Math.round(tabBox.left - groupBox.left), width: Math.round(tabBox.width) } : null,
        target: target === null ? null : Math.round(target),
      };
      setMeasures((current) => (sameMeasures(current, next) ? current : next));
    };
    measure();
    const observer = new ResizeObserver(measure);
    // The tabs themselves too: the active one's padding changes its border box, not its content.
    const watched = [tabsFace.current, crumbFace.current, tabGroup.current, ...(tabGroup.current?.querySelectorAll('.dk-tab') ?? [])];
    for (const element of watched) if (element) observer.observe(element, { box: 'border-box' });
    return () => observer.disconnect();
  }, [mode.kind, active, areaId, crumbShown, crumbContent, communityMark, language, tabGroup]);

  useLayoutEffect(() => onWidth(measures.dock), [measures.dock, onWidth]);

  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    if (event.altKey || event.ctrlKey || event.metaKey) return;
    const items = [...event.currentTarget.querySelectorAll<HTMLElement>(TAB_SELECTOR)];
    const current = document.activeElement as HTMLElement | null;
    if (!current || !items.includes(current)) return;
    const moved = moveAmong(items, current, event.key);
    if (moved === 'down') onFocusTray();
    if (moved !== false && moved !== 'up') event.preventDefault();
  };

  const lookAtTab = (tab: TabId, element: HTMLElement) => {
    const frame = wrapper.current?.getBoundingClientRect();
    setLookAt(tab === active || !frame ? null : centreIn(element, frame));
  };

  const area = mode.kind === 'area' ? AREAS.find((entry) => entry.id === mode.area) : undefined;
  const areaLabel = area ? (placeLabel(area.id) ?? '') : '';
  const AreaIcon = area ? AREA_ICONS[area.id] : null;
  return (
    <div className="dk-dock-wrap" ref={wrapper} style={{ width: measures.foot }} data-language={language}>
      <DockMascot target={measures.target} lookAt={lookAt} />
      <div className="dk-dock" ref={slab} style={{ width: measures.dock }} data-face={crumbShown ? 'crumb' : 'tabs'}>
        <div className="dk-face" data-face-kind="tabs" ref={tabsFace} inert={crumbShown}>
          {area && AreaIcon ? (
            <>
              <span className="dk-area-chip" data-area={area.id}>
                <AreaIcon size={14} aria-hidden />
                <span className="dk-area-label">{areaLabel}</span>
                <button type="button" className="dk-area-close" aria-label={pickText(`Close ${areaLabel}`, `${areaLabel} kapat`)} onClick={onCloseArea}>
                  <X size={14} aria-hidden />
                </button>
              </span>
              <span className="dk-separator" aria-hidden />
            </>
          ) : null}
          <div className="dk-tabs" role="group" aria-label={pickText('Sections', 'Bölümler')} ref={tabGroup} onKeyDown={onKeyDown} onPointerLeave={() => setLookAt(null)}>
            {measures.indicator ? <span className="dk-indicator" style={{ transform: `translateX(${measures.indicator.left}px)`, width: measures.indicator.width }} aria-hidden /> : null}
            {TABS.map((tab, index) => (
              <button
                key={tab.id}
                type="button"
                className="dk-tab"
                data-tab={tab.id}
                aria-current={tab.id === active ? 'page' : undefined}
                tabIndex={tab.id === active || (active === null && index === 0) ? 0 : -1}
                onClick={() => onTab(tab.id)}
                onPointerEnter={(event) => lookAtTab(tab.id, event.currentTarget)}
              >
                {placeLabel(tab.id)}
                {tab.id === 'community' && communityMark ? <UnreadMark text={communityMark} /> : null}
              </button>
            ))}
          </div>
        </div>
        <div className="dk-face" data-face-kind="crumb" ref={crumbFace} inert={!crumbShown}>
          {crumbShown ? (
            <>
              <button type="button" className="dk-crumb-back" aria-label={pickText('Back', 'Geri')} title={`${pickText('Back', 'Geri')} (${BACK_SHORTCUT})`} aria-keyshortcuts="Alt+ArrowLeft" onClick={deep.onBack}>
                <ArrowLeft size={16} aria-hidden />
              </button>
              <span className="dk-separator" aria-hidden />
              <button type="button" className="dk-crumb-from" onClick={deep.onBack}>
                {deep.from}
              </button>
              <ChevronRight size={14} aria-hidden className="dk-crumb-chevron" />
              <span className="dk-crumb-current">
                <Sigil name={deep.sigil} size={20} />
                <span className="dk-crumb-name">
                  <OutsideText text={deep.name} />
                </span>
              </span>
              {deep.install ? <InstallButton name={deep.name} install={deep.install} /> : null}
            </>
          ) : null}
        </div>
      </div>
    </div>
  );
}
