// "Which agents is it for?": all agents (recommended) or a chosen few, the common ones first and
// the whole grouped list on request. The selection made before "All agents" comes back with "Choose…".
import { type RefObject, useState } from 'react';
import { pickText } from '../../../i18n';
import { Chip } from '../../../ui';
import {
  ALL_AGENT_IDS,
  DRAFT_AGENT_GROUPS,
  FEATURED_AGENT_IDS,
  agent_group_label,
  agent_name,
  has_all_agents,
} from '../drafts';
import { choose_all_agents, choose_some_agents, toggle_agent } from './field-rules';
import { FlowField } from './flow-field';

export interface AgentsChoiceProps {
  agents: readonly string[];
  problem: string | null;
  onChange: (agents: string[]) => void;
  /** The selection kept aside while "All agents" is chosen; the flow holds it across steps. */
  remembered: RefObject<string[]>;
}

export function AgentsChoice({ agents, problem, onChange, remembered }: AgentsChoiceProps) {
  const all = has_all_agents(agents);
  const [showAll, setShowAll] = useState(false);
  const others = agents.filter((id) => !FEATURED_AGENT_IDS.includes(id));
  const chip = (id: string) => (
    <Chip key={id} selected={agents.includes(id)} onClick={() => onChange(toggle_agent(agents, id))}>
      {agent_name(id)}
    </Chip>
  );
  return (
    <FlowField controlId="dv-agents" group label={pickText('Which agents is it for?', 'Hangi ajanlar için?')} problem={problem}>
      <div id="dv-agents" className="dv-agents" role="group" aria-labelledby="dv-agents-label" tabIndex={-1}>
        <div className="dv-choices" role="radiogroup" aria-labelledby="dv-agents-label">
          <label className="dv-choice">
            <input
              type="radio"
              name="dv-agents-mode"
              checked={all}
              onChange={() => {
                const choice = choose_all_agents(agents);
                remembered.current = choice.remembered;
                onChange(choice.agents);
              }}
            />
            <span>
              <span className="dv-choice-title">
                {pickText('All agents', 'Tüm ajanlar')} <span className="dv-tag-mark">{pickText('recommended', 'önerilen')}</span>
              </span>
              <span className="dv-choice-text">
                {pickText('Skills are plain instructions, so most work everywhere.', 'Skill’ler düz talimatlardır, çoğu her yerde çalışır.')}
              </span>
            </span>
          </label>
          <label className="dv-choice">
            <input type="radio" name="dv-agents-mode" checked={!all} onChange={() => onChange(choose_some_agents(remembered.current))} />
            <span>
              <span className="dv-choice-title">{pickText('Choose…', 'Seç…')}</span>
              <span className="dv-choice-text">{pickText('Only when it relies on one agent’s features.', 'Yalnız bir ajanın özelliklerine dayanıyorsa.')}</span>
            </span>
          </label>
        </div>
        {all ? null : showAll ? (
          <div className="dv-agent-groups">
            {DRAFT_AGENT_GROUPS.map((group) => (
              <div key={group.english} className="dv-agent-group" role="group" aria-label={agent_group_label(group)}>
                <span className="dv-agent-group-name">{agent_group_label(group)}</span>
                <div className="dv-chips">{group.agents.map((entry) => chip(entry.id))}</div>
              </div>
            ))}
            <button type="button" className="dv-link-button" onClick={() => setShowAll(false)}>
              {pickText('Show fewer', 'Daha az göster')}
            </button>
          </div>
        ) : (
          <div className="dv-chips">
            {FEATURED_AGENT_IDS.map(chip)}
            {others.map(chip)}
            <button type="button" className="dv-link-button" onClick={() => setShowAll(true)}>
              {pickText(`Show all ${ALL_AGENT_IDS.length}`, `Tümünü göster (${ALL_AGENT_IDS.length})`)}
            </button>
          </div>
        )}
      </div>
    </FlowField>
  );
}
