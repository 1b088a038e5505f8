// The Benchmark tab: the head, the Leaderboard and the sections Trends and Field reports, which
// the tab's sub-navigation scrolls to. Inside the desktop shell it loads the market overview and
// the leaderboard when it opens; in a plain browser it loads nothing and points to the site.
import { MonitorDown } from 'lucide-react';
import { pickText, useLanguage } from '../../i18n';
import { isDesktop } from '../../ipc';
import type { ScreenSlotProps } from '../../shell/frame/slot-contract';
import type { Motion } from '../../shell/frame/experience-record';
import { isMotionReduced } from '../../shell/motion';
import { Button } from '../../ui';
import { agentNames } from './agent-columns';
import { BenchmarkHeader } from './benchmark-header';
import { FieldSection } from './field-section';
import { LeaderboardSection } from './leaderboard-section';
import { METHODOLOGY_URL } from './site-link';
import { updateTime } from './update-time';
import { TrendsSection } from './trends-section';
import { useBenchmark } from './use-benchmark';
import { useFieldReports } from './use-field-reports';
import { useMemo } from 'react';
import './benchmark.css';
import './trends.css';

interface BenchmarkProps {
  openLink: (url: string) => void;
  onReportSettings: () => void;
  motion?: Motion;
}

export function BenchmarkScreen(handed: ScreenSlotProps) {
  const { openLink, onReportSettings, motion } = handed as unknown as BenchmarkProps;
  useLanguage();
  const native = isDesktop;
  const bench = useBenchmark(native);
  const field = useFieldReports(native);
  const reducedMotion = motion === 'reduced' || isMotionReduced();
  const market = bench.market?.state === 'ready' ? bench.market.value : null;
  const board = bench.last?.data.state === 'ready' ? bench.last.data.value : null;
  const names = useMemo(() => agentNames(market?.agents ?? [], bench.readAgents), [market, bench.readAgents]);
  return (
    <div className="bm-screen dk-page">
      <BenchmarkHeader
        live={native}
        market={bench.market}
        updated={updateTime(market?.at, board?.updatedAt)}
        loading={bench.market === null && bench.current === null}
        openLink={openLink}
      />
      {native ? (
        <LeaderboardSection bench={bench} reducedMotion={reducedMotion} openLink={openLink} />
      ) : (
        <section id="benchmark-leaderboard" className="bm-section bm-preview" aria-labelledby="bm-leaderboard-title">
          <h2 id="bm-leaderboard-title" className="bm-section-title">
            {pickText('Leaderboard', 'Sıralama')}
          </h2>
          <div className="bm-preview-notice" role="note">
            <MonitorDown className="bm-preview-icon" aria-hidden />
            <p>{pickText('The live benchmark is available in the desktop app.', 'Canlı karşılaştırma masaüstü uygulamasında kullanılabilir.')}</p>
            <Button size="sm" variant="primary" onClick={() => openLink(METHODOLOGY_URL)}>
              {pickText('Open the benchmark on the site', 'Karşılaştırmayı sitede aç')}
            </Button>
          </div>
        </section>
      )}
      {native ? (
        <>
          <TrendsSection market={bench.market} names={names} retryMarket={bench.retryMarket} />
          <FieldSection field={field} names={names} onReportSettings={onReportSettings} />
        </>
      ) : (
        <>
          <section id="benchmark-trends" className="bm-section" aria-labelledby="bm-trends-title">
            <h2 id="bm-trends-title" className="bm-section-title">
              {pickText('Trends', 'Eğilimler')}
            </h2>
          </section>
          <section id="benchmark-field" className="bm-section" aria-labelledby="bm-field-title">
            <h2 id="bm-field-title" className="bm-section-title">
              {pickText('Field reports', 'Saha raporları')}
            </h2>
          </section>
        </>
      )}
    </div>
  );
}
