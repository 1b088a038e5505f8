// The screen's head: eyebrow, title and lede, the board's update time, the source legend with its
// counts and the methodology button. Outside the desktop shell it shows no time and no legend.
import { BookOpen } from 'lucide-react';
import { memo } from 'react';
import { formatDateTime, formatNumber, formatRelative, pickText, useLanguage } from '../../i18n';
import { Button, Skeleton, Tooltip } from '../../ui';
import { type KnownSource, sourceLong, sourceTip } from './cell-texts';
import type { MarketView } from './market-view';
import { METHODOLOGY_URL } from './site-link';
import type { Loaded } from './use-benchmark';

export interface BenchmarkHeaderProps {
  /** False outside the desktop shell: no time and no legend. */
  live: boolean;
  market: Loaded<MarketView> | null;
  /** The board's time in milliseconds, or null when unknown. */
  updated: number | null;
  /** Both the market and the board are loading. */
  loading: boolean;
  openLink: (url: string) => void;
}

const SOURCES: readonly KnownSource[] = ['saha', 'tahmini'];

function UpdateTime({ updated, loading }: { updated: number | null; loading: boolean }) {
  if (loading) return <Skeleton shape="text" width="9rem" className="bm-updated" />;
  if (updated === null) return <span className="bm-updated">{pickText('Update time unknown', 'Güncelleme zamanı bilinmiyor')}</span>;
  return (
    <Tooltip content={formatDateTime(updated)}>
      <span className="bm-updated" tabIndex={0}>
        {pickText('Updated', 'Güncellendi')} <time dateTime={new Date(updated).toISOString()}>{formatRelative(updated)}</time>
      </span>
    </Tooltip>
  );
}

function SourceLegend({ market }: { market: MarketView | null }) {
  return (
    <ul className="bm-legend">
      {SOURCES.map((source) => (
        <li key={source} className="bm-legend-entry" data-source={source}>
          <Tooltip content={sourceTip(source)}>
            <span className="bm-legend-name" tabIndex={0}>
              <span className="bm-legend-dot" aria-hidden />
              {sourceLong(source)}
            </span>
          </Tooltip>
          {market ? <span className="bm-legend-count">{formatNumber(market.board.filter((row) => row.source === source).length)}</span> : null}
        </li>
      ))}
    </ul>
  );
}

export const BenchmarkHeader = memo(function BenchmarkHeader({ live, market, updated, loading, openLink }: BenchmarkHeaderProps) {
  useLanguage();
  return (
    <header className="bm-head dk-page-head">
      <p className="dk-page-eyebrow">ZUV Bench</p>
      <h1 id="bm-title" className="bm-title dk-page-title" tabIndex={-1}>
        Benchmark
      </h1>
      <p className="bm-lede dk-page-lede">
        {pickText(
          'Power is a 0–100 score of how well a skill or MCP server completes real agent tasks, combined across agents.',
          'Güç, bir skill’in veya MCP sunucusunun gerçek ajan görevlerini ne kadar iyi tamamladığını ajanlar genelinde birleştiren 0–100 arası puandır.',
        )}
      </p>
      <div className="bm-meta">
        {live ? (
          <>
            <UpdateTime updated={updated} loading={loading} />
            <SourceLegend market={market?.state === 'ready' ? market.value : null} />
          </>
        ) : null}
        <Button size="sm" variant="ghost" leadingIcon={<BookOpen aria-hidden />} onClick={() => openLink(METHODOLOGY_URL)}>
          {pickText('Methodology', 'Puanlama yöntemi')}
        </Button>
      </div>
    </header>
  );
});
