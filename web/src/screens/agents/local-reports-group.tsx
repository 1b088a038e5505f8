// The "Local reports" group: four figures over every report on this computer and, once there are
// reports, how each of the first skills fared.
import type { ReportsSummary } from '../../ipc';
import { formatNumber, pickText } from '../../i18n';
import { OutsideText } from '../../ui';
import { Group } from '../../shell/settings/kit';
import { ratingText, shownSkillRows, skillKeyText, successText, tokensText } from './report-figures';

export interface LocalReportsGroupProps {
  summary: ReportsSummary;
  native: boolean;
}

export function LocalReportsGroup({ summary, native }: LocalReportsGroupProps) {
  const { overall } = summary;
  const rating = ratingText(overall);
  const rows = shownSkillRows(summary);
  return (
    <Group title={pickText('Local reports', 'Yerel raporlar')}>
      <dl className="ag-figures">
        <div data-figure="reports">
          <dt>{pickText('Reports', 'Rapor')}</dt>
          <dd className="ui-num">{native ? formatNumber(summary.total) : '—'}</dd>
        </div>
        <div data-figure="success">
          <dt>{pickText('Success', 'Başarı')}</dt>
          <dd className="ui-num">{successText(overall)}</dd>
        </div>
        <div data-figure="rating">
          <dt>{pickText('Average rating', 'Ortalama puan')}</dt>
          <dd className="ui-num">
            {rating}
            {overall.rating === null ? null : <small className="ag-figure-scale"> / 5</small>}
          </dd>
        </div>
        <div data-figure="tokens">
          <dt>{pickText('Average tokens', 'Ortalama token')}</dt>
          <dd className="ui-num">{tokensText(overall)}</dd>
        </div>
      </dl>
      {rows.length > 0 ? (
        <table className="ag-skill-table">
          <caption className="ui-sr-only">{pickText('Effectiveness per skill', 'Skill başına etkinlik')}</caption>
          <thead>
            <tr>
              <th scope="col">{pickText('Skill', 'Skill')}</th>
              <th scope="col">{pickText('Reports', 'Rapor')}</th>
              <th scope="col">{pickText('Success', 'Başarı')}</th>
              <th scope="col">{pickText('Rating', 'Puan')}</th>
              <th scope="col">{pickText('Tokens', 'Token')}</th>
            </tr>
          </thead>
          <tbody>
            {rows.map((row) => (
              <tr key={row.key}>
                <th scope="row" className="ag-skill-key">
                  <OutsideText text={skillKeyText(row.key)} />
                </th>
                <td className="ui-num">{formatNumber(row.reports)}</td>
                <td>
                  <span className="ag-meter-cell">
                    <span className="ag-meter" aria-hidden="true">
                      <span className="ag-meter-fill" style={{ width: `${Math.min(100, Math.max(0, row.success ?? 0))}%` }} />
                    </span>
                    <span className="ui-num">{successText(row)}</span>
                  </span>
                </td>
                <td className="ui-num">{ratingText(row)}</td>
                <td className="ui-num">{tokensText(row)}</td>
              </tr>
            ))}
          </tbody>
        </table>
      ) : (
        <p className="ag-reports-empty">
          {pickText(
            'No reports yet. They appear after an agent with the report skill finishes a task.',
            'Henüz rapor yok. Rapor skill’i olan bir ajan görev bitirince burada görünür.',
          )}
        </p>
      )}
    </Group>
  );
}
