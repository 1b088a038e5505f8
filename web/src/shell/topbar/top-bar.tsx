// The floating chrome of the main frame: brand, dock with its tray, the utility cluster and,
// inside the desktop shell, the window buttons. The whole bar is the window's drag handle.
import { Moon, Search, ShoppingCart, Sun } from 'lucide-react';
import { useCallback, useEffect, useRef, useState } from 'react';
import { Wordmark } from '../../art';
import { pickText } from '../../i18n/text';
import { useLanguage } from '../../i18n/language';
import type { ResolvedTheme } from '../../theme';
import { Kbd } from '../../ui';
import { shortcutKeys, shortcutLabel } from '../links';
import type { FrameMode, TabId } from '../frame/routes';
import { slots } from '../frame/slots';
import { AccountMenu, type AccountMenuProps, type AccountRecord } from './account-menu';
import { Dock, type DeepDescriptor } from './dock';
import { otherLanguage, switchLanguage } from './language-switch';
import { Tray, TRAY_ITEM_SELECTOR, type TrayModel } from './tray';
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
  onOpenQueue: () => void;
  theme: ResolvedTheme;
  themeDisabled: boolean;
  onToggleTheme: () => void;
  account: AccountRecord;
}

const CONDENSE_AFTER = 120;
const SMALL_MOVE = 2;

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

export function TopBar(props: TopBarProps) {
  const language = useLanguage();
  const { mode, tray } = props;
  const placeKey = mode.kind === 'tabs' ? `tab:${mode.tab}` : mode.kind === 'area' ? `area:${mode.area}` : 'deep';
  const { scrolled, condensed } = useScrollState(props.scroller, placeKey);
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
      data-condensed={condensed ? 'scroll' : undefined}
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
          <Dock mode={mode} onTab={props.onTab} onCloseArea={props.onCloseArea} deep={props.deep} onFocusTray={focusTray} onWidth={setDockWidth} tabGroup={tabGroup} />
          <div ref={trayRoot}>{tray ? <Tray tray={tray} dockWidth={dockWidth} deep={mode.kind === 'deep'} onFocusDock={focusDock} /> : null}</div>
        </div>
        <div className="dk-cluster">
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
            <ShoppingCart size={16} aria-hidden />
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
          <slots.NotificationsBell />
          <AccountMenu
            account={props.account}
            onDashboard={props.onDashboard}
            onDeveloper={props.onDeveloper}
            onSupport={props.onSupport}
            onSettings={props.onSettings}
            onSignOut={props.onSignOut}
            onVerify={props.onVerify}
            onSignIn={props.onSignIn}
          />
          <slots.UpdateButton />
        </div>
      </div>
      <WindowButtons groupClass="dk-window" buttonClass="dk-window-button" />
    </header>
  );
}
