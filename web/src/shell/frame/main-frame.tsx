// The main frame: holds the navigation state, places the view's screen under the top bar, routes
// links and navigation requests, and asks for sign-in on behalf of screens.
import { useCallback, useEffect, useLayoutEffect, useRef, useState } from 'react';
import { desktopApi, isDesktop } from '../../ipc';
import { siteFlowOpen } from '../../ipc/site';
import type { Item, SiteUser } from '../../ipc/types';
import { pickText } from '../../i18n/text';
import { useLanguage } from '../../i18n/language';
import { classifyLink, ExternalLinkDialog } from '../links';
import { subscribeNavigation, type NavigationRequest } from '../navigation';
import { showToast } from '../toast-channel';
import type { AccountRecord } from '../topbar/account-menu';
import type { DeepDescriptor } from '../topbar/dock';
import { TopBar } from '../topbar/top-bar';
import type { TrayModel } from '../topbar/tray';
import { currentSection, frameMode, isTab, placeLabel, routeFor, SECTIONS, sectionLabel, tabDirection, type SettingsFocus, type TabId } from './routes';
import type { SignInRequests } from './sign-in-requests';
import { slots } from './slots';
import { LoadFailureView, LoadingView } from './status-views';
import type { Workspace } from './use-workspace';
import { findTool } from './find-tool';
import { runViewTransition, type TransitionType, type TransitionUpdate } from './view-transition';

export interface MainFrameProps {
  workspace: Workspace;
  account: AccountRecord;
  signIn: SignInRequests;
  requestSignIn: (reason?: string) => Promise<boolean>;
  requestVerification: (reason?: string) => Promise<boolean>;
  onSignOut: () => Promise<void>;
  reducedMotion: boolean;
}

interface Counted<T> {
  n: number;
  value: T;
}

function failureText(failure: unknown): string {
  return failure instanceof Error ? failure.message : String(failure);
}

