// The floating chrome of the main frame: brand, dock with its tray, the utility cluster and,
// inside the desktop shell, the window buttons. The whole bar is the window's drag handle.
import { Moon, Search, ShoppingCart, Sun } from 'lucide-react';
import { useCallback, useEffect, useRef, useState, useSyncExternalStore, type CSSProperties } from 'react';
import { Wordmark } from '../../art';
import { pickText } from '../../i18n/text';
import { useLanguage } from '../../i18n/language';
import type { ResolvedTheme } from '../../theme';
import { Kbd } from '../../ui';
import { shortcutKeys, shortcutLabel } from '../links';
import type { FrameMode, TabId } from '../frame/routes';
import type { NotificationRoutes } from '../frame/notification-routes';
import { useSlots } from '../frame/slot-contract';
import { AccountMenu, type AccountMenuProps, type AccountRecord } from './account-menu';
import { Dock, type DeepDescriptor } from './dock';
import { installSummary, type InstallJob } from './install-summary';
import { InstallRing } from './install-ring';
import { unreadMarkTexts } from './unread-marks';
import { otherLanguage, switchLanguage } from './language-switch';
import { Tray, TRAY_ITEM_SELECTOR, type TrayModel } from './tray';
import { UtilityCluster } from './utility-cluster';
import { WindowButtons } from './window-buttons';

export interface TopBarProps extends Omit<AccountMenuProps, 'account'> {
  mode: FrameMode;
  onTab: (tab: TabId) => void;
  onCloseArea: () => void;
  deep: DeepDescriptor | null;
  tray: TrayModel | null;
  onHome: () => void;
  onOpenSearch: () => void;
  scroller: HTMLElement | null;
  cartCount: number;
  jobs: readonly InstallJob[];
  onOpenQueue: () => void;
  /** Opens an item by id (from the island). */
  onOpenItem: (itemId: string) => void;
  /** The notification route openers handed to the bell. */
  onInboxOpen: NotificationRoutes;
  theme: ResolvedTheme;
  themeDisabled: boolean;
  onToggleTheme: () => void;
  account: AccountRecord;
}

const CONDENSE_AFTER = 120;
const SMALL_MOVE = 2;

const NARROW_QUERY = '(max-width: 1359px)';

function useMediaQuery(query: string): boolean {
  return useSyncExternalStore(
    (onChange) => {
      const list = window.matchMedia(query);
      list.addEventListener('change', onChange);
      return () => list.removeEventListener('change', onChange);
    },
    () => window.matchMedia(query).matches,
  );
}

/** The scroller's scrollbar width, kept up to date as it resizes. */
function useGutter(scroller: HTMLElement | null): number {
  const [gutter, setGutter] = useState(0);
  useEffect(() => {
    if (!scroller) return undefined;
    const measure = () => setGutter(scroller.offsetWidth - scroller.clientWidth);
    measure();
    const observer = new ResizeObserver(measure);
    observer.observe(scroller);
    return () => observer.disconnect();
  }, [scroller]);
  return gutter;
}

/** Scrolled and condensed-by-scroll states of the chrome, reset when the place changes. */
function useScrollState(scroller: HTMLElement | null, placeKey: string) {
  const [state, setState] = useState({ scrolled: false, condensed: false });
  useEffect(() => {
    setState({ scrolled: false, condensed: false });
    if (!scroller) return undefined;
    let anchor = scroller.scrollTop;
    const onScroll = () => {
      const position = scroller.scrollTop;
      const moved = position - anchor;
      if (Math.abs(moved) <= SMALL_MOVE && position > CONDENSE_AFTER) return;
      anchor = position;
      setState((previous) => ({
        scrolled: position > 4,
        condensed: position > CONDENSE_AFTER ? (moved > 0 ? true : moved < 0 ? false : previous.condensed) : false,
      }));
    };
    scroller.addEventListener('scroll', onScroll, { passive: true });
    return () => scroller.removeEventListener('scroll', onScroll);
  }, [scroller, placeKey]);
  return state;
}

/** The tray to draw: the current one or, once there is none, the last one while it fades out. */
function useFadingTray(tray: TrayModel | null): TrayModel | null {
  const last = useRef(tray);
  if (tray) last.current = tray;
  return tray ?? last.current;
}

