// The main frame: holds the navigation state, places the view's screen under the top bar, routes
// links and navigation requests, opens the tool page, and asks for sign-in on behalf of screens.
import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState, type ComponentType } from 'react';
import { desktopApi, isDesktop } from '../../ipc';
import { siteFlowOpen } from '../../ipc/site';
import type { Agent, InstalledRecord, Item, Query, SiteUser } from '../../ipc/types';
import { pickText } from '../../i18n/text';
import { useLanguage } from '../../i18n/language';
import { ContentActionsContext, ExternalLinkDialog, type ContentActions } from '../links';
import { subscribeNavigation, type NavigationRequest } from '../navigation';
import { clearToast, showToast } from '../toast-channel';
import type { AccountRecord } from '../topbar/account-menu';
import type { DeepDescriptor } from '../topbar/dock';
import { createScrollSpy, type ScrollSpy } from '../topbar/scroll-spy';
import { TopBar } from '../topbar/top-bar';
import type { TrayModel } from '../topbar/tray';
import type { ExperienceRecord, Motion } from './experience-record';
import { findTool } from './find-tool';
import { routeLink } from './link-route';
import { communitySectionOf, notificationRoutes, type CommunityRoute } from './notification-routes';
import { currentSection, frameMode, isTab, placeLabel, routeFor, SECTIONS, sectionLabel, tabDirection, type SettingsFocus, type TabId } from './routes';
import type { SignInRequests } from './sign-in-requests';
import { useSlots, type ScreenSlotProps, type Slots } from './slot-contract';
import { LoadFailureView, LoadingView, RecoveryNotice } from './status-views';
import { actOnInstall, dockInstallLabel, dockInstallState, focusInstallRail, toolSections, toolSigil } from './tool-page';
import type { Workspace } from './use-workspace';
import { barJobs, type QueueSummary } from '../workspace/queue-summary';
import { useLibraryQuery } from '../workspace/use-library-query';
import { checkedItems, defaultTarget, itemProgress, type InstallContext } from '../workspace/install-context';
import { useRecipeResolution, useTargets } from '../workspace/use-item-install';
import { clearedFilters, DEFAULT_QUERY, showsFeature } from '../workspace/library-query';
import { restoreScroll } from './scroll-restore';
import { runViewTransition, type TransitionType, type TransitionUpdate } from './view-transition';
import { useInstallCheer } from '../workspace/use-install-cheer';

export interface MainFrameProps {
  workspace: Workspace;
  account: AccountRecord;
  signIn: SignInRequests;
  requestSignIn: (reason?: string) => Promise<boolean>;
  requestVerification: (reason?: string) => Promise<boolean>;
  onSignOut: () => Promise<void>;
  reducedMotion: boolean;
  /** Changes the experience record (welcome done, inspected). */
  onExperience: (patch: Partial<ExperienceRecord>) => void;
  motion: Motion;
  /** Saves the motion preference; rejects with the text to show when it cannot be stored. */
  onMotion: (motion: Motion) => Promise<void>;
}

interface Counted<T> {
  n: number;
  value: T;
}

const PLANS_SCROLL_DELAY_MS = 120;
const NO_FAVORITES: readonly string[] = [];
const NO_AGENTS: readonly Agent[] = [];
const NO_RECORDS: readonly InstalledRecord[] = [];

function failureText(failure: unknown): string {
  return failure instanceof Error ? failure.message : String(failure);
}

/** Runs `act` two animation frames from now, once the new view has rendered and laid out. */
function afterTwoFrames(act: () => void): void {
  requestAnimationFrame(() => requestAnimationFrame(act));
}

