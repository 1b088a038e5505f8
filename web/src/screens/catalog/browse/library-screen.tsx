// The Browse screen: the catalogue as a searchable, filterable, paged list with the Today
// landing on top, the top chart and the favourites, the install destination, batch selection
// and installing from a card. The frame holds the query, the shown page and the selection; the
// screen draws them and applies the sub-view rules.
import { useCallback, useEffect, useLayoutEffect, useRef, useState, useSyncExternalStore } from 'react';
import { isDesktop } from '../../../ipc';
import type { Item, Query } from '../../../ipc/types';
import { useLanguage } from '../../../i18n/language';
import { useSlots, type ScreenSlotProps } from '../../../shell/frame/slot-contract';
import { isMotionReduced } from '../../../shell/motion';
import { defaultTarget, itemInstallState } from '../../../shell/workspace/install-context';
import type { BrowseProps } from './browse-props';
import { catalogStatus } from './catalog-status';
import { DestinationMenu } from './destination-menu';
import { EmptyResults } from './empty-results';
import { FailurePanel, OfflineNotice } from './failure-panel';
import { FilterChips } from './filter-chips';
import { CardSkeletons } from '../cards';
import { TodayLanding, type BrowseSubView, type LandingItemInstall } from './landing-slot';
import { PageHead } from './page-head';
import { Pager } from './pager';
import { rankOf } from './pager-model';
import { ResultList } from './result-list';
import { SelectionBar } from './selection-bar';
import { useStableActions } from './stable-actions';
import { StatusBadge } from './status-badge';
import { asSubView, subViewChange } from './sub-view';
import { Toolbar } from './toolbar';
import { countOrigin, pageCounts, tabCounts, typeKind } from './type-counts';
import { TypeTabs } from './type-tabs';
import './browse.css';

const NO_IDS: readonly string[] = [];

function scrollerOf(element: Element | null): HTMLElement | null {
  return element?.closest<HTMLElement>('.dk-scroll') ?? null;
}

function scrollToTop(element: Element | null): void {
  scrollerOf(element)?.scrollTo({ top: 0, behavior: isMotionReduced() ? 'instant' : 'smooth' });
}

