// The Insights section: the period choice, the headline tiles, views per day as a chart or a
// table, the ranked lists, the most active topics and members and the busiest chat hours. An
// answer for a period no longer chosen is dropped.
import { useEffect, useRef, useState } from 'react';
import { formatIsoDay, formatLongDate, formatNumber } from '../../i18n/format';
import { useLanguage } from '../../i18n/language';
import { pickText } from '../../i18n/text';
import type { CommunityDetail } from '../../ipc/community-types';
import type { Insights } from '../../ipc/manage-types';
import { siteManageInsights } from '../../ipc/site';
import { toSiteError } from '../../ipc/site-call';
import type { SiteErrorRecord } from '../../ipc/site-errors';
import { PersonLink, RetryNotice, StaffMark } from '../../shell/site-kit';
import { Button, EmptyState, Segmented, Skeleton } from '../../ui';
import { INSIGHT_PERIODS, busiestHours, insightTiles, isQuietPeriod, maskedCount, periodLabel, rankedRows, viewsChart, type InsightPeriod, type RankedList } from './insights-figures';
import { isNotAvailable, manageErrorText } from './manage-error-text';

interface Loaded {
  key: string;
  data: Insights | null;
  error: SiteErrorRecord | null;
}

export function InsightsSection({ community }: { community: CommunityDetail }) {
  useLanguage();
  const [days, setDays] = useState<InsightPeriod>(30);
  const [loaded, setLoaded] = useState<Loaded | null>(null);
  const [tries, setTries] = useState(0);
  const current = useRef('');
  const key = `${community.id}:${days}`;
  useEffect(() => {
    current.current = key;
    siteManageInsights(community.id, days).then(
      (data) => {
        if (current.current === key) setLoaded({ key, data, error: null });
      },
      (failure: unknown) => {
        if (current.current === key) setLoaded({ key, data: null, error: toSiteError(failure) });
      },
    );
    return () => {
      current.current = '';
    };
  }, [community.id, days, key, tries]);
  const shown = loaded?.key === key ? loaded : null;
  const data = shown?.data ?? null;
  const first = data?.days[0];
  const last = data?.days[data.days.length - 1];
  return (
    <div className="mg-insights">
      <header className="mg-insights-head">
        <p className="mg-hint mg-insights-range">{first && last ? `${formatIsoDay(first.day)} – ${formatLongDate(new Date(`${last.day}T12:00:00Z`).getTime())}` : ''}</p>
        <Segmented
          label={pickText('Period', 'Dönem')}
          value={String(days)}
          onChange={(value) => setDays(Number(value) as InsightPeriod)}
          options={INSIGHT_PERIODS.map((period) => ({ value: String(period), label: periodLabel(period) }))}
        />
      </header>
      {shown === null ? (
        <div className="mg-insights-loading" role="region" aria-busy="true" aria-label={pickText('Loading insights', 'İstatistikler yükleniyor')}>
          <Skeleton width="100%" height="5rem" />
          <Skeleton width="100%" height="12rem" />
        </div>
      ) : shown.error ? (
        isNotAvailable(shown.error) ? (
          <EmptyState title={pickText('Insights are not available', 'İstatistikler açılamadı')} body={manageErrorText(shown.error, 'insights')} />
        ) : (
          <RetryNotice
            text={manageErrorText(shown.error, 'insights')}
            onRetry={() => {
              setLoaded(null);
              setTries((count) => count + 1);
            }}
          />
        )
      ) : data && isQuietPeriod(data.totals) ? (
        <EmptyState
          title={pickText('A quiet period', 'Sessiz bir dönem')}
          body={pickText(
            `Nothing was counted in the last ${days} days: no visits, joins, topics or messages. Try a longer period.`,
            `Son ${days} günde hiçbir şey sayılmadı: ziyaret, katılım, konu ya da mesaj yok. Daha uzun bir dönem dene.`,
          )}
        />
      ) : data ? (
        <Dashboard insights={data} days={days} />
      ) : null}
    </div>
  );
}

