// The Leaderboard section: the podium beside the best tool on each agent, the search and agent
// filter, the ranked table and its pager, each with its loading, failed and empty states.
import { memo, useCallback, useMemo, useState } from 'react';
import { formatFixed, getLanguage, pickText, useLanguage } from '../../i18n';
import { Button, EmptyState, SearchField, Select, Skeleton } from '../../ui';
import type { BenchmarkAgent } from '../../ipc';
import { agentColumns, agentNames, bestOnEachAgent, filterAgents } from './agent-columns';
import {
  INITIAL_SORT,
  SEARCH_LIMIT,
  type SortKey,
  type SortState,
  boardPageLabel,
  boardSummary,
  isFiltered,
  nextSort,
  pageCount,
  heldPage,
  pageRows,
  rankedRows,
  sitePageLabel,
  sortedRows,
} from './board-rows';
import { LeaderboardTable } from './leaderboard-table';
import { type MarketView, sourceMap } from './market-view';
import { podiumSteps } from './podium';
import { PodiumView } from './podium-view';
import type { Benchmark, Loaded } from './use-benchmark';

const ALL_AGENTS = 'all';
const AGENT_VALUE = 'agent:';
const BEST_PLACEHOLDERS = 4;

export interface LeaderboardSectionProps {
  bench: Benchmark;
  reducedMotion: boolean;
  openLink: (url: string) => void;
}

function TryAgain({ onClick }: { onClick: () => void }) {
  return (
    <Button size="sm" onClick={onClick}>
      {pickText('Try again', 'Tekrar dene')}
    </Button>
  );
}

export function LeaderboardSection({ bench, reducedMotion, openLink }: LeaderboardSectionProps) {
  const [sort, setSort] = useState<SortState>(INITIAL_SORT);
  const language = getLanguage();
  const market: MarketView | null = bench.market?.state === 'ready' ? bench.market.value : null;
  const { readAgents } = bench;
  const chosenAgent = bench.query.agent;
  const { agents, names, columns } = useMemo(() => {
    const marketAgents = market?.agents ?? [];
    const names = agentNames(marketAgents, readAgents);
    const agents = filterAgents(readAgents, marketAgents);
    const columns = agentColumns(agents, marketAgents, chosenAgent).map((agent) => ({ ...agent, name: names.get(agent.key) ?? agent.name }));
    return { agents, names, columns };
  }, [market, readAgents, chosenAgent]);

  const shown = bench.current ?? bench.last;
  const loading = bench.current === null;
  const page = shown?.data.state === 'ready' ? shown.data.value : null;
  const filtered = shown ? isFiltered(shown.query) : false;
  const shownQuery = shown?.query ?? null;
  const sources = useMemo(() => sourceMap(market), [market]);
  const ranked = useMemo(() => (page && shownQuery ? rankedRows(page, shownQuery, sources) : []), [page, shownQuery, sources]);
  // The collation follows the interface language.
  const sorted = useMemo(() => sortedRows(ranked, sort), [ranked, sort, language]); // eslint-disable-line react-hooks/exhaustive-deps
  const rows = filtered ? sorted : pageRows(sorted, bench.localPage);
  const onSort = useCallback((key: SortKey) => setSort((current) => nextSort(current, key)), []);

  return (
    <section id="benchmark-leaderboard" className="bm-section" aria-labelledby="bm-leaderboard-title">
      <header className="bm-section-head">
        <h2 id="bm-leaderboard-title" className="bm-section-title">
          {pickText('Leaderboard', 'Sıralama')}
        </h2>
        <p className="bm-section-note">{pickText('Top three by power, then every ranked tool', 'Güce göre ilk üç, ardından tüm sıralı araçlar')}</p>
      </header>
      <div className="bm-top">
        <PodiumArea market={bench.market} names={names} reducedMotion={reducedMotion} openLink={openLink} onRetry={bench.retryMarket} />
        {bench.market?.state === 'failed' ? null : <BestAside market={market} columns={columns} />}
      </div>
      <Toolbar
        searchText={bench.searchText}
        onSearchText={bench.setSearchText}
        agent={chosenAgent}
        onAgent={bench.chooseAgent}
        agents={agents}
        summary={page && shown ? boardSummary(ranked, filtered) : ''}
      />
      {bench.current?.data.state === 'failed' ? (
        <div className="bm-board-failed" role="status">
          <p>{pickText('The live leaderboard is unavailable.', 'Canlı sıralama alınamadı.')}</p>
          <TryAgain onClick={bench.retryBoard} />
        </div>
      ) : bench.current?.data.state === 'ready' && bench.current.data.value.rows.length === 0 ? (
        <EmptyState
          className="bm-empty"
          title={pickText('No tools match', 'Eşleşen araç yok')}
          body={pickText('Try another name or show every agent.', 'Başka bir ad dene ya da tüm ajanları göster.')}
          actions={
            <Button size="sm" onClick={bench.clearFilters}>
              {pickText('Clear filters', 'Filtreleri temizle')}
            </Button>
          }
        />
      ) : (
        <>
          <div className="bm-table-wrap">
            <LeaderboardTable
              rows={rows}
              columns={columns}
              chosenAgent={bench.query.agent}
              sort={sort}
              onSort={onSort}
              loading={loading}
              openLink={openLink}
            />
          </div>
          {page && shown ? (
            <Pager
              filtered={filtered}
              total={ranked.length}
              localPage={bench.localPage}
              sitePage={shown.query.page}
              more={page.more}
              loading={loading}
              onLocalPage={bench.setLocalPage}
              onSitePage={bench.goToSitePage}
            />
          ) : null}
        </>
      )}
    </section>
  );
}