export function LibraryScreen(handed: ScreenSlotProps) {
  const { library, workspace, section, onSection, openItem, openedId = null, scanning, onScan, onSetup } = handed as unknown as BrowseProps;
  useLanguage();
  const slots = useSlots();
  const root = useRef<HTMLElement>(null);
  const results = useRef<HTMLDivElement>(null);
  const searchField = useRef<HTMLInputElement | null>(null);
  const [peekedId, setPeekedId] = useState<string | null>(null);
  const subView = asSubView(section);
  const { query, page, resultsQuery, error, querying, stale, patchQuery } = library;
  const overview = workspace.overview;
  const native = isDesktop;
  const failed = error !== '';
  const updating = querying || stale;
  const favorites = overview?.favorites ?? NO_IDS;
  const agents = overview?.agents ?? [];
  const detected = agents.filter((agent) => agent.detected);
  const target = defaultTarget(agents, workspace.preferences.target);
  const installed = overview?.installed ?? [];
  const jobs = workspace.queue.jobs;
  const layout = workspace.preferences.layout === 'list' ? 'list' : 'grid';

  // The sub-view rules: entering or leaving a sub-view changes the query on its first page.
  const shownView = useRef<BrowseSubView | null>(null);
  useEffect(() => {
    const previous = shownView.current;
    shownView.current = subView;
    const change = subViewChange(previous, subView, query);
    if (change) patchQuery(change);
    if (previous !== null && previous !== subView) scrollToTop(root.current);
    // Only a change of sub-view applies the rules; the query is read as it stands then.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [subView]);
  // Favorites keeps its filter on whatever turned it off.
  useEffect(() => {
    if (subView === 'favorites' && !query.favoritesOnly) patchQuery({ favoritesOnly: true });
  }, [patchQuery, query.favoritesOnly, subView]);

  // A change of page starts the page at its top.
  const shownPage = useRef(query.page);
  useEffect(() => {
    if (shownPage.current === query.page) return;
    shownPage.current = query.page;
    scrollToTop(root.current);
  }, [query.page]);

  // One peek at a time; it closes when the query or the opened item changes and on the first scroll.
  useEffect(() => setPeekedId(null), [query, openedId]);
  useEffect(() => {
    if (peekedId === null) return undefined;
    const scroller = scrollerOf(root.current);
    const close = () => setPeekedId(null);
    scroller?.addEventListener('scroll', close, { once: true, passive: true });
    return () => scroller?.removeEventListener('scroll', close);
  }, [peekedId]);

  // The type counts: unfiltered answers are remembered by origin and kind.
  useSyncExternalStore(pageCounts.subscribe, pageCounts.version, pageCounts.version);
  const shown = { page, shownQuery: resultsQuery, current: !stale, failed, native };
  useLayoutEffect(() => {
    pageCounts.record({ page, shownQuery: resultsQuery, current: !stale, failed, native });
  }, [failed, native, page, resultsQuery, stale]);
  const counts = tabCounts({ ...shown, memory: pageCounts, overview, subView, favorites: favorites.length });

  const status = catalogStatus({ failed, answered: resultsQuery !== null, pageOrigin: page.origin, origin: countOrigin(page, native) });
  const focusSearch = useCallback(() => searchField.current?.focus(), []);
  const clearAll = () => {
    library.setSearchText('');
    library.clearFilters();
  };

  const entryActions = useStableActions({
    open: (item: Item) => openItem(item),
    favorite: (item: Item) => workspace.favorites.toggle(item.id),
    install: (item: Item) => library.installOne(item),
    viewQueue: () => library.addToCart([]),
    tick: (item: Item) => {
      const ids = library.checkedIds;
      library.setCheckedIds(ids.includes(item.id) ? ids.filter((id) => id !== item.id) : [...ids, item.id]);
    },
    peek: (item: Item) => setPeekedId(item.id),
    closePeek: () => setPeekedId(null),
  });

  const landingShown = subView === 'today' && library.showFeature && !failed;
  const installOf = (item: Item): LandingItemInstall => itemInstallState(jobs, installed, item.id, target?.id ?? null);

  const ranked = subView === 'top' && resultsQuery?.sort === 'stars';
  const items = page.items;
  const showResults = () => results.current?.scrollIntoView({ block: 'start', behavior: isMotionReduced() ? 'instant' : 'smooth' });

  return (
    <section ref={root} className="br-screen" aria-labelledby="browse-title" data-sub-view={subView}>
      <PageHead
        subView={subView}
        findSkill={
          native ? (
            <slots.FindSkillButton
              target={target}
              agents={detected}
              isInstalled={(itemId, agentId) => itemInstallState(jobs, installed, itemId, agentId).installed}
              jobStatus={(itemId, agentId) => itemInstallState(jobs, installed, itemId, agentId).job}
              install={(chosen, agentIds) => workspace.queue.install(chosen, agentIds)}
              onViewInstall={() => library.addToCart([])}
            />
          ) : null
        }
        badge={<StatusBadge status={status} onRetry={library.retry} />}
      />
      {landingShown ? (
        <TodayLanding
          overview={overview}
          query={query}
          page={page}
          subView={subView}
          allTools={counts.all}
          onQuery={(partial: Partial<Query>) => {
            // The search text and the query change together, so one query goes out.
            if (partial.search !== undefined) library.setSearchText(partial.search);
            if (Object.keys(partial).length > 0) patchQuery(partial);
          }}
          onTopCharts={() => onSection('top')}
          onShowResults={showResults}
          onOpen={openItem}
          onAddToQueue={library.addToCart}
          native={native}
          installOf={installOf}
          onInstall={library.installOne}
          onViewQueue={() => library.addToCart([])}
        />
      ) : null}
      <div ref={results} className="br-browse" id="browse-results">
        <TypeTabs value={typeKind(query.kind)} counts={counts} onChange={(kind) => patchQuery({ kind })} />
        <Toolbar
          query={query}
          searchText={library.searchText}
          onSearchText={library.setSearchText}
          overview={overview}
          onPatch={patchQuery}
          count={{ firstLoading: resultsQuery === null && !failed, failed, total: page.total, capped: page.totalCapped === true }}
          layout={layout}
          onLayout={(next) => library.setLayout(next)}
          searchRef={searchField}
        />
        <div className="br-filter-row">
          <FilterChips
            query={query}
            onPatch={patchQuery}
            onClearSearch={() => library.setSearchText('')}
            onClearAll={clearAll}
            focusSearch={focusSearch}
          />
          <DestinationMenu
            agents={detected}
            target={target}
            native={native}
            onTarget={library.setTarget}
            onScan={onScan}
            scanning={scanning}
            onSetup={onSetup}
          />
        </div>
        <SelectionBar count={library.checked.length} onClear={() => library.setCheckedIds([])} onAdd={library.addChecked} />
        {failed ? (
          <FailurePanel error={error} onRetry={library.retry} />
        ) : (
          <>
            {page.origin === 'offline' ? <OfflineNotice onRetry={library.retry} /> : null}
            {items.length > 0 ? (
              <>
                <ResultList
                  items={items}
                  layout={layout}
                  rankStart={ranked ? rankOf(page, 0) : null}
                  busy={updating}
                  stale={stale}
                  favorites={favorites}
                  installed={installed}
                  jobs={jobs}
                  target={target?.id ?? null}
                  checkedIds={library.checkedIds}
                  peekedId={peekedId}
                  openedId={openedId}
                  native={native}
                  actions={entryActions}
                />
                <Pager page={page} updating={updating} onPage={library.setPage} />
              </>
            ) : updating ? (
              <CardSkeletons layout={layout} />
            ) : (
              <EmptyResults query={query} subView={subView} onReset={library.resetAll} />
            )}
          </>
        )}
      </div>
    </section>
  );
}
