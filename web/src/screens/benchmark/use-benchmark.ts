// The Benchmark screen's loads: the market overview and the leaderboard, each kept with the
// attempt or query it answers. An answer that comes after the screen was left, after a newer
// attempt or for an older query is dropped. The search text reaches the leaderboard's query
// 300 ms after it last changed, stripped; outside the desktop shell nothing is loaded.
import { useCallback, useEffect, useState } from 'react';
import { type BenchmarkAgent, type BenchmarkPage, type BenchmarkQuery, desktopApi } from '../../ipc';
import { INITIAL_QUERY, sameQuery } from './board-rows';
import { type MarketView, readMarket } from './market-view';

export const SEARCH_DELAY_MS = 300;

export type Loaded<T> = { state: 'ready'; value: T } | { state: 'failed' };

interface MarketAnswer {
  attempt: number;
  data: Loaded<MarketView>;
}

export interface BoardAnswer {
  query: BenchmarkQuery;
  attempt: number;
  data: Loaded<BenchmarkPage>;
}

export interface Benchmark {
  /** The market while it answers the current attempt; null while it loads. */
  market: Loaded<MarketView> | null;
  retryMarket: () => void;
  searchText: string;
  setSearchText: (text: string) => void;
  query: BenchmarkQuery;
  /** The answer of the current query and attempt; null while it loads. */
  current: BoardAnswer | null;
  /** The last answer stored, shown while a newer one loads. */
  last: BoardAnswer | null;
  retryBoard: () => void;
  readAgents: readonly BenchmarkAgent[];
  localPage: number;
  setLocalPage: (page: number) => void;
  chooseAgent: (key: string) => void;
  goToSitePage: (page: number) => void;
  clearFilters: () => void;
}

const failed = { state: 'failed' } as const;

export function useBenchmark(native: boolean): Benchmark {
  const [marketAttempt, setMarketAttempt] = useState(0);
  const [marketAnswer, setMarketAnswer] = useState<MarketAnswer | null>(null);
  const [searchText, setSearchText] = useState('');
  const [query, setQuery] = useState<BenchmarkQuery>(INITIAL_QUERY);
  const [boardAttempt, setBoardAttempt] = useState(0);
  const [last, setLast] = useState<BoardAnswer | null>(null);
  const [readAgents, setReadAgents] = useState<readonly BenchmarkAgent[]>([]);
  const [localPage, setLocalPage] = useState(1);

  useEffect(() => {
    if (!native) return undefined;
    let live = true;
    const attempt = marketAttempt;
    desktopApi.benchmarkMarket().then(
      (answer) => {
        if (!live) return;
        const view = readMarket(answer);
        setMarketAnswer({ attempt, data: view ? { state: 'ready', value: view } : failed });
      },
      () => {
        if (live) setMarketAnswer({ attempt, data: failed });
      },
    );
    return () => {
      live = false;
    };
  }, [native, marketAttempt]);

  useEffect(() => {
    if (!native) return undefined;
    let live = true;
    const asked = query;
    const attempt = boardAttempt;
    desktopApi.benchmark(asked).then(
      (page) => {
        if (!live) return;
        setLast({ query: asked, attempt, data: { state: 'ready', value: page } });
        if (page.agents.length > 0) setReadAgents(page.agents);
      },
      () => {
        if (live) setLast({ query: asked, attempt, data: failed });
      },
    );
    return () => {
      live = false;
    };
  }, [native, query, boardAttempt]);

  useEffect(() => {
    const search = searchText.trim();
    if (search === query.search) return undefined;
    const timer = setTimeout(() => {
      setQuery((current) => ({ ...current, search, page: 1 }));
      setLocalPage(1);
    }, SEARCH_DELAY_MS);
    return () => clearTimeout(timer);
  }, [searchText, query.search]);

  const chooseAgent = useCallback((agent: string) => {
    setQuery((current) => ({ ...current, agent, page: 1 }));
    setLocalPage(1);
  }, []);

  const goToSitePage = useCallback((page: number) => setQuery((current) => ({ ...current, page })), []);

  const clearFilters = useCallback(() => {
    setSearchText('');
    setQuery(INITIAL_QUERY);
    setLocalPage(1);
  }, []);

  const market = marketAnswer !== null && marketAnswer.attempt === marketAttempt ? marketAnswer.data : null;
  const current = last !== null && last.attempt === boardAttempt && sameQuery(last.query, query) ? last : null;
  return {
    market: native ? market : failed,
    retryMarket: useCallback(() => setMarketAttempt((attempt) => attempt + 1), []),
    searchText,
    setSearchText,
    query,
    current,
    last,
    retryBoard: useCallback(() => setBoardAttempt((attempt) => attempt + 1), []),
    readAgents,
    localPage,
    setLocalPage,
    chooseAgent,
    goToSitePage,
    clearFilters,
  };
}