interface PodiumAreaProps {
  market: Loaded<MarketView> | null;
  names: ReadonlyMap<string, string>;
  reducedMotion: boolean;
  openLink: (url: string) => void;
  onRetry: () => void;
}

const PodiumArea = memo(function PodiumArea({ market, names, reducedMotion, openLink, onRetry }: PodiumAreaProps) {
  useLanguage();
  if (market === null) {
    return (
      <div className="bm-podium-slot" aria-busy>
        <Skeleton shape="block" className="bm-podium-placeholder" />
      </div>
    );
  }
  if (market.state === 'failed') {
    return (
      <div className="bm-podium-slot bm-podium-failed" role="status">
        <p>{pickText('The podium could not load.', 'Podyum yüklenemedi.')}</p>
        <TryAgain onClick={onRetry} />
      </div>
    );
  }
  const steps = podiumSteps(market.value.board);
  if (steps === null) {
    return (
      <div className="bm-podium-slot bm-podium-short">
        <p>{pickText('The podium appears once three tools are ranked.', 'Podyum üç araç sıralandığında görünür.')}</p>
      </div>
    );
  }
  return (
    <div className="bm-podium-slot">
      <PodiumView steps={steps} names={names} reducedMotion={reducedMotion} openLink={openLink} />
    </div>
  );
});

const BestAside = memo(function BestAside({ market, columns }: { market: MarketView | null; columns: ReturnType<typeof agentColumns> }) {
  useLanguage();
  const title = pickText('Best on each agent', 'Ajan başına en iyi');
  const best = market ? bestOnEachAgent(market.board, columns) : [];
  return (
    <aside className="bm-best" aria-labelledby="bm-best-title">
      <h3 id="bm-best-title" className="bm-best-title">
        {title}
      </h3>
      {market === null ? (
        <ul className="bm-best-list" aria-busy>
          {Array.from({ length: BEST_PLACEHOLDERS }, (_, index) => (
            <li key={index} className="bm-best-entry">
              <Skeleton shape="text" width="80%" />
            </li>
          ))}
        </ul>
      ) : best.length === 0 ? (
        <p className="bm-best-none">—</p>
      ) : (
        <ul className="bm-best-list">
          {best.map((entry) => (
            <li key={entry.agent.key} className="bm-best-entry">
              <span className="bm-best-agent">{entry.agent.name}</span>
              <span className="bm-best-tool">{entry.row.title}</span>
              <span className="bm-best-score">{formatFixed(entry.score)}</span>
            </li>
          ))}
        </ul>
      )}
    </aside>
  );
});

interface ToolbarProps {
  searchText: string;
  onSearchText: (text: string) => void;
  agent: string;
  onAgent: (key: string) => void;
  agents: readonly BenchmarkAgent[];
  summary: string;
}

const Toolbar = memo(function Toolbar({ searchText, onSearchText, agent, onAgent, agents, summary }: ToolbarProps) {
  useLanguage();
  const chosen = agent === '' ? ALL_AGENTS : `${AGENT_VALUE}${agent}`;
  const options = [
    { value: ALL_AGENTS, label: pickText('All agents', 'Tüm ajanlar') },
    ...agents.map((entry) => ({ value: `${AGENT_VALUE}${entry.key}`, label: entry.name })),
  ];
  // A chosen agent that the list no longer names still shows as chosen.
  if (agent !== '' && !options.some((option) => option.value === chosen)) options.push({ value: chosen, label: agent });
  return (
    <div className="bm-toolbar" role="search" aria-label={pickText('Filter the leaderboard', 'Sıralamayı filtrele')}>
      <SearchField
        frameClassName="bm-search"
        value={searchText}
        maxLength={SEARCH_LIMIT}
        aria-label={pickText('Search benchmark', 'Karşılaştırmada ara')}
        placeholder={pickText('Search skills and MCP servers', 'Skill ve MCP sunucusu ara')}
        onValue={onSearchText}
      />
      <Select
        className="bm-agent"
        aria-label={pickText('Benchmark agent', 'Karşılaştırma ajanı')}
        lead={pickText('Agent', 'Ajan')}
        value={chosen}
        options={options}
        onValueChange={(value) => onAgent(value === ALL_AGENTS ? '' : value.slice(AGENT_VALUE.length))}
      />
      <p className="bm-summary" aria-live="polite">
        {summary}
      </p>
    </div>
  );
});

interface PagerProps {
  filtered: boolean;
  total: number;
  localPage: number;
  sitePage: number;
  more: boolean;
  loading: boolean;
  onLocalPage: (page: number) => void;
  onSitePage: (page: number) => void;
}

function Pager({ filtered, total, localPage, sitePage, more, loading, onLocalPage, onSitePage }: PagerProps) {
  const page = filtered ? sitePage : heldPage(localPage, total);
  const canBack = page > 1;
  const canOn = filtered ? more : page < pageCount(total);
  if (!canBack && !canOn) return null;
  const go = filtered ? onSitePage : onLocalPage;
  const waiting = filtered && loading;
  return (
    <nav className="bm-pager" aria-label={pickText('Leaderboard pages', 'Sıralama sayfaları')}>
      <Button size="sm" disabled={!canBack || waiting} onClick={() => go(page - 1)}>
        {pickText('Previous', 'Önceki')}
      </Button>
      <span className="bm-pager-label">{filtered ? sitePageLabel(page) : boardPageLabel(page, total)}</span>
      <Button size="sm" disabled={!canOn || waiting} onClick={() => go(page + 1)}>
        {pickText('Next', 'Sonraki')}
      </Button>
    </nav>
  );
}