export function MainFrame({ workspace, account, signIn, requestSignIn, requestVerification, onSignOut, reducedMotion }: MainFrameProps) {
  useLanguage();
  const [view, setView] = useState('library');
  const [sections, setSections] = useState<ReadonlyMap<string, string>>(new Map());
  const [, setSettingsFocus] = useState<SettingsFocus | null>(null);
  const [lastTab, setLastTab] = useState<TabId>('library');
  const [deepItem, setDeepItem] = useState<Item | null>(null);
  const [deepSection, setDeepSection] = useState('overview');
  const [quickSearchOpen, setQuickSearchOpen] = useState(false);
  const [quickViewItem, setQuickViewItem] = useState<Item | null>(null);
  const [queueOpen, setQueueOpen] = useState(false);
  const [linkToConfirm, setLinkToConfirm] = useState<string | null>(null);
  const [peopleLink, setPeopleLink] = useState<Counted<NavigationRequest | null>>({ n: 0, value: null });
  const [supportLink, setSupportLink] = useState<Counted<string | null>>({ n: 0, value: null });
  const [scroller, setScroller] = useState<HTMLElement | null>(null);
  const saved = useRef<{ scroll: number; focus: Element | null } | null>(null);

  const loadFailed = !workspace.loading && workspace.loadError !== '';
  const mode = frameMode({ view, deepOpen: deepItem !== null, setupShown: false, loadFailed });

  const transition = useCallback(
    (update: TransitionUpdate, type: TransitionType) => runViewTransition(update, [type], reducedMotion),
    [reducedMotion],
  );

  // After every change of view the page starts at its top, and a tab is remembered.
  useLayoutEffect(() => {
    scroller?.scrollTo({ top: 0 });
    if (isTab(view)) setLastTab(view);
  }, [view, scroller]);

  const setSection = useCallback((forView: string, section: string) => {
    setSections((stored) => new Map(stored).set(forView, section));
  }, []);

  const navigate = useCallback(
    (name: string) => {
      transition(() => {
        const route = routeFor(name);
        setDeepItem(null);
        scroller?.scrollTo({ top: 0 });
        setView(route.view);
        setSettingsFocus(route.settingsFocus ?? null);
        if (route.communitySection) setSection('community', route.communitySection);
        setQuickViewItem(null);
        setQuickSearchOpen(false);
      }, 'page');
    },
    [scroller, setSection, transition],
  );

  const switchTab = useCallback(
    (tab: TabId) => {
      if (tab === view) return;
      transition(() => {
        setView(tab);
        setQuickViewItem(null);
      }, tabDirection(view, tab));
    },
    [transition, view],
  );

  const onTab = (tab: TabId) => {
    if (mode.kind !== 'tabs') navigate(tab);
    else switchTab(tab);
  };

  const closeFullDetails = useCallback(() => {
    transition(() => {
      setDeepItem(null);
      return () => {
        const restore = saved.current;
        saved.current = null;
        if (!restore) return;
        scroller?.scrollTo({ top: restore.scroll });
        if (restore.focus instanceof HTMLElement && restore.focus.isConnected) restore.focus.focus({ preventScroll: true });
      };
    }, 'detail-close');
  }, [scroller, transition]);

  const openSupport = useCallback(
    (ticket: string | null) => {
      setSupportLink((link) => ({ n: link.n + 1, value: ticket }));
      navigate('support');
    },
    [navigate],
  );

  const onRequest = useCallback(
    (request: NavigationRequest) => {
      setPeopleLink((link) => ({ n: link.n + 1, value: request }));
      setSection('community', request.kind === 'people' || request.kind === 'profile' ? 'people' : 'messages');
      navigate('community');
    },
    [navigate, setSection],
  );

  useEffect(() => subscribeNavigation(onRequest), [onRequest]);

  const openLink = useCallback(
    (url: string) => {
      const people = slots.parsePeopleLink(url) as NavigationRequest | null;
      if (people) {
        onRequest(people);
        return;
      }
      const support = slots.parseSupportLink(url) as { ticket?: string } | null;
      if (support) {
        openSupport(support.ticket ?? null);
        return;
      }
      let link: ReturnType<typeof classifyLink> | null = null;
      try {
        link = classifyLink(url, isDesktop);
      } catch {
        // A text that is no address falls through to the confirmation, which refuses it.
      }
      if (link?.kind === 'site') {
        siteFlowOpen({ kind: 'page', path: link.path }).catch((failure: unknown) => showToast(failureText(failure), true));
        return;
      }
      setLinkToConfirm(url);
    },
    [onRequest, openSupport],
  );

  const openTool = useCallback((key: string) => {
    findTool(key, (id) => desktopApi.item(id)).then(setQuickViewItem, (failure: unknown) => showToast(failureText(failure), true));
  }, []);

  // Keyboard: the quick search shortcut, Escape for what no one handled, Alt+ArrowLeft back.
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if ((event.ctrlKey || event.metaKey) && event.key.toLowerCase() === 'k') {
        event.preventDefault();
        setQuickSearchOpen((open) => !open);
        return;
      }
      if (event.defaultPrevented) return;
      if (event.key === 'Escape') {
        setQuickSearchOpen(false);
        setQuickViewItem(null);
        setQueueOpen(false);
      } else if (event.key === 'ArrowLeft' && event.altKey && deepItem) {
        event.preventDefault();
        closeFullDetails();
      }
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [closeFullDetails, deepItem]);

  const section = currentSection(view, sections);
  const entries = SECTIONS[view];
  const tray: TrayModel | null =
    mode.kind === 'deep'
      ? {
          section: 'detail',
          sectionLabel: pickText('Tool', 'Araç'),
          items: [
            { id: 'overview', label: pickText('Overview', 'Genel bakış') },
            { id: 'source', label: pickText('Source', 'Kaynak') },
          ],
          active: deepSection,
          onSelect: setDeepSection,
        }
      : entries && section
        ? {
            section: view,
            sectionLabel: placeLabel(view) ?? '',
            items: entries.map((entry) => ({ id: entry.id, label: sectionLabel(entry) })),
            active: section,
            onSelect: (id) => {
              setSection(view, id);
              const anchor = entries.find((entry) => entry.id === id)?.anchor;
              const target = anchor ? document.getElementById(anchor) : null;
              if (target) target.scrollIntoView({ block: 'start', behavior: reducedMotion ? 'instant' : 'smooth' });
              else scroller?.scrollTo({ top: 0 });
            },
          }
        : null;

  const deep: DeepDescriptor | null = deepItem
    ? {
        from: placeLabel(view) ?? pickText('Browse', 'Göz at'),
        name: deepItem.name,
        sigil: deepItem.repo?.split('/')[0] || deepItem.author || deepItem.name,
        onBack: closeFullDetails,
      }
    : null;

  const handed = { overview: workspace.overview, openLink, openTool, openItem: setQuickViewItem, openSupport, navigate, requestSignIn, requestVerification, section, onSection: (id: string) => setSection(view, id) };
  const Screen = screenFor(view, section);
  const mainVisible = !workspace.loading && !loadFailed && mode.kind !== 'deep';

  return (
    <div className="dk-shell">
      <TopBar
        mode={mode}
        onTab={onTab}
        onCloseArea={() => navigate(lastTab)}
        deep={deep}
        tray={tray}
        onHome={() => navigate('library')}
        onOpenSearch={() => setQuickSearchOpen(true)}
        scroller={scroller}
        cartCount={0}
        onOpenQueue={() => setQueueOpen(true)}
        theme={workspace.theme}
        themeDisabled={workspace.overview === null}
        onToggleTheme={workspace.toggleTheme}
        account={account}
        onDashboard={() => navigate('account')}
        onDeveloper={() => navigate('developer')}
        onSupport={() => navigate('support')}
        onSettings={() => navigate('settings')}
        onSignOut={() => {
          setQueueOpen(false);
          void onSignOut().then(() => navigate('library'));
        }}
        onVerify={account.verified === false ? () => void requestVerification() : undefined}
        onSignIn={account.preview ? () => void requestSignIn() : undefined}
      />
      <div className="dk-scroll" ref={setScroller}>
        <main className="dk-main">
          {workspace.loading && !workspace.loadError ? <LoadingView /> : null}
          {loadFailed ? <LoadFailureView error={workspace.loadError} onRetry={() => void workspace.load()} /> : null}
          {mode.kind === 'deep' && deepItem ? <slots.ToolPage key={deepItem.id} item={deepItem} onBack={closeFullDetails} /> : null}
          <div className="dk-view" data-view={view} hidden={!mainVisible}>
            <Screen key={`${view}:${view === 'support' ? supportLink.n : view === 'community' ? peopleLink.n : 0}`} {...handed} />
          </div>
        </main>
      </div>
      <slots.ItemQuickView open={quickViewItem !== null} item={quickViewItem} onClose={() => setQuickViewItem(null)} />
      <slots.QuickSearch open={quickSearchOpen} onClose={() => setQuickSearchOpen(false)} onNavigate={navigate} onSelect={setQuickViewItem} />
      <slots.InstallQueuePanel open={queueOpen} onClose={() => setQueueOpen(false)} />
      <slots.SignInDialog
        open={signIn.request !== null}
        onClose={() => signIn.close()}
        reason={signIn.request?.reason}
        step={signIn.request?.step}
        account={(user: SiteUser | null) => {
          const toast = signIn.account(user);
          if (toast) showToast(toast);
        }}
      />
      {linkToConfirm ? (
        <ExternalLinkDialog
          url={linkToConfirm}
          onClose={() => setLinkToConfirm(null)}
          onConfirm={() => {
            const url = linkToConfirm;
            setLinkToConfirm(null);
            desktopApi.openDocument(url).catch((failure: unknown) => showToast(failureText(failure), true));
          }}
        />
      ) : null}
    </div>
  );
}

function screenFor(view: string, section: string | null) {
  switch (view) {
    case 'library':
      return slots.LibraryScreen;
    case 'explore':
      return slots.CollectionsScreen;
    case 'benchmark':
      return slots.BenchmarkScreen;
    case 'community':
      return section === 'people' || section === 'messages' ? slots.PeopleMessagesScreen : slots.CommunityScreen;
    case 'account':
      return slots.AccountDashboard;
    case 'developer':
      return slots.DeveloperPortal;
    case 'support':
      return slots.HelpDesk;
    case 'settings':
      return slots.SettingsPage;
    default:
      return slots.LibraryScreen;
  }
}
