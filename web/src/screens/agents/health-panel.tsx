// The "Health" group at the top of the reports section: for each detected agent the problems the
// health check found, and a Repair button for each install that can be repaired. Its actions run
// through the section's runner, one at a time.
import { CircleAlert, CircleCheck } from 'lucide-react';
import type { AgentHealth, RecordHealth } from '../../ipc';
import { countLabel, countNoun, formatNumber, pickText } from '../../i18n';
import { Button, LabelBadge, OutsideText, Tooltip } from '../../ui';
import type { ActionRunner } from './action-runner';
import { useAgentHealth } from './agent-health-store';
import { AgentArt } from './agent-art';
import { ErrorBanner } from './error-banner';
import { type HealthClient, defaultHealthClient } from './health-client';
import { healthIssueCount, recordStatusLabel } from './health-counts';
import './agents.css';

export interface HealthPanelProps {
  client?: HealthClient;
  runner: ActionRunner;
}

/** The flash line of a finished repair, from the repaired install record. */
export function repairedText(name: string, answer: unknown): string {
  const repaired = pickText(`${name} repaired.`, `${name} onarıldı.`);
  const unverified =
    typeof answer === 'object' && answer !== null && (answer as { verified?: unknown }).verified === false;
  return unverified ? `${repaired} ${pickText('Source not verified with GitHub.', 'Kaynak GitHub ile doğrulanamadı.')}` : repaired;
}

function issuesText(count: number, formatted: string): string {
  return `${formatted} ${countNoun(count, ['issue', 'issues'], 'sorun')}`;
}

export function HealthPanel({ client = defaultHealthClient, runner }: HealthPanelProps) {
  const { health, error } = useAgentHealth(client);
  const detected = (health ?? []).filter((entry) => entry.detected);
  const total = detected.reduce((sum, entry) => sum + healthIssueCount(entry), 0);

  const repair = (record: RecordHealth) =>
    void runner.run(
      `repair:${record.id}`,
      async () => repairedText(record.name, await client.repairInstall(record.id)),
    );

  return (
    <div className="ag-health" role="group" aria-labelledby="health-title">
      <div className="ag-health-head">
        <h3 id="health-title" className="ag-group-title">
          {pickText('Health', 'Sağlık')}
        </h3>
        {detected.length > 0 ? (
          total > 0 ? (
            <LabelBadge tone="warning" icon={<CircleAlert aria-hidden="true" />} data-health-total="">
              {issuesText(total, formatNumber(total))}
            </LabelBadge>
          ) : (
            <LabelBadge tone="success" icon={<CircleCheck aria-hidden="true" />} data-health-total="">
              {pickText('All good', 'Sorun yok')}
            </LabelBadge>
          )
        ) : null}
      </div>
      {error && !runner.message ? (
        <ErrorBanner title={pickText('Agent health could not be read.', 'Ajan sağlığı okunamadı.')} detail={error} />
      ) : null}
      {detected.length === 0 ? (
        <p className="ag-empty">
          {client.native && health === null && !error
            ? pickText('Checking agents…', 'Ajanlar kontrol ediliyor…')
            : pickText('No agents to check yet.', 'Henüz kontrol edilecek ajan yok.')}
        </p>
      ) : (
        <ul className="ag-group ag-health-list">
          {detected.map((entry) => (
            <HealthRow key={entry.id} entry={entry} runner={runner} onRepair={repair} />
          ))}
        </ul>
      )}
    </div>
  );
}

interface HealthRowProps {
  entry: AgentHealth;
  runner: ActionRunner;
  onRepair: (record: RecordHealth) => void;
}

function HealthRow({ entry, runner, onRepair }: HealthRowProps) {
  const issues = healthIssueCount(entry);
  const problems = entry.records.filter((record) => record.status !== 'ok');
  return (
    <li className="ag-health-agent" data-agent={entry.id}>
      <div className="ag-health-row">
        <AgentArt id={entry.id} />
        <div className="ag-agent-copy">
          <span className="ag-agent-name">{entry.name}</span>
          <span className="ag-help ui-num">
            {countLabel(entry.records.length, ['ZUV install', 'ZUV installs'], 'ZUV kurulumu')}
            {' · '}
            {countLabel(entry.mcpServers, ['MCP server', 'MCP servers'], 'MCP sunucusu')}
            {entry.configStatus === 'invalid' ? (
              <>
                {' · '}
                <span data-tone="danger">{pickText('config unreadable', 'ayar okunamıyor')}</span>
              </>
            ) : null}
            {entry.skillsDirWritable === false ? (
              <>
                {' · '}
                <span data-tone="warning">{pickText('skills folder is read-only', 'skill klasörü salt okunur')}</span>
              </>
            ) : null}
          </span>
        </div>
        {issues > 0 ? (
          <LabelBadge tone="warning" data-agent-issues="">
            {issuesText(issues, String(issues))}
          </LabelBadge>
        ) : (
          <LabelBadge tone="success" data-agent-issues="">
            {pickText('OK', 'Sağlam')}
          </LabelBadge>
        )}
      </div>
      {problems.length > 0 ? (
        <ul className="ag-issues" aria-label={pickText(`Issues in ${entry.name}`, `${entry.name} sorunları`)}>
          {problems.map((record) => {
            const label = recordStatusLabel(record.status);
            const reason = record.detail ?? record.path;
            const key = `repair:${record.id}`;
            return (
              <li key={record.id} className="ag-issue" data-record={record.id}>
                <span className="ag-issue-name">
                  <OutsideText text={record.name} />
                </span>
                <LabelBadge tone={label.tone}>{label.text}</LabelBadge>
                <Tooltip content={reason}>
                  <span className="ag-issue-reason" tabIndex={0}>
                    {reason}
                  </span>
                </Tooltip>
                {record.repairable ? (
                  <Button
                    size="sm"
                    loading={runner.busy === key}
                    disabled={runner.busy !== null && runner.busy !== key}
                    aria-label={pickText(
                      `Repair ${record.name} in ${entry.name}`,
                      `${entry.name} içindeki ${record.name} kurulumunu onar`,
                    )}
                    onClick={() => onRepair(record)}
                  >
                    {pickText('Repair', 'Onar')}
                  </Button>
                ) : (
                  <span className="ag-note">{pickText('Reinstall from Browse', 'Göz at’tan yeniden kur')}</span>
                )}
              </li>
            );
          })}
        </ul>
      ) : null}
    </li>
  );
}
