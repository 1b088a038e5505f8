// The cart of the install queue sheet: the shared destinations, one row per tool with its own
// destinations when the user changes them, the readiness line and the submit button.
import { X } from 'lucide-react';
import { useId, useState } from 'react';
import { agentName } from '../../ipc/agents';
import type { Agent } from '../../ipc/types';
import { pickText } from '../../i18n/text';
import { Button, IconButton, LabelBadge, OutsideText } from '../../ui';
import type { CartPlan, CartRow } from '../../shell/workspace/queue-model';
import { readinessText, submitText } from './queue-texts';

export interface QueueCartProps {
  plan: CartPlan;
  detected: readonly Agent[];
  shared: readonly string[];
  native: boolean;
  onShared: (agentIds: string[]) => void;
  onEntryAgents: (itemId: string, agentIds: string[] | undefined) => void;
  onRemove: (itemId: string) => void;
  onAgents: () => void;
}

function toggled(list: readonly string[], id: string, on: boolean): string[] {
  return on ? [...new Set([...list, id])] : list.filter((entry) => entry !== id);
}

function AgentChecks({ agents, chosen, label, onChange }: { agents: readonly Agent[]; chosen: readonly string[]; label: string; onChange: (ids: string[]) => void }) {
  return (
    <fieldset className="iq-agents" aria-label={label}>
      {agents.map((agent) => (
        <label key={agent.id} className="iq-agent">
          <input type="checkbox" checked={chosen.includes(agent.id)} onChange={(event) => onChange(toggled(chosen, agent.id, event.currentTarget.checked))} />
          <span>{agent.name || agentName(agent.id)}</span>
        </label>
      ))}
    </fieldset>
  );
}

/** The notice that takes the shared selection's place when nothing can be installed here. */
export function NoAgentNotice({ native, onAgents }: { native: boolean; onAgents: () => void }) {
  if (!native) return <p className="iq-notice">{pickText('Open the desktop app to install.', 'Kurulum için masaüstü uygulamasını aç.')}</p>;
  return (
    <div className="iq-notice">
      <p>{pickText('Connect an agent to install.', 'Kurulum için bir ajan bağla.')}</p>
      <Button size="sm" onClick={onAgents}>
        {pickText('Connected agents', 'Bağlı ajanlar')}
      </Button>
    </div>
  );
}

function rowHint(row: CartRow): string | null {
  if (row.state === 'unavailable') return pickText('An agent is unavailable. Update your selection.', 'Bir hedef ajan artık algılanmıyor. Seçimi güncelle.');
  if (row.state === 'covered') return pickText('Installed or queued for the selected agents.', 'Seçili ajanlarda kurulu veya sırada.');
  return null;
}

function CartEntryRow({ row, detected, shared, onEntryAgents, onRemove }: { row: CartRow; detected: readonly Agent[]; shared: readonly string[] } & Pick<QueueCartProps, 'onEntryAgents' | 'onRemove'>) {
  const [editing, setEditing] = useState(false);
  const { item } = row.entry;
  const hint = rowHint(row);
  const hintId = useId();
  return (
    <li className="iq-row" data-state={row.state}>
      <div className="iq-row-head">
        <div className="iq-row-text">
          <span className="iq-name">
            <OutsideText text={item.name} />
          </span>
          <span className="iq-row-agents">
            {row.agentIds.length > 0 ? row.agentIds.map(agentName).join(', ') : pickText('No destination selected', 'Hedef seçilmedi')}
          </span>
        </div>
        <LabelBadge kind={item.type === 'mcp' ? 'mcp' : 'skill'} />
        <Button
          size="sm"
          variant="ghost"
          aria-label={pickText(`Change agents for ${item.name}`, `${item.name} için ajanları değiştir`)}
          aria-expanded={editing}
          aria-describedby={hint ? hintId : undefined}
          onClick={() => setEditing((open) => !open)}
        >
          {pickText('Change', 'Değiştir')}
        </Button>
        <IconButton size="sm" label={pickText(`Remove ${item.name} from the queue`, `${item.name} kuyruktan çıkar`)} icon={<X aria-hidden />} onClick={() => onRemove(item.id)} />
      </div>
      {hint ? (
        <p className="iq-row-hint" id={hintId}>
          {hint}
        </p>
      ) : null}
      {editing ? (
        <div className="iq-row-edit">
          <AgentChecks
            agents={detected}
            chosen={row.entry.agentIds ?? shared}
            label={pickText(`Destinations for ${item.name}`, `${item.name} hedef ajanları`)}
            onChange={(ids) => onEntryAgents(item.id, ids)}
          />
          <Button size="sm" variant="ghost" disabled={row.entry.agentIds === undefined} onClick={() => onEntryAgents(item.id, undefined)}>
            {pickText('Use shared selection', 'Ortak seçimi kullan')}
          </Button>
        </div>
      ) : null}
    </li>
  );
}

export function QueueCart(props: QueueCartProps) {
  const { plan, detected, shared, native } = props;
  const canChoose = native && detected.length > 0;
  return (
    <section className="iq-section" aria-label={pickText('Tools to install', 'Kurulacak araçlar')}>
      <h3 className="iq-section-title">{pickText('To install', 'Kurulacaklar')}</h3>
      {canChoose ? (
        <div className="iq-shared">
          <span className="iq-shared-title" aria-hidden>
            {pickText('Install to', 'Kurulacak ajanlar')}
          </span>
          <AgentChecks agents={detected} chosen={shared} label={pickText('Shared destinations', 'Ortak hedef ajanlar')} onChange={props.onShared} />
        </div>
      ) : (
        <NoAgentNotice native={native} onAgents={props.onAgents} />
      )}
      <ul className="iq-rows">
        {plan.rows.map((row) => (
          <CartEntryRow key={row.entry.item.id} row={row} detected={detected} shared={shared} onEntryAgents={props.onEntryAgents} onRemove={props.onRemove} />
        ))}
      </ul>
    </section>
  );
}

/** The readiness line and the submit button under the cart. */
export function CartSubmit({ plan, native, detectedCount, onSubmit }: { plan: CartPlan; native: boolean; detectedCount: number; onSubmit: () => void }) {
  return (
    <div className="iq-submit">
      <p className="iq-readiness" role="status" data-ready={native && plan.ready ? '' : undefined}>
        {readinessText(plan, native, detectedCount)}
      </p>
      <Button variant="primary" disabled={!native || !plan.ready} onClick={onSubmit}>
        {submitText(plan)}
      </Button>
    </div>
  );
}
