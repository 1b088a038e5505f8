// The Field reports section: the community results of every desktop that shares its reports,
// then the reports kept on this computer, each with its own states.
import { type ReactNode, memo, useState } from 'react';
import { formatFixed, formatIsoDay, formatNumber, formatPercent, pickText, useLanguage } from '../../i18n';
import { reportAgentName } from '../../ipc';
import { Button, EmptyState, Skeleton } from '../../ui';
import {
  type CommunityResults,
  type LocalView,
  type ResultRow,
  type SkillRow,
  SMALL_SAMPLE,
  THIN_DESKTOPS,
  THIN_RUNS,
  communityView,
  localView,
  skillName,
} from './field-view';
import type { FieldReports } from './use-field-reports';

export interface FieldSectionProps {
  field: FieldReports;
  names: ReadonlyMap<string, string>;
  onReportSettings: () => void;
}

function runsText(count: number): string {
  return `${formatNumber(count)} ${pickText(count === 1 ? 'run' : 'runs', 'çalışma')}`;
}

function summaryLine(parts: { windowDays?: number; reports: number; installs?: number; success: number | null; rating: number | null }): string {
  const shown: string[] = [];
  if (parts.windowDays !== undefined) shown.push(pickText(`Last ${parts.windowDays} days`, `Son ${parts.windowDays} gün`));
  shown.push(runsText(parts.reports));
  if (parts.installs !== undefined) shown.push(`${formatNumber(parts.installs)} ${pickText(parts.installs === 1 ? 'desktop' : 'desktops', 'masaüstü')}`);
  if (parts.success !== null) shown.push(`${pickText('task success', 'görev başarısı')} ${formatPercent(parts.success)}`);
  if (parts.rating !== null) shown.push(`${pickText('rating', 'puan')} ${formatFixed(parts.rating, 1)}/5`);
  return shown.join(' · ');
}

// A card with its title and subtitle, and its rows or the line that says there are none.
function ResultCard({ title, note, none, empty, children }: { title: string; note: string; none: string; empty: boolean; children: ReactNode }) {
  return (
    <div className="bm-card">
      <h3 className="bm-card-title">{title}</h3>
      <p className="bm-card-note">{note}</p>
      {empty ? <p className="bm-card-none">{none}</p> : children}
    </div>
  );
}

function AgentCard({ rows, label, name, none }: { rows: readonly ResultRow[]; label: (key: string) => string; name: string; none: string }) {
  return (
    <ResultCard title={pickText('Success by agent', 'Ajana göre başarı')} note={pickText('completed tasks, share', 'tamamlanan görev oranı')} none={none} empty={rows.length === 0}>
        <ul className="bm-race" aria-label={name}>
          {rows.map((row) => (
            <li key={row.key} className="bm-race-row">
              <span className="bm-race-name">{label(row.key)}</span>
              <span className="bm-race-bar" aria-hidden>
                <span className="bm-race-fill" style={{ width: `${Math.min(100, Math.max(0, row.success))}%` }} />
              </span>
              <span className="bm-race-value">{formatPercent(row.success)}</span>
              <span className="bm-race-count">{`n=${formatNumber(row.reports)}${row.small ? ` · ${pickText('small sample', 'küçük örnek')}` : ''}`}</span>
            </li>
          ))}
        </ul>
    </ResultCard>
  );
}

function ModelTable({ rows }: { rows: readonly ResultRow[] }) {
  if (rows.length === 0) return null;
  return (
    <div className="bm-table-wrap">
      <table className="bm-table">
        <caption>{pickText('Most used models', 'En çok kullanılan modeller')}</caption>
        <thead>
          <tr>
            <th scope="col">Model</th>
            <th scope="col">{pickText('Success', 'Başarı')}</th>
            <th scope="col">{pickText('Runs (n)', 'Çalışma (n)')}</th>
          </tr>
        </thead>
        <tbody>
          {rows.map((row) => (
            <tr key={row.key}>
              <td>{row.key}</td>
              <td>{formatPercent(row.success)}</td>
              <td>{formatNumber(row.reports)}</td>
            </tr>
          ))}
        </tbody>
      </table>
    </div>
  );
}

