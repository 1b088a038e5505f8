// The Leaderboard section: the podium beside the best tool on each agent, the search and agent
// filter, the ranked table and its pager, each with its loading, failed and empty states.
import { useRef, useState } from 'react';
import { Search, X } from 'lucide-react';
import { formatFixed, pickText } from '../../i18n';
import { Button, EmptyState, IconButton, Select, Skeleton, TextField } from '../../ui';
import { agentColumns, agentNames, bestOnEachAgent, filterAgents } from './agent-columns';
import {
  INITIAL_SORT,
  SEARCH_LIMIT,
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
  const market: MarketView | null = bench.market?.state === 'ready' ? bench.market.value : null;
  const marketAgents = market?.agents ?? [];
  const agents = filterAgents(bench.readAgents, marketAgents);
  const names = agentNames(marketAgents, bench.readAgents);
  const columns = agentColumns(agents, marketAgents, bench.query.agent).map((agent) => ({ ...agent, name: names.get(agent.key) ?? agent.name }));

  const shown = bench.current ?? bench.last;
  const loading = bench.current === null;
  const page = shown?.data.state === 'ready' ? shown.data.value : null;
  const filtered = shown ? isFiltered(shown.query) : false;
  const ranked = page && shown ? rankedRows(page, shown.query, sourceMap(market)) : [];
  const sorted = sortedRows(ranked, sort);
  const rows = filtered ? sorted : pageRows(sorted, bench.localPage);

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
      <Toolbar bench={bench} agents={agents} summary={page && shown ? boardSummary(ranked, filtered) : ''} />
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
              onSort={(key) => setSort((current) => nextSort(current, key))}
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

function PodiumArea({ market, names, reducedMotion, openLink, onRetry }: PodiumAreaProps) {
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
}

function BestAside({ market, columns }: { market: MarketView | null; columns: ReturnType<typeof agentColumns> }) {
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
}

function Toolbar({ bench, agents, summary }: { bench: Benchmark; agents: ReturnType<typeof filterAgents>; summary: string }) {
  const input = useRef<HTMLInputElement>(null);
  const chosen = bench.query.agent === '' ? ALL_AGENTS : `${AGENT_VALUE}${bench.query.agent}`;
  const options = [
    { value: ALL_AGENTS, label: pickText('All agents', 'Tüm ajanlar') },
    ...agents.map((agent) => ({ value: `${AGENT_VALUE}${agent.key}`, label: agent.name })),
  ];
  // A chosen agent that the list no longer names still shows as chosen.
  if (bench.query.agent !== '' && !options.some((option) => option.value === chosen)) options.push({ value: chosen, label: bench.query.agent });
  return (
    <div className="bm-toolbar" role="search" aria-label={pickText('Filter the leaderboard', 'Sıralamayı filtrele')}>
      <TextField
        ref={input}
        frameClassName="bm-search"
        type="search"
        value={bench.searchText}
        maxLength={SEARCH_LIMIT}
        aria-label={pickText('Search benchmark', 'Karşılaştırmada ara')}
        placeholder={pickText('Search skills and MCP servers', 'Skill ve MCP sunucusu ara')}
        leadingIcon={<Search aria-hidden />}
        onChange={(event) => bench.setSearchText(event.currentTarget.value)}
        onKeyDown={(event) => {
          if (event.key === 'Escape' && bench.searchText !== '') {
            event.preventDefault();
            event.stopPropagation();
            bench.setSearchText('');
          }
        }}
        trailing={
          bench.searchText !== '' ? (
            <IconButton
              size="sm"
              label={pickText('Clear search', 'Aramayı temizle')}
              icon={<X aria-hidden />}
              onClick={() => {
                bench.setSearchText('');
                input.current?.focus();
              }}
            />
          ) : null
        }
      />
      <Select
        className="bm-agent"
        aria-label={pickText('Benchmark agent', 'Karşılaştırma ajanı')}
        lead={pickText('Agent', 'Ajan')}
        value={chosen}
        options={options}
        onValueChange={(value) => bench.chooseAgent(value === ALL_AGENTS ? '' : value.slice(AGENT_VALUE.length))}
      />
      <p className="bm-summary" aria-live="polite">
        {summary}
      </p>
    </div>
  );
}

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