export function MainFrame(props: MainFrameProps) {
  const { workspace, account, signIn, requestSignIn, requestVerification, onSignOut, reducedMotion, onExperience } = props;
  useLanguage();
  const slots = useSlots();
  const [view, setView] = useState('library');
  const [sections, setSections] = useState<ReadonlyMap<string, string>>(new Map());
  const [settingsFocus, setSettingsFocus] = useState<SettingsFocus | null>(null);
  // The heading that takes the focus once its view shows it (see the effect by the screen).
  const [arrival, setArrival] = useState<{ view: string; heading: string } | null>(null);
  const [lastTab, setLastTab] = useState<TabId>('library');
  const [deepItem, setDeepItem] = useState<Item | null>(null);
  const [deepSection, setDeepSection] = useState('overview');
  const [deepInstallVisible, setDeepInstallVisible] = useState(true);
  const [quickSearchOpen, setQuickSearchOpen] = useState(false);
  const [setupShown, setSetupShown] = useState(false);
  const [quickViewItem, setQuickViewItem] = useState<Item | null>(null);
  const [queueOpen, setQueueOpen] = useState(false);
  const [linkToConfirm, setLinkToConfirm] = useState<string | null>(null);
  const [peopleLink, setPeopleLink] = useState<Counted<NavigationRequest | null>>({ n: 0, value: null });
  const [communityLink, setCommunityLink] = useState<Counted<CommunityRoute | null>>({ n: 0, value: null });
  const [supportLink, setSupportLink] = useState<Counted<string | null>>({ n: 0, value: null });
  const [scroller, setScroller] = useState<HTMLElement | null>(null);
  // The scroll position and focus to return to when the tool page closes.
  const savedDetail = useRef<{ scroll: number; focus: Element | null } | null>(null);
  // The element focused before the quick view opened.
  const quickViewOpener = useRef<Element | null>(null);
  const shown = useRef({ deepItem, quickViewItem });
  shown.current = { deepItem, quickViewItem };
  const spy = useRef<ScrollSpy | null>(null);

  const loadFailed = !workspace.loading && workspace.loadError !== '';
  const accountKey = account.preview ? 'preview' : account.email;
  const library = useLibraryQuery({
    active: view === 'library',
    accountKey,
    reloadCounter: workspace.reloadCounter,
    favorites: workspace.overview?.favorites ?? NO_FAVORITES,
  });
  const { jobs: queueJobs, cart } = workspace.queue;
  const queueSummary: QueueSummary = useMemo(() => ({ jobs: barJobs(queueJobs), cartCount: cart.length }), [cart.length, queueJobs]);
  const agents = workspace.overview?.agents ?? NO_AGENTS;
  const installed = workspace.overview?.installed ?? NO_RECORDS;
  const target = defaultTarget(agents, workspace.preferences.target)?.id ?? null;
  const [checkedIds, setCheckedIds] = useState<readonly string[]>([]);
  const [recipeRetry, setRecipeRetry] = useState(0);
  const [pickAgentItem, setPickAgentItem] = useState<Item | null>(null);
  const [targets, setTargets] = useTargets(`${quickViewItem?.id ?? ''}\n${deepItem?.id ?? ''}`, target, agents);
  const { replaceItem } = library;
  const recipeStatus = useRecipeResolution(quickViewItem, recipeRetry, (answer) => {
    setQuickViewItem((current) => (current?.id === answer.id ? answer : current));
    replaceItem(answer);
  });
  const setupVisible = setupShown && workspace.overview !== null && !workspace.loading && !loadFailed;
  const mode = frameMode({ view, deepOpen: deepItem !== null, setupShown: setupVisible, loadFailed });
  const scrollBehavior = reducedMotion ? 'instant' : 'smooth';

  // A scroll position being put back after the tool page closed; any later change of view ends it.
  const pendingRestore = useRef<(() => void) | null>(null);
  const transition = useCallback(
    (update: TransitionUpdate, type: TransitionType) => {
      pendingRestore.current?.();
      pendingRestore.current = null;
      runViewTransition(update, [type], reducedMotion);
    },
    [reducedMotion],
  );

  // After every change of view the page starts at its top, and a tab is remembered.
  useLayoutEffect(() => {
    scroller?.scrollTo({ top: 0, behavior: 'instant' });
    if (isTab(view)) setLastTab(view);
    if (view !== 'support') setSupportLink((link) => (link.value === null ? link : { n: link.n, value: null }));
  }, [view, scroller]);

  // Looking at an item that can be installed counts as having inspected one.
  const inspectedItem = (quickViewItem?.install ?? null) !== null || (deepItem?.install ?? null) !== null;
  useEffect(() => {
    if (inspectedItem) onExperience({ inspected: true });
  }, [inspectedItem, onExperience]);

  const setSection = useCallback((forView: string, section: string) => {
    setSections((stored) => (stored.get(forView) === section ? stored : new Map(stored).set(forView, section)));
  }, []);

  /**
   * Full navigation; `then` runs once the new view is in place (a transition may delay the
   * change), and the element with the id `heading` takes the focus once the view shows it.
   */
  const navigateThen = useCallback(
    (name: string, then?: () => void, heading?: string) => {
      transition(() => {
        const route = routeFor(name);
        setArrival(heading ? { view: route.view, heading } : null);
        onExperience({ welcomeDone: true });
        setSetupShown(false);
        setDeepItem(null);
        scroller?.scrollTo({ top: 0, behavior: 'instant' });
        setView(route.view);
        setSettingsFocus(route.settingsFocus ?? null);
        if (route.communitySection) setSection('community', route.communitySection);
        setQuickViewItem(null);
        setQuickSearchOpen(false);
        return then;
      }, 'page');
    },
    [onExperience, scroller, setSection, transition],
  );

  const navigate = useCallback((name: string) => navigateThen(name), [navigateThen]);

  const switchTab = useCallback(
    (tab: TabId) => {
      if (tab === view) return;
      transition(() => {
        setArrival(null);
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

  const openItem = useCallback((item: Item) => {
    if (!shown.current.quickViewItem) quickViewOpener.current = document.activeElement;
    setQuickViewItem(item);
  }, []);

  const openFullDetails = useCallback(
    (item: Item) => {
      transition(() => {
        onExperience({ welcomeDone: true });
        setSetupShown(false);
        setArrival(null);
        const { deepItem: open, quickViewItem: quick } = shown.current;
        if (open?.id === item.id) {
          setQuickViewItem(null);
          return undefined;
        }
        if (!open) {
          savedDetail.current = { scroll: scroller?.scrollTop ?? 0, focus: quick ? quickViewOpener.current : document.activeElement };
        }
        setQuickViewItem(null);
        setDeepSection('overview');
        setDeepInstallVisible(true);
        setDeepItem(item);
        return () => scroller?.scrollTo({ top: 0, behavior: 'instant' });
      }, 'detail-open');
    },
    [onExperience, scroller, transition],
  );

  const closeFullDetails = useCallback(() => {
    transition(() => {
      setDeepItem(null);
      return () => {
        const restore = savedDetail.current;
        savedDetail.current = null;
        if (!restore) return;
        if (scroller) pendingRestore.current = restoreScroll(scroller, restore.scroll);
        if (restore.focus instanceof HTMLElement && restore.focus.isConnected) restore.focus.focus({ preventScroll: true });
      };
    }, 'detail-close');
  }, [scroller, transition]);

  const readGuide = useCallback(() => {
    setDeepSection('overview');
    scroller?.scrollTo({ top: 0, behavior: scrollBehavior });
  }, [scroller, scrollBehavior]);

  const openSupport = useCallback(
    (ticket: string | null) => {
      setSupportLink((link) => ({ n: link.n + 1, value: ticket }));
      navigate('support');
    },
    [navigate],
  );

  const openCommunity = useCallback(
    (route: CommunityRoute) => {
      setCommunityLink((link) => ({ n: link.n + 1, value: route }));
      setSection('community', communitySectionOf(route));
      navigate('community');
    },
    [navigate, setSection],
  );

  const openTopic = useCallback((id: string) => openCommunity({ kind: 'forum-topic', id }), [openCommunity]);

  const openPlans = useCallback(() => {
    setSection('explore', 'plans');
    navigateThen('explore', () => {
      setTimeout(() => {
        document.getElementById('collections-plans')?.scrollIntoView({ block: 'start' });
        document.getElementById('co-plans-title')?.focus({ preventScroll: true });
      }, PLANS_SCROLL_DELAY_MS);
    });
  }, [navigateThen, setSection]);

  const openPrivacy = useCallback(() => {
    navigateThen('settings', () =>
      afterTwoFrames(() => {
        const privacy = document.getElementById('settings-privacy');
        privacy?.scrollIntoView({ block: 'start', behavior: scrollBehavior });
        privacy?.querySelector('h2')?.focus({ preventScroll: true });
      }),
    );
  }, [navigateThen, scrollBehavior]);

  const openReportSettings = useCallback(() => {
    setSection('settings', 'reports');
    navigateThen('settings', () => afterTwoFrames(() => document.getElementById('settings-reports')?.scrollIntoView({ block: 'start', behavior: scrollBehavior })));
  }, [navigateThen, scrollBehavior, setSection]);

  const openAreaAt = useCallback((area: string, headingId: string) => navigateThen(area, undefined, headingId), [navigateThen]);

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
      const route = routeLink(url, slots, isDesktop);
      switch (route.kind) {
        case 'people':
          onRequest(route.request);
          return;
        case 'support':
          openSupport(route.ticket);
          return;
        case 'community':
          openCommunity(route.route);
          return;
        case 'site-page':
          siteFlowOpen({ kind: 'page', path: route.path }).catch((failure: unknown) => showToast(failureText(failure), true));
          return;
        case 'confirm':
          setLinkToConfirm(url);
      }
    },
    [onRequest, openCommunity, openSupport, slots],
  );

  const openTool = useCallback(
    (key: string) => {
      findTool(key, (id) => desktopApi.item(id)).then(openItem, (failure: unknown) => showToast(failureText(failure), true));
    },
    [openItem],
  );

  const inboxRoutes = useMemo(
    () =>
      notificationRoutes({
        openCommunity,
        openSupport,
        openTool,
        navigate,
        showCommunitySection: (section) => setSection('community', section),
        openLink,
      }),
    [navigate, openCommunity, openLink, openSupport, openTool, setSection],
  );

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
      } else if (event.key === 'ArrowLeft' && event.altKey && shown.current.deepItem) {
        event.preventDefault();
        closeFullDetails();
      }
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [closeFullDetails]);

  const section = currentSection(view, sections);
  const entries = SECTIONS[view];
  const anchors = useMemo(() => (SECTIONS[view] ?? []).flatMap((entry) => (entry.anchor ? [[entry.id, entry.anchor] as const] : [])), [view]);
  const mainVisible = !workspace.loading && !loadFailed && mode.kind !== 'deep' && !setupVisible;
  const spyActive = mainVisible && workspace.overview !== null && anchors.length > 0;

  useEffect(() => {
    if (!spyActive || !scroller) return undefined;
    const watching = createScrollSpy({ scroller, anchors, onSection: (id) => setSection(view, id), reducedMotion });
    spy.current = watching;
    return () => {
      watching.dispose();
      spy.current = null;
    };
  }, [anchors, reducedMotion, scroller, setSection, spyActive, view]);

  const selectSection = (id: string) => {
    setSection(view, id);
    const hasAnchor = anchors.some(([section]) => section === id);
    if (hasAnchor && spy.current) spy.current.scrollTo(id);
    else if (!hasAnchor) scroller?.scrollTo({ top: 0, behavior: 'instant' });
  };

  const tray: TrayModel | null =
    mode.kind === 'deep' && deepItem
      ? { section: 'detail', sectionLabel: pickText('Tool', 'Araç'), items: toolSections(deepItem), active: deepSection, onSelect: setDeepSection }
      : entries && section
        ? {
            section: view,
            sectionLabel: placeLabel(view) ?? '',
            items: entries.map((entry) => ({ id: entry.id, label: sectionLabel(entry) })),
            active: section,
            onSelect: selectSection,
          }
        : null;

  const toolInstall = slots.useToolInstall(deepItem);
  const install = slots.useInstallJobs() ?? queueSummary;
  const installCheer = useInstallCheer(install.jobs);
  const deep: DeepDescriptor | null = deepItem
    ? {
        from: placeLabel(view) ?? pickText('Browse', 'Göz at'),
        name: deepItem.name,
        sigil: toolSigil(deepItem),
        ...(toolInstall
          ? {
              install: {
                label: dockInstallLabel(toolInstall.state),
                state: dockInstallState(toolInstall.state),
                progress: toolInstall.state.kind === 'installing' ? toolInstall.state.progress : null,
                quiet: deepInstallVisible,
                onInstall: () =>
                  actOnInstall(toolInstall.state, {
                    install: toolInstall.install,
                    openAgents: () => navigate('agents'),
                    readGuide,
                    focusRail: (selector) => focusInstallRail(selector, reducedMotion),
                  }),
              },
            }
          : {}),
        onBack: closeFullDetails,
      }
    : null;

  const openSetup = useCallback(() => {
    setSetupShown(true);
    scroller?.scrollTo({ top: 0, behavior: 'instant' });
  }, [scroller]);

  const contentActions: ContentActions = useMemo(() => ({ openTool, openItem, openLink, openSupport, openPlans }), [openItem, openLink, openPlans, openSupport, openTool]);
  const { queue } = workspace;
  const installContext = (item: Item): InstallContext => ({
    item,
    agents,
    native: isDesktop,
    targets,
    setTargets,
    installedOn: (agentId) => installed.some((record) => record.itemId === item.id && record.agentId === agentId),
    jobOn: (agentId) => queue.jobs.find((job) => job.item.id === item.id && job.agentId === agentId && job.status !== 'done'),
    inCart: queue.cart.some((entry) => entry.item.id === item.id),
    install: (agentIds) => queue.install([item], agentIds),
    toggleCart: () => queue.toggleCart(item),
    manageAgents: () => navigate('agents'),
    openSource: () => void desktopApi.openSource(item.id).catch((failure: unknown) => showToast(failureText(failure), true)),
  });
  const unsettled = library.querying || library.stale || workspace.loading;
  const checked = checkedItems({ items: library.page.items, checked: checkedIds, unsettled, target, installed, jobs: queue.jobs });
  const libraryActions = {
    ...library,
    checkedIds,
    setCheckedIds,
    checked,
    showFeature: showsFeature(library.query, library.searchText),
    retry: workspace.retryLibrary,
    clearFilters: () => library.setQuery(clearedFilters(library.query)),
    resetAll: (keepFavorites: boolean) => {
      library.setSearchText('');
      library.setQuery({ ...DEFAULT_QUERY, favoritesOnly: keepFavorites && library.query.favoritesOnly });
      setView('library');
      requestAnimationFrame(() => document.querySelector<HTMLElement>('[data-library-search]')?.focus());
    },
    addChecked: () => {
      queue.addItems(checked);
      setCheckedIds([]);
      setQueueOpen(true);
    },
    addToCart: (items: readonly Item[]) => {
      queue.addItems(items);
      setQueueOpen(true);
    },
    jobProgress: (itemId: string) => itemProgress(queue.jobs, itemId, target),
    installOne: (item: Item) => (target !== null ? queue.install([item], [target]) : setPickAgentItem(item)),
    setTarget: (agentId: string) => workspace.savePreferencesQuietly({ target: agentId }),
    setLayout: (layout: string) => workspace.savePreferencesQuietly({ layout }),
  };
  const setupActions = {
    target: (agentId: string) => workspace.savePreferences({ target: agentId }),
    done: (items?: readonly Item[]) => {
      onExperience({ welcomeDone: true });
      navigate('explore');
      if (items && items.length > 0) {
        queue.addItems(items);
        setQueueOpen(true);
      }
    },
  };
  const favoriteIds = workspace.overview?.favorites ?? NO_FAVORITES;
  /** Browse with the default query and the given fields (an author, a tag). */
  const browseWith = (fields: Partial<Query>) => {
    library.setSearchText(fields.search ?? '');
    library.setQuery({ ...DEFAULT_QUERY, ...fields });
    navigate('library');
  };
  const screen = placedScreen(slots, view, section, workspace.overview !== null);

  // A navigation's heading takes the focus in the commit that shows it: the view change's own, or
  // a later one when the screen waits for the overview or the view is hidden while loading. No
  // guess at an animation frame that might come before the heading exists: a menu hands the
  // focus back to its trigger before its item acts, and the heading takes it from there every
  // time. A change to another view drops it.
  useLayoutEffect(() => {
    if (!arrival) return;
    if (arrival.view !== view) {
      setArrival(null);
      return;
    }
    const heading = mainVisible && screen ? document.getElementById(arrival.heading) : null;
    if (!heading) return;
    setArrival(null);
    heading.focus();
  }, [arrival, view, mainVisible, screen]);
  const handed: ScreenSlotProps = {
    account,
    overview: workspace.overview,
    section,
    onSection: (id: string) => setSection(view, id),
    onTopSection: () => setSection('library', 'top'),
    onBrowseSection: (id: string) => setSection('library', id),
    navigate,
    openItem,
    openedId: quickViewItem?.id ?? null,
    openTool,
    openTopic,
    openLink,
    openSupport,
    openPlans,
    openPrivacy,
    onReportSettings: openReportSettings,
    requestSignIn,
    requestVerification,
    settingsFocus,
    motion: props.motion,
    onMotion: props.onMotion,
    workspace,
    library: libraryActions,
    setup: setupActions,
    installContext,
    onPreferences: workspace.savePreferences,
    scanning: workspace.scanning,
    ...(isDesktop ? { onScan: () => workspace.scanAgents(), onSetup: openSetup } : {}),
    onOverviewChange: () => void workspace.refresh().catch(() => undefined),
    ...(view === 'community' ? { route: communityLink.value, target: peopleTarget(peopleLink.value, section) } : {}),
    ...(view === 'support'
      ? {
          ticket: supportLink.value,
          requestSignIn: () => requestSignIn(pickText('Sign in to contact support.', 'Destek için giriş yap.')),
          requestVerification: () => requestVerification(pickText('Verify your email to contact support.', 'Destek için e-postanı doğrula.')),
        }
      : {}),
  };
  const screenKey = `${view}:${view === 'support' ? supportLink.n : view === 'community' ? (section === 'people' || section === 'messages' ? `p${peopleLink.n}` : `c${communityLink.n}`) : 0}`;
  const recoveryWarning = workspace.overview?.recoveryWarning;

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
        cartCount={install.cartCount}
        jobs={install.jobs}
        onOpenQueue={() => setQueueOpen(true)}
        onOpenItem={openTool}
        onInboxOpen={inboxRoutes}
        theme={workspace.theme}
        themeDisabled={workspace.overview === null}
        onToggleTheme={workspace.toggleTheme}
        account={account}
        onDashboard={() => navigate('account')}
        onDeveloper={() => navigate('developer')}
        onSupport={() => openAreaAt('support', 'hd-title')}
        onSettings={() => openAreaAt('settings', 'settings-title')}
        onSignOut={() => {
          setQueueOpen(false);
          clearToast();
          void onSignOut().then(() => navigate('library'));
        }}
        onVerify={account.verified === false ? () => void requestVerification() : undefined}
        onSignIn={account.preview ? () => void requestSignIn() : undefined}
      />
      <div className="dk-scroll" ref={setScroller}>
        <main className="dk-main">
          {workspace.loading && !workspace.loadError ? <LoadingView /> : null}
          {loadFailed ? <LoadFailureView error={workspace.loadError} onRetry={() => void workspace.load()} /> : null}
          {mainVisible && recoveryWarning ? (
            <RecoveryNotice warning={recoveryWarning} onCheckAgain={() => void workspace.refresh().catch((failure: unknown) => showToast(failureText(failure), true))} />
          ) : null}
          {setupVisible && workspace.overview ? (
            <slots.FirstRunSetup overview={workspace.overview} scanning={workspace.scanning} onScan={() => void workspace.scanAgents()} onTarget={setupActions.target} onDone={setupActions.done} />
          ) : null}
          {mode.kind === 'deep' && deepItem ? (
            <slots.ToolPage
              key={deepItem.id}
              item={deepItem}
              onBack={closeFullDetails}
              section={deepSection}
              onSection={setDeepSection}
              onInstallVisible={setDeepInstallVisible}
              onReadGuide={readGuide}
              install={installContext(deepItem)}
              onFavorite={workspace.favorites.toggle}
              favorite={favoriteIds.includes(deepItem.id)}
            />
          ) : null}
          <div className="dk-view" data-view={view} hidden={!mainVisible}>
            {screen ? (
              view === 'community' && screen === slots.CommunityScreen ? (
                <ContentActionsContext.Provider value={contentActions}>
                  <PlacedScreen screen={screen} key={screenKey} handed={handed} />
                </ContentActionsContext.Provider>
              ) : (
                <PlacedScreen screen={screen} key={screenKey} handed={handed} />
              )
            ) : null}
          </div>
        </main>
      </div>
      <slots.CompanionRoot page={deepItem ? 'detail' : view} cheer={installCheer} />
      <slots.ItemQuickView
        open={quickViewItem !== null}
        item={quickViewItem}
        onClose={() => setQuickViewItem(null)}
        onFullDetails={openFullDetails}
        onNavigate={navigate}
        install={quickViewItem ? installContext(quickViewItem) : null}
        recipeStatus={recipeStatus}
        onRetryRecipe={() => setRecipeRetry((count) => count + 1)}
        onFavorite={workspace.favorites.toggle}
        favorite={quickViewItem !== null && favoriteIds.includes(quickViewItem.id)}
        onBrowse={browseWith}
      />
      <slots.PickAgentDialog
        open={pickAgentItem !== null}
        item={pickAgentItem}
        agents={agents.filter((agent) => agent.detected)}
        onClose={() => setPickAgentItem(null)}
        onPick={async (agentId: string) => {
          const item = pickAgentItem;
          await workspace.savePreferences({ target: agentId });
          if (item) queue.install([item], [agentId]);
          setPickAgentItem(null);
        }}
      />
      <slots.QuickSearch open={quickSearchOpen} onClose={() => setQuickSearchOpen(false)} onNavigate={navigate} onSelect={openItem} />
      <slots.InstallQueuePanel
        open={queueOpen}
        onClose={() => setQueueOpen(false)}
        onNavigate={navigate}
        onSearch={() => setQuickSearchOpen(true)}
        queue={workspace.queue}
        agents={workspace.overview?.agents ?? []}
        onRefresh={workspace.refreshQueue}
      />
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

function PlacedScreen({ screen: Screen, handed }: { screen: ComponentType<ScreenSlotProps>; handed: ScreenSlotProps }) {
  return <Screen {...handed} />;
}

/** The people link's target, handed only when its section is the one shown. */
function peopleTarget(request: NavigationRequest | null, section: string | null): NavigationRequest | null {
  if (!request) return null;
  const requestSection = request.kind === 'people' || request.kind === 'profile' ? 'people' : 'messages';
  return requestSection === section ? request : null;
}

/** The screen of a view; the views that show the overview wait until it is loaded. */
function placedScreen(slots: Slots, view: string, section: string | null, overviewLoaded: boolean): ComponentType<ScreenSlotProps> | null {
  switch (view) {
    case 'library':
      return slots.LibraryScreen;
    case 'explore':
      return overviewLoaded ? slots.CollectionsScreen : null;
    case 'benchmark':
      return slots.BenchmarkScreen;
    case 'community':
      return section === 'people' || section === 'messages' ? slots.PeopleMessagesScreen : slots.CommunityScreen;
    case 'account':
      return overviewLoaded ? slots.AccountDashboard : null;
    case 'developer':
      return slots.DeveloperPortal;
    case 'support':
      return slots.HelpDesk;
    case 'settings':
      return overviewLoaded ? slots.SettingsPage : null;
    default:
      return slots.LibraryScreen;
  }
}
