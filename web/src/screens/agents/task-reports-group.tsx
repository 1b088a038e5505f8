// The "Task reports" group: the switch that collects task reports in every agent, and one row
// per detected agent with its figure, where its report skill stands, its path, its state badge
// and its own switch. Both switches run through the section's runner.
import { Check } from 'lucide-react';
import type { ReportAgentStatus, ReportSetup } from '../../ipc';
import { pickText } from '../../i18n';
import { LabelBadge, Tooltip } from '../../ui';
import { Group, Row, Switch } from '../../shell/settings/kit';
import type { ActionRunner } from './action-runner';
import { AgentArt } from './agent-art';
import type { ReportsClient } from './health-client';
import {
  agentDoneText,
  agentErrorLines,
  collectDoneText,
  homeShortPath,
  reportStateBadge,
  reportStatusLine,
  shownReportPath,
} from './report-skill-text';

export interface TaskReportsGroupProps {
  client: ReportsClient;
  runner: ActionRunner;
  setup: ReportSetup;
  keepSetup: (setup: ReportSetup) => void;
}

export function TaskReportsGroup({ client, runner, setup, keepSetup }: TaskReportsGroupProps) {
  const collect = (enabled: boolean) =>
    void runner.run('collect', async () => {
      const answer = await client.setReportCollect(enabled);
      keepSetup(answer);
      const failed = agentErrorLines(answer);
      if (failed !== '') throw new Error(failed);
      return collectDoneText(enabled);
    });

  const switchAgent = (status: ReportAgentStatus, enabled: boolean) =>
    void runner.run(`agent:${status.agentId}`, async () => {
      const answer = await client.setReportAgent(status.agentId, enabled);
      keepSetup(answer);
      const error = answer.agents.find((agent) => agent.agentId === status.agentId)?.error;
      if (error !== undefined && error !== '') throw new Error(error);
      return agentDoneText(status.name, enabled);
    });

  const help = pickText(
    'Adds a small skill, zuv-report, to each of your agents. After every task the agent writes one line on this computer: the outcome, a 1–5 self-rating and counts such as turns, tool calls and tokens. Never prompts, code or file paths. Turning reports off removes the skill again.',
    'Her ajanına zuv-report adlı küçük bir skill ekler. Ajan her görevden sonra bu bilgisayara tek satır yazar: sonuç, 1–5 öz puan ve tur, araç çağrısı, token gibi sayılar. Prompt, kod ya da dosya yolu asla yazılmaz. Raporları kapatınca skill yeniden kaldırılır.',
  );
  const unset =
    client.native && setup.collect === null
      ? ` ${pickText('Not set up yet: nothing is added to your agents until you turn this on.', 'Henüz kurulmadı: bunu açana kadar ajanlarına hiçbir şey eklenmez.')}`
      : '';

  return (
    <Group title={pickText('Task reports', 'Görev raporları')}>
      <Row
        labelId="reports-collect-label"
        label={pickText('Collect task reports', 'Görev raporlarını topla')}
        help={`${help}${unset}`}
        control={
          <Switch
            checked={setup.collect === true}
            disabled={!client.native}
            busy={runner.busy === 'collect'}
            labelledBy="reports-collect-label"
            onChange={collect}
          />
        }
      />
      {setup.agents.map((status) => (
        <ReportAgentRow
          key={status.agentId}
          status={status}
          setup={setup}
          runner={runner}
          native={client.native}
          onSwitch={(enabled) => switchAgent(status, enabled)}
        />
      ))}
    </Group>
  );
}

interface ReportAgentRowProps {
  status: ReportAgentStatus;
  setup: ReportSetup;
  runner: ActionRunner;
  native: boolean;
  onSwitch: (enabled: boolean) => void;
}

function ReportAgentRow({ status, setup, runner, native, onSwitch }: ReportAgentRowProps) {
  const badge = reportStateBadge(status);
  const path = shownReportPath(status);
  return (
    <div className="ag-report-agent" data-agent={status.agentId}>
      <AgentArt id={status.agentId} />
      <div className="ag-agent-copy">
        <span className="ag-agent-name">{status.name}</span>
        <span className="ag-help" data-report-status="">
          {reportStatusLine(status, setup)}
          {status.error ? (
            <>
              {' · '}
              <span data-tone="danger">{status.error}</span>
            </>
          ) : null}
        </span>
        {path ? (
          <Tooltip content={path}>
            <code className="ag-path ag-report-path" tabIndex={0}>
              {homeShortPath(path)}
            </code>
          </Tooltip>
        ) : null}
      </div>
      <div className="ag-agent-side">
        <LabelBadge tone={badge.tone} icon={badge.check ? <Check aria-hidden="true" /> : undefined} data-report-state="">
          {badge.text}
        </LabelBadge>
        <Switch
          checked={status.enabled}
          disabled={!native || setup.collect !== true || status.state === 'foreign'}
          busy={runner.busy === `agent:${status.agentId}`}
          label={pickText(`Reports from ${status.name}`, `${status.name} raporları`)}
          onChange={onSwitch}
        />
      </div>
    </div>
  );
}