function Dashboard({ insights, days }: { insights: Insights; days: number }) {
  const [table, setTable] = useState(false);
  const columns = viewsChart(insights.days);
  const hours = busiestHours(insights.heat);
  return (
    <>
      <ul className="mg-tiles" aria-label={pickText('Headline figures', 'Öne çıkan rakamlar')}>
        {insightTiles(insights, days).map((tile) => (
          <li key={tile.key} className="mg-tile" data-tile={tile.key}>
            <span className="mg-tile-label">{tile.label}</span>
            <strong className="mg-tile-value">{tile.value}</strong>
            {tile.note ? <span className="mg-tile-note">{tile.note}</span> : null}
          </li>
        ))}
      </ul>
      <section className="mg-card">
        <div className="mg-card-title mg-chart-head">
          <h3 className="mg-chart-title">{pickText('Views per day', 'Günlük görüntülenme')}</h3>
          <Button size="sm" variant="ghost" aria-expanded={table} onClick={() => setTable(!table)}>
            {table ? pickText('Show chart', 'Grafiği göster') : pickText('Show as table', 'Tablo olarak göster')}
          </Button>
        </div>
        {table ? (
          <table className="mg-table">
            <thead>
              <tr>
                <th>{pickText('Day', 'Gün')}</th>
                <th>{pickText('Views', 'Görüntülenme')}</th>
                <th>{pickText('Visitors', 'Ziyaretçi')}</th>
                <th>{pickText('Joined', 'Katılan')}</th>
                <th>{pickText('Left', 'Ayrılan')}</th>
                <th>{pickText('Messages', 'Mesaj')}</th>
              </tr>
            </thead>
            <tbody>
              {insights.days.map((day) => (
                <tr key={day.day}>
                  <td>{formatIsoDay(day.day)}</td>
                  <td>{maskedCount(day.views)}</td>
                  <td>{maskedCount(day.visitors)}</td>
                  <td>{formatNumber(day.joins)}</td>
                  <td>{formatNumber(day.leaves)}</td>
                  <td>{formatNumber(day.messages)}</td>
                </tr>
              ))}
            </tbody>
          </table>
        ) : (
          <>
            <ol className="mg-chart" aria-label={pickText('Views per day', 'Günlük görüntülenme')}>
              {columns.map((column) => (
                <li key={column.day} className="mg-chart-column" title={column.label} aria-label={column.label} data-masked={column.masked ? 'true' : undefined}>
                  <span className="mg-chart-bar" style={{ blockSize: `${column.percent}%` }} />
                </li>
              ))}
            </ol>
            {columns.length > 1 ? (
              <div className="mg-chart-axis">
                <span>{formatIsoDay(columns[0]?.day ?? '')}</span>
                <span>{formatIsoDay(columns[columns.length - 1]?.day ?? '')}</span>
              </div>
            ) : null}
          </>
        )}
      </section>
      <section className="mg-card mg-ranked">
        <Ranked title={pickText('Where visitors came from', 'Ziyaretçiler nereden geldi')} list="sources" counts={insights.sources} />
        <Ranked title={pickText('Tabs opened', 'Açılan sekmeler')} list="tabs" counts={insights.tabs} />
        <Ranked title={pickText('Clicks', 'Tıklamalar')} list="clicks" counts={insights.clicks} />
      </section>
      <section className="mg-card">
        <h3 className="mg-card-title">{pickText('Most active topics', 'En hareketli konular')}</h3>
        {insights.topTopics.length === 0 ? (
          <p className="mg-empty">{pickText('No topic was active in this period.', 'Bu dönemde hareketli konu yok.')}</p>
        ) : (
          <table className="mg-table">
            <thead>
              <tr>
                <th>{pickText('Topic', 'Konu')}</th>
                <th>{pickText('Replies', 'Yanıt')}</th>
                <th>{pickText('Votes', 'Oy')}</th>
              </tr>
            </thead>
            <tbody>
              {insights.topTopics.map((topic) => (
                <tr key={topic.id}>
                  <td>
                    {topic.title}
                    {topic.solved ? <span className="mg-quiet">{` · ${pickText('solved', 'çözüldü')}`}</span> : null}
                  </td>
                  <td>{formatNumber(topic.replies)}</td>
                  <td>{formatNumber(topic.votes)}</td>
                </tr>
              ))}
            </tbody>
          </table>
        )}
        <h3 className="mg-card-title">{pickText('Most active members', 'En etkin üyeler')}</h3>
        {insights.topMembers.length === 0 ? (
          <p className="mg-empty">{pickText('Nobody posted in this period.', 'Bu dönemde kimse yazmadı.')}</p>
        ) : (
          <table className="mg-table">
            <thead>
              <tr>
                <th>{pickText('Member', 'Üye')}</th>
                <th>{pickText('Topics', 'Konu')}</th>
                <th>{pickText('Replies', 'Yanıt')}</th>
                <th>{pickText('Messages', 'Mesaj')}</th>
              </tr>
            </thead>
            <tbody>
              {insights.topMembers.map((member) => (
                <tr key={member.id}>
                  <td>
                    <PersonLink person={member} />
                    {member.staff ? <StaffMark /> : null}
                    {member.handle ? <span className="mg-quiet">{` @${member.handle}`}</span> : null}
                  </td>
                  <td>{formatNumber(member.topics)}</td>
                  <td>{formatNumber(member.replies)}</td>
                  <td>{formatNumber(member.messages)}</td>
                </tr>
              ))}
            </tbody>
          </table>
        )}
        <h3 className="mg-card-title">{pickText('Busiest chat hours (Turkey time)', 'Sohbetin en yoğun saatleri (Türkiye saati)')}</h3>
        {hours.length === 0 ? (
          <p className="mg-empty">{pickText('No chat messages in this period.', 'Bu dönemde sohbet mesajı yok.')}</p>
        ) : (
          <ol className="mg-hours">
            {hours.map((hour) => (
              <li key={hour}>{hour}</li>
            ))}
          </ol>
        )}
      </section>
      <p className="mg-hint">
        {pickText(
          `Totals only: who looked is never stored. Counts of 1 to 4 visits show as “fewer than 5”. ${formatNumber(insights.members)} members · founded ${formatNumber(insights.since)} days ago.`,
          `Yalnız toplamlar: kimin baktığı saklanmaz. 1 ile 4 arası ziyaretler “5’ten az” görünür. ${formatNumber(insights.members)} üye · ${formatNumber(insights.since)} gün önce kuruldu.`,
        )}
      </p>
    </>
  );
}

function Ranked({ title, list, counts }: { title: string; list: RankedList; counts: Readonly<Record<string, number>> }) {
  const rows = rankedRows(list, counts);
  return (
    <div className="mg-ranked-list" data-list={list}>
      <h4 className="mg-ranked-title">{title}</h4>
      {rows.length === 0 ? (
        <p className="mg-empty">{pickText('Nothing counted yet.', 'Henüz sayılan bir şey yok.')}</p>
      ) : (
        <ul className="mg-ranked-rows">
          {rows.map((row) => (
            <li key={row.key} className="mg-ranked-row">
              <span className="mg-ranked-label">{row.label}</span>
              <span className="mg-ranked-bar" aria-hidden>
                <span style={{ inlineSize: `${row.percent}%` }} />
              </span>
              <span className="mg-ranked-value">{row.shown}</span>
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}