function SkillCard({ rows, community, none }: { rows: readonly (ResultRow | SkillRow)[]; community: boolean; none: string }) {
  const anySmall = rows.some((row) => row.small);
  const smallNote = pickText('Small sample: read with care', 'Küçük örnek: dikkatle yorumla');
  return (
    <ResultCard
      title={pickText('Most effective skills', 'En etkili skill’ler')}
      note={pickText('by task success, small samples last', 'görev başarısına göre, küçük örnekler sonda')}
      none={none}
      empty={rows.length === 0}
    >
          <div className="bm-table-wrap">
            <table className="bm-table">
              <thead>
                <tr>
                  <th scope="col">Skill</th>
                  <th scope="col">{pickText('Success', 'Başarı')}</th>
                  <th scope="col">{pickText('Rating', 'Puan')}</th>
                  <th scope="col">{pickText('Runs (n)', 'Çalışma (n)')}</th>
                  {community ? <th scope="col">{pickText('Desktops', 'Masaüstü')}</th> : null}
                </tr>
              </thead>
              <tbody>
                {rows.map((row) => (
                  <tr key={row.key}>
                    <td>{skillName(row.key)}</td>
                    <td>{formatPercent(row.success)}</td>
                    <td>{row.rating === null ? '—' : formatFixed(row.rating, 1)}</td>
                    <td>
                      {formatNumber(row.reports)}
                      {row.small ? (
                        <span className="bm-small-mark" title={smallNote}>
                          *
                        </span>
                      ) : null}
                    </td>
                    {community ? <td>{'installs' in row ? formatNumber(row.installs) : '—'}</td> : null}
                  </tr>
                ))}
              </tbody>
            </table>
          </div>
          {anySmall ? (
            <p className="bm-card-note">
              {pickText(`* fewer than ${SMALL_SAMPLE} runs: small sample.`, `* ${SMALL_SAMPLE} çalışmadan az: küçük örnek.`)}
            </p>
          ) : null}
    </ResultCard>
  );
}

// Up to 400 rows: they are made only while the table is unfolded.
function DaysTable({ results }: { results: CommunityResults }) {
  const [open, setOpen] = useState(false);
  if (results.days.length === 0) return null;
  return (
    <details className="bm-days" onToggle={(event) => setOpen(event.currentTarget.open)}>
      <summary>{pickText('Runs per day', 'Günlük çalışmalar')}</summary>
      {open ? (
      <div className="bm-table-wrap">
        <table className="bm-table">
          <thead>
            <tr>
              <th scope="col">{pickText('Day', 'Gün')}</th>
              <th scope="col">{pickText('Runs (n)', 'Çalışma (n)')}</th>
              <th scope="col">{pickText('Success', 'Başarı')}</th>
            </tr>
          </thead>
          <tbody>
            {[...results.days].reverse().map((day) => (
              <tr key={day.day}>
                <td>{formatIsoDay(day.day)}</td>
                <td>{formatNumber(day.reports)}</td>
                <td>{day.success === null ? '—' : formatPercent(day.success)}</td>
              </tr>
            ))}
          </tbody>
        </table>
      </div>
      ) : null}
    </details>
  );
}

function CommunityBody({ field, names }: { field: FieldReports; names: ReadonlyMap<string, string> }) {
  const view = communityView(field.community);
  if (view.state === 'loading') return <Skeleton className="bm-field-placeholder" aria-busy />;
  if (view.state === 'unavailable') {
    return (
      <div className="bm-board-failed" role="alert">
        <p>{pickText('Community results are not available right now.', 'Topluluk sonuçları şu an alınamıyor.')}</p>
        <Button size="sm" onClick={field.retryCommunity}>
          {pickText('Try again', 'Tekrar dene')}
        </Button>
      </div>
    );
  }
  const { results } = view;
  const days = results.windowDays;
  if (view.state === 'empty') {
    return (
      <p className="bm-card-none">
        {pickText(`No reports from desktop users in the last ${days} days yet.`, `Son ${days} günde masaüstü kullanıcılarından henüz rapor yok.`)}
      </p>
    );
  }
  if (view.state === 'thin') {
    return (
      <p className="bm-card-none">
        {pickText(
          `Not enough reports yet. Results appear after ${THIN_RUNS} runs from at least ${THIN_DESKTOPS} desktops.`,
          `Henüz yeterli rapor yok. Sonuçlar en az ${THIN_DESKTOPS} masaüstünden ${THIN_RUNS} çalışmadan sonra görünür.`,
        )}
      </p>
    );
  }
  const { totals } = results;
  return (
    <>
      <p className="bm-field-summary">{summaryLine({ windowDays: days, ...totals })}</p>
      <div className="bm-field-cards">
        <div className="bm-field-stack">
          <AgentCard
            rows={results.agents}
            label={(key) => names.get(key) ?? key}
            name={pickText('Task success by agent, all desktop users', 'Ajana göre görev başarısı, tüm masaüstü kullanıcıları')}
            none={pickText('No agent data in this window.', 'Bu aralıkta ajan verisi yok.')}
          />
          <ModelTable rows={results.models} />
        </div>
        <SkillCard rows={results.skills} community none={pickText('No skill has enough reports in this window.', 'Bu aralıkta yeterli raporu olan skill yok.')} />
      </div>
      <DaysTable results={results} />
    </>
  );
}

