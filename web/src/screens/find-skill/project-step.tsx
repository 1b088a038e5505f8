// The first step: the agent to ask (or the scan), the project folder, the agent's options and
// the button that inspects the project.
import { useId } from 'react';
import { FolderOpen, ShieldAlert } from 'lucide-react';
import { Button, FormField, Select, type SelectOption, Spinner } from '../../ui';
import type { FindAgent } from '../../ipc';
import { SCAN } from './agent-choice';
import { CheckOption } from './check-option';
import { BusyLine, NoticeLine, ProblemAlert } from './busy-line';
import { noticeText, texts, trustNote, unreadySuffix } from './find-texts';
import type { FindPanel } from './use-find-panel';

function agentOptions(agents: readonly FindAgent[]): SelectOption[] {
  return [
    { value: SCAN, label: texts.scanFiles() },
    ...agents.map((agent) => ({
      value: agent.id,
      label: agent.ready ? agent.name : `${agent.name}${unreadySuffix(agent.installed)}`,
      disabled: !agent.ready,
    })),
  ];
}

export function ProjectStep({ panel }: { panel: FindPanel }) {
  const { state, searching } = panel;
  const folderLabel = useId();
  const agents = state.agents;
  const chosen = agents?.find((agent) => agent.id === state.selected && agent.ready) ?? null;
  const working = state.busy !== null || searching;
  const notice = state.notice === null ? null : noticeText(state.notice);
  return (
    <div className="fk-step" data-step="project">
      <FormField
        label={texts.agent()}
        help={agents === null ? undefined : agents.some((agent) => agent.ready) ? undefined : texts.noReadyAgent()}
      >
        <Select
          value={state.selected}
          onValueChange={panel.selectAgent}
          options={agentOptions(agents ?? [])}
          disabled={agents === null || working}
          block
        />
      </FormField>
      {agents === null ? (
        <p className="fk-busy" role="status">
          <Spinner size="sm" />
          {texts.checkingAgents()}
        </p>
      ) : null}

      <div className="fk-field">
        <span className="ui-form-field-label" id={folderLabel}>
          {texts.folder()}
        </span>
        <div className="fk-folder" role="group" aria-labelledby={folderLabel}>
          <output className="fk-folder-path" aria-label={texts.selectedFolder()} title={state.folder || undefined}>
            <span className="fk-folder-text">{state.folder || '—'}</span>
          </output>
          <Button variant="secondary" leadingIcon={<FolderOpen aria-hidden />} onClick={panel.chooseFolder} disabled={working}>
            {texts.chooseFolder()}
          </Button>
        </div>
      </div>

      {chosen ? (
        <div className="fk-options">
          <p className="fk-note">{texts.readyNote()}</p>
          {chosen.resume ? (
            <CheckOption label={texts.resume()} help={texts.resumeHelp()} checked={state.resume} disabled={working} onChange={panel.setResume} />
          ) : null}
          <CheckOption label={texts.useSkill()} help={texts.useSkillHelp()} checked={state.useSkill} disabled={working} onChange={panel.setUseSkill} />
          <p className="fk-trust" data-agent={chosen.id}>
            <ShieldAlert aria-hidden />
            {trustNote(chosen.id, chosen.name)}
          </p>
        </div>
      ) : null}

      <NoticeLine text={notice} />
      <BusyLine busy={state.busy} />
      <ProblemAlert problem={state.problem} />

      <div className="fk-actions">
        <Button
          variant="primary"
          onClick={() => panel.inspect(false)}
          disabled={state.folder === '' || working}
          loading={state.busy === 'agent' || state.busy === 'scan'}
        >
          {state.selected === SCAN ? texts.scanProject() : texts.askAgent()}
        </Button>
      </div>
    </div>
  );
}