export function TopBar(props: TopBarProps) {
  const language = useLanguage();
  const { mode, tray } = props;
  const drawnTray = useFadingTray(tray);
  const placeKey = mode.kind === 'tabs' ? `tab:${mode.tab}` : mode.kind === 'area' ? `area:${mode.area}` : 'deep';
  const { scrolled, condensed } = useScrollState(props.scroller, placeKey);
  const slots = useSlots();
  const gutter = useGutter(props.scroller);
  const narrow = useMediaQuery(NARROW_QUERY);
  const unread = unreadMarkTexts(slots.useUnreadCounts());
  const updateOffer = slots.useUpdateOffer();
  const [seen, setSeen] = useState<ReadonlySet<string>>(new Set());
  const summary = installSummary(props.jobs, seen);
  const islandShows = summary.kind !== 'idle' || updateOffer;
  const chromeCondensed = islandShows ? 'island' : condensed ? 'scroll' : undefined;
  const markSeen = useCallback((ids: readonly string[]) => {
    setSeen((current) => (ids.every((id) => current.has(id)) ? current : new Set([...current, ...ids])));
  }, []);
  const { jobs, onOpenItem } = props;
  const openFromIsland = useCallback(
    (itemId: string) => {
      markSeen(jobs.filter((job) => job.status === 'done' || job.status === 'failed').map((job) => job.id));
      onOpenItem(itemId);
    },
    [jobs, markSeen, onOpenItem],
  );
  const [dockWidth, setDockWidth] = useState(448);
  const tabGroup = useRef<HTMLDivElement>(null);
  const trayRoot = useRef<HTMLDivElement>(null);
  const [ready, setReady] = useState(false);

  useEffect(() => {
    let second = 0;
    const first = requestAnimationFrame(() => {
      second = requestAnimationFrame(() => setReady(true));
    });
    return () => {
      cancelAnimationFrame(first);
      cancelAnimationFrame(second);
    };
  }, []);

  const focusTray = useCallback(() => {
    const items = [...(trayRoot.current?.querySelectorAll<HTMLElement>(TRAY_ITEM_SELECTOR) ?? [])];
    (items.find((item) => item.getAttribute('aria-current') === 'true') ?? items[0])?.focus();
  }, []);
  const focusDock = useCallback(() => {
    const group = tabGroup.current;
    const target =
      group?.querySelector<HTMLElement>('.dk-tab[aria-current="page"]') ??
      document.querySelector<HTMLElement>('.dk-area-close') ??
      group?.querySelector<HTMLElement>('.dk-tab');
    target?.focus();
  }, []);

  const other = otherLanguage(language);
  return (
    <header
      className="dk-chrome"
      data-zuv-drag-region="deep"
      data-scrolled={scrolled ? '' : undefined}
      data-condensed={chromeCondensed}
      data-narrow={narrow && !islandShows ? '' : undefined}
      style={{ '--dk-gutter': `${gutter}px` } as CSSProperties}
      data-ready={ready ? '' : undefined}
      data-tray={tray ? '' : undefined}
    >
      <div className="dk-row">
        <div className="dk-brand-slot">
          <button type="button" className="dk-brand" aria-label={pickText('ZUV skills, go to Browse', 'ZUV skills, Göz at sayfasına git')} onClick={props.onHome}>
            <Wordmark />
          </button>
        </div>
        <div className="dk-centre">
          <div className="dk-dock-row">
            <div className="dk-island" data-shows={islandShows ? '' : undefined}>
              {summary.kind === 'idle' ? <slots.UpdateIsland /> : <slots.InstallIsland summary={summary} jobs={props.jobs} onOpenQueue={props.onOpenQueue} onOpenItem={openFromIsland} onSeen={markSeen} />}
            </div>
            <Dock
              mode={mode}
              onTab={props.onTab}
              onCloseArea={props.onCloseArea}
              deep={props.deep}
              communityMark={unread?.community ?? null}
              onFocusTray={focusTray}
              onWidth={setDockWidth}
              tabGroup={tabGroup}
            />
          </div>
          <div className="dk-tray-slot" ref={trayRoot} data-leaving={tray ? undefined : ''} inert={!tray}>
            {drawnTray ? <Tray tray={drawnTray} dockWidth={dockWidth} deep={mode.kind === 'deep'} marks={unread?.sections ?? {}} onFocusDock={focusDock} /> : null}
          </div>
        </div>
        <UtilityCluster chrome={chromeCondensed} narrow={narrow && !islandShows}>
          <button
            type="button"
            className="dk-search"
            aria-label={pickText('Search everywhere', 'Her yerde ara')}
            title={pickText('Search everywhere', 'Her yerde ara')}
            aria-keyshortcuts={shortcutKeys('K')}
            onClick={props.onOpenSearch}
          >
            <Search size={16} aria-hidden />
            <span className="dk-search-label">{pickText('Search', 'Ara')}</span>
            <Kbd>{shortcutLabel('K')}</Kbd>
          </button>
          <span className="dk-separator" aria-hidden />
          <button
            type="button"
            className="dk-utility"
            title={pickText('Install queue', 'Kurulum kuyruğu')}
            aria-label={
              props.cartCount > 0
                ? pickText(`Install queue, ${props.cartCount} ${props.cartCount === 1 ? 'tool' : 'tools'}`, `Kurulum kuyruğu, ${props.cartCount} araç`)
                : pickText('Install queue', 'Kurulum kuyruğu')
            }
            onClick={props.onOpenQueue}
          >
            {summary.kind === 'installing' ? <InstallRing percent={summary.percent} /> : <ShoppingCart size={16} aria-hidden />}
            {props.cartCount > 0 ? <span className="dk-count">{props.cartCount}</span> : null}
          </button>
          <button
            type="button"
            className="dk-utility"
            data-utility="theme"
            title={props.theme === 'dark' ? pickText('Light theme', 'Açık tema') : pickText('Dark theme', 'Koyu tema')}
            aria-label={props.theme === 'dark' ? pickText('Switch to light theme', 'Açık temaya geç') : pickText('Switch to dark theme', 'Koyu temaya geç')}
            disabled={props.themeDisabled}
            onClick={props.onToggleTheme}
          >
            {props.theme === 'dark' ? <Sun size={16} aria-hidden /> : <Moon size={16} aria-hidden />}
          </button>
          <button
            type="button"
            className="dk-utility"
            data-utility="language"
            lang={other}
            title={language === 'en' ? 'Türkçe' : 'English'}
            aria-label={language === 'en' ? 'Türkçeye geç' : 'Switch to English'}
            onClick={switchLanguage}
          >
            {language.toUpperCase()}
          </button>
          <slots.NotificationsBell onInboxOpen={props.onInboxOpen} />
          <AccountMenu
            account={props.account}
            onDashboard={props.onDashboard}
            onDeveloper={props.onDeveloper}
            onSupport={props.onSupport}
            onSettings={props.onSettings}
            onSignOut={props.onSignOut}
            onVerify={props.onVerify}
            onSignIn={props.onSignIn}
            messagesMark={unread?.messages ?? null}
          />
          <slots.UpdateButton />
        </UtilityCluster>
      </div>
      <WindowButtons groupClass="dk-window" buttonClass="dk-window-button" />
    </header>
  );
}
