// "Rate tools from recent tasks": each recent report with skills as its agent and date, then one
// line per skill with the vote on it.
import { pickText } from '../../i18n';
import { formatDate } from '../../i18n/format';
import { reportAgentName } from '../../ipc';
import { MeasurementFeedback } from '../../shell/measurement/measurement-feedback';
import { Group } from '../../shell/settings/kit';
import { type RecentReport, shownSkillName } from './recent-reports';

export function MeasurementRecent({ reports }: { reports: readonly RecentReport[] }) {
  return (
    <Group title={pickText('Rate tools from recent tasks', 'Son görevlerde kullanılan araçları değerlendir')}>
      <ul className="ag-recent">
        {reports.map((report, index) => (
          <li key={`${report.id}-${index}`} className="ag-recent-report" data-report={report.id}>
            <p className="ag-recent-head">
              {reportAgentName(report.agent)}
              {' · '}
              <span className="ui-num">{formatDate(report.at)}</span>
            </p>
            <ul className="ag-recent-skills">
              {report.skills.map((skill, at) => {
                const name = shownSkillName(skill);
                return (
                  <li key={`${skill}-${at}`} className="ag-recent-skill">
                    <span className="ag-recent-name">{name}</span>
                    <MeasurementFeedback itemId={skill} name={name} agentId={report.agent} />
                  </li>
                );
              })}
            </ul>
          </li>
        ))}
      </ul>
    </Group>
  );
}