function LocalBody({ view, names, onReportSettings }: { view: LocalView | null; names: ReadonlyMap<string, string>; onReportSettings: () => void }) {
  if (!view) {
    return (
      <EmptyState
        title={pickText('No field reports from this desktop yet', 'Bu masaüstünden henüz saha raporu yok')}
        body={pickText(
          'Turn on the ZUV report skill in Settings → Reports. Each task your agents finish adds an anonymous outcome here, and success rates appear with their sample sizes.',
          'Ayarlar → Raporlar’dan ZUV rapor skill’ini aç. Ajanlarının bitirdiği her görev buraya anonim bir sonuç ekler; başarı oranları örnek sayılarıyla görünür.',
        )}
        actions={
          <Button size="sm" variant="primary" onClick={onReportSettings}>
            {pickText('Open report settings', 'Rapor ayarlarını aç')}
          </Button>
        }
        level={4}
      />
    );
  }
  const { overall } = view;
  return (
    <>
      <p className="bm-field-summary">{summaryLine({ reports: overall.reports, success: overall.success, rating: overall.rating })}</p>
      <div className="bm-field-cards">
        <AgentCard
          rows={view.agents}
          label={(key) => names.get(key) ?? reportAgentName(key)}
          name={pickText('Task success by agent on this desktop', 'Bu masaüstünde ajana göre görev başarısı')}
          none={pickText('No agent data yet.', 'Henüz ajan verisi yok.')}
        />
        <SkillCard rows={view.skills} community={false} none={pickText('No skill data yet.', 'Henüz skill verisi yok.')} />
      </div>
    </>
  );
}

/** The section; a page step or a sort of the leaderboard leaves it as it is. */
export const FieldSection = memo(function FieldSection({ field, names, onReportSettings }: FieldSectionProps) {
  useLanguage();
  const local = field.local === undefined ? undefined : localView(field.local);
  return (
    <section id="benchmark-field" className="bm-section" aria-labelledby="bm-field-title">
      <header className="bm-section-head">
        <h2 id="bm-field-title" className="bm-section-title">
          {pickText('Field reports', 'Saha raporları')}
        </h2>
        <p className="bm-section-note">{pickText('Task outcomes from the ZUV report skill, never prompts or files', 'ZUV rapor skill’inden görev sonuçları; istem ya da dosya yok')}</p>
      </header>
      <div className="bm-field-view" data-view="community" aria-labelledby="bm-field-community">
        <h3 id="bm-field-community" className="bm-field-title">
          {pickText('All desktop users', 'Tüm masaüstü kullanıcıları')}
        </h3>
        <p className="bm-card-note">
          {pickText(
            'Anonymous task reports sent by the ZUV desktop app from every computer that shares them.',
            'ZUV masaüstü uygulamasının, raporlarını paylaşan her bilgisayardan gönderdiği anonim görev raporları.',
          )}
        </p>
        <CommunityBody field={field} names={names} />
      </div>
      <div className="bm-field-view" data-view="local" aria-labelledby="bm-field-local">
        <h3 id="bm-field-local" className="bm-field-title">
          {pickText('This desktop', 'Bu masaüstü')}
        </h3>
        <p className="bm-card-note">
          {pickText('Reports from the ZUV report skill in your agents, kept on this computer.', 'Ajanlarındaki ZUV rapor skill’inin bu bilgisayarda tuttuğu raporlar.')}
        </p>
        {local === undefined ? <Skeleton className="bm-field-placeholder" aria-busy /> : <LocalBody view={local} names={names} onReportSettings={onReportSettings} />}
      </div>
    </section>
  );
});
