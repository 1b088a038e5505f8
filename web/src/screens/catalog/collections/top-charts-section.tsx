// The two top charts, skills and MCP servers by GitHub stars, one tool per publisher and five
// rows at most, each with its loading, failure and empty states and the way to the full chart.
import type { Item } from '../../../ipc/types';
import { formatCompact, pickText } from '../../../i18n';
import { Avatar, Button, OutsideText, Skeleton } from '../../../ui';
import { publisherOf } from '../../../catalog/item-rules';
import { starsTitle } from '../cards';
import { CHART_ROWS, chartQuery, chartView } from './chart-answers';
import { useAnswer } from './page-answers';
import { PublisherButton } from './publisher-button';
import { SectionHead } from './section-head';

export interface ChartActions {
  onOpen: (item: Item) => void;
  onPublisher: (author: string) => void;
  onFullChart: (kind: 'skill' | 'mcp') => void;
}

function Stars({ stars }: { stars: number | undefined }) {
  if (typeof stars !== 'number') {
    return (
      <span className="co-chart-stars" data-empty="">
        <span aria-hidden>–</span>
        <span className="ui-sr-only">{pickText('No stars yet', 'Henüz yıldız yok')}</span>
      </span>
    );
  }
  return (
    <span className="co-chart-stars" title={starsTitle(stars)}>
      {formatCompact(stars)}
      <span className="ui-sr-only">{pickText(' GitHub stars', ' GitHub yıldızı')}</span>
    </span>
  );
}

function Chart({ kind, actions }: { kind: 'skill' | 'mcp'; actions: ChartActions }) {
  const answer = useAnswer(chartQuery(kind));
  const view = chartView(answer.page);
  const title = kind === 'skill' ? pickText('Top skills', 'En çok yıldızlı skill’ler') : pickText('Top MCP servers', 'En çok yıldızlı MCP sunucuları');
  const titleId = `co-chart-${kind}`;
  return (
    <section className="co-chart" aria-labelledby={titleId} data-chart={kind}>
      <h3 id={titleId} className="co-chart-title">
        {title}
      </h3>
      {view.kind === 'loading' ? (
        <ol className="co-chart-rows" aria-busy aria-label={pickText('Loading', 'Yükleniyor')}>
          {Array.from({ length: CHART_ROWS }, (_, index) => (
            <li key={index} className="co-chart-row">
              <Skeleton shape="text" width="100%" />
            </li>
          ))}
        </ol>
      ) : view.kind === 'failed' ? (
        <div className="co-chart-note" role="alert">
          <p className="co-chart-note-title">{pickText('The chart could not load', 'Liste yüklenemedi')}</p>
          <p>{pickText('Check the connection; the catalog is still on this computer.', 'Bağlantıyı kontrol et; katalog bu bilgisayarda duruyor.')}</p>
          <Button size="sm" onClick={answer.retry}>
            {pickText('Try again', 'Tekrar dene')}
          </Button>
        </div>
      ) : view.kind === 'empty' ? (
        <div className="co-chart-note">
          <p className="co-chart-note-title">{pickText('Nothing ranked yet', 'Henüz sıralama yok')}</p>
          <p>{pickText('The chart fills in when the catalog has starred tools.', 'Katalogda yıldızlı araç olunca liste dolar.')}</p>
        </div>
      ) : (
        <ol className="co-chart-rows">
          {view.rows.map((item, index) => (
            <li key={item.id} className="co-chart-row" data-item={item.id}>
              <span className="co-rank" aria-hidden>
                {index + 1}
              </span>
              <Avatar owner={publisherOf(item).owner} size={32} remote={false} className="co-avatar" />
              <span className="co-chart-names">
                <button type="button" className="co-chart-name" onClick={() => actions.onOpen(item)}>
                  <span className="ui-sr-only">{pickText(`Number ${index + 1}: `, `${index + 1}. sıra: `)}</span>
                  <OutsideText text={item.name} />
                </button>
                <PublisherButton item={item} onPublisher={actions.onPublisher} />
              </span>
              <Stars stars={item.stars} />
            </li>
          ))}
        </ol>
      )}
      <Button variant="ghost" size="sm" className="co-chart-more" onClick={() => actions.onFullChart(kind)}>
        {pickText('See the full chart', 'Tüm listeyi gör')}
      </Button>
    </section>
  );
}

export function TopChartsSection({ actions }: { actions: ChartActions }) {
  return (
    <section className="co-section" aria-labelledby="co-charts-title" data-reveal="">
      <SectionHead
        id="co-charts-title"
        kicker={pickText('By GitHub stars', 'GitHub yıldızına göre')}
        title={pickText('Top charts', 'En çok yıldız')}
        lead={pickText('The repositories developers star most, one tool per repository.', 'Geliştiricilerin en çok yıldızladığı depolar, her depodan bir araç.')}
      />
      <div className="co-charts">
        <Chart kind="skill" actions={actions} />
        <Chart kind="mcp" actions={actions} />
      </div>
    </section>
  );
}
