// The Trends section: the power index chart, the agent race and the catalogue totals, all from
// the market the screen loads, with their placeholders while it loads and one error for all.
import { type ReactNode, memo } from 'react';
import { formatCompact, formatFixed, pickText, useLanguage } from '../../i18n';
import { Button, Skeleton } from '../../ui';
import { raceRows } from './agent-race';
import { hasHistory } from './chart-scale';
import type { MarketView } from './market-view';
import { PowerChart } from './power-chart';
import type { MarketTotals } from './trend-data';
import type { Loaded } from './use-benchmark';

export interface TrendsSectionProps {
  market: Loaded<MarketView> | null;
  names: ReadonlyMap<string, string>;
  retryMarket: () => void;
}

const TOTALS: ReadonlyArray<readonly [key: keyof MarketTotals, english: string, turkish: string]> = [
  ['free', 'Free skills tracked', 'İzlenen ücretsiz skill'],
  ['paid', 'Paid tools', 'Ücretli araç'],
  ['zuv', 'ZUV originals', 'ZUV yapımı'],
  ['community', 'Community tools', 'Topluluk aracı'],
  ['sales7', 'Sales, 7 days', 'Satış, 7 gün'],
];

function Card({ title, children, busy }: { title: string; children: ReactNode; busy?: boolean }) {
  return (
    <div className="bm-card" aria-busy={busy || undefined}>
      <h3 className="bm-card-title">{title}</h3>
      {children}
    </div>
  );
}

function AgentRace({ market, names }: { market: MarketView; names: ReadonlyMap<string, string> }) {
  const rows = raceRows(market.agents, names);
  if (rows.length === 0) return <p className="bm-card-none">{pickText('No agent scores yet.', 'Henüz ajan puanı yok.')}</p>;
  return (
    <ul className="bm-race">
      {rows.map((row) => (
        <li key={row.key} className="bm-race-row">
          <span className="bm-race-name">{row.label}</span>
          <span className="bm-race-bar" aria-hidden>
            <span className="bm-race-fill" style={{ width: `${Math.min(100, row.value)}%` }} />
          </span>
          <span className="bm-race-value">{formatFixed(row.value, 1)}</span>
          {row.count !== null ? (
            <span className="bm-race-count">{`${formatCompact(row.count)} ${pickText(row.count === 1 ? 'tool' : 'tools', 'araç')}`}</span>
          ) : null}
        </li>
      ))}
    </ul>
  );
}

function Totals({ totals }: { totals: MarketTotals }) {
  return (
    <dl className="bm-totals">
      {TOTALS.map(([key, english, turkish]) => (
        <div key={key} className="bm-total">
          <dt>{pickText(english, turkish)}</dt>
          <dd>{formatCompact(totals[key])}</dd>
        </div>
      ))}
    </dl>
  );
}

function TrendsBody({ market, names, retryMarket }: TrendsSectionProps) {
  if (market === null) {
    return (
      <div className="bm-trends" aria-busy>
        <Card title={pickText('Power index', 'Güç endeksi')} busy>
          <Skeleton className="bm-chart-placeholder" />
        </Card>
        <Card title={pickText('Agent race', 'Ajan yarışı')} busy>
          <Skeleton className="bm-race-placeholder" />
        </Card>
        <Skeleton className="bm-totals-placeholder" />
      </div>
    );
  }
  if (market.state === 'failed') {
    return (
      <div className="bm-board-failed" role="alert">
        <p>{pickText('Trends could not load.', 'Eğilimler yüklenemedi.')}</p>
        <Button size="sm" onClick={retryMarket}>
          {pickText('Try again', 'Tekrar dene')}
        </Button>
      </div>
    );
  }
  const { index, totals } = market.value.trends;
  return (
    <div className="bm-trends">
      <Card title={pickText('Power index', 'Güç endeksi')}>
        {hasHistory(index) ? (
          <PowerChart points={index} />
        ) : (
          <p className="bm-card-none">
            {pickText('Not enough history yet. The index appears after two days of scores.', 'Henüz yeterli geçmiş yok. Endeks iki günlük puandan sonra görünür.')}
          </p>
        )}
      </Card>
      <Card title={pickText('Agent race', 'Ajan yarışı')}>
        <AgentRace market={market.value} names={names} />
      </Card>
      <Totals totals={totals} />
    </div>
  );
}

/** The section; a page step or a sort of the leaderboard leaves it as it is. */
export const TrendsSection = memo(function TrendsSection(props: TrendsSectionProps) {
  useLanguage();
  return (
    <section id="benchmark-trends" className="bm-section" aria-labelledby="bm-trends-title">
      <header className="bm-section-head">
        <h2 id="bm-trends-title" className="bm-section-title">
          {pickText('Trends', 'Eğilimler')}
        </h2>
      </header>
      <TrendsBody {...props} />
    </section>
  );
});
