// The pick-agent dialog: where to install a tool when no default agent is set. The choice is
// saved as the default agent, then the tool is installed there; while that works the dialog
// cannot be closed, and a failure is shown in it with the focus back on the choice.
import { useEffect, useId, useRef, useState, type FormEvent } from 'react';
import { AgentSprite } from '../../art';
import { agentName } from '../../ipc/agents';
import type { Agent, Item } from '../../ipc/types';
import type { DialogSlotProps } from '../../shell/frame/slot-contract';
import { pickText } from '../../i18n/text';
import { useLanguage } from '../../i18n/language';
import { Button, Dialog } from '../../ui';
import { localSkillsText } from './queue-texts';
import './installer.css';

export interface PickAgentDialogProps {
  open: boolean;
  item: Item | null;
  /** The detected agents, in registry order. */
  agents: readonly Agent[];
  onClose: () => void;
  /** Saves the agent as the default and installs the item there; rejects with the failure. */
  onPick: (agentId: string) => Promise<void>;
}

function folderOf(agent: Agent): string {
  return agent.skills || agent.root;
}

function failureText(failure: unknown): string {
  return failure instanceof Error ? failure.message : String(failure);
}

export function PickAgentDialog({ open, item, agents, onClose, onPick }: PickAgentDialogProps) {
  useLanguage();
  const name = item?.name ?? '';
  const [chosen, setChosen] = useState('');
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState('');
  const formId = useId();
  const choices = useRef<HTMLFieldSetElement>(null);
  const firstId = agents[0]?.id ?? '';

  useEffect(() => {
    if (!open) return;
    setChosen(firstId);
    setError('');
    setBusy(false);
  }, [open, item?.id, firstId]);

  const picked = agents.find((agent) => agent.id === chosen) ?? null;

  // A failure gives the focus back to the choice once the choices are enabled again.
  useEffect(() => {
    if (error !== '' && !busy) choices.current?.querySelector<HTMLInputElement>('input:checked')?.focus();
  }, [error, busy]);

  const confirm = (agentId: string) => {
    if (busy || agentId === '') return;
    setBusy(true);
    setError('');
    onPick(agentId).then(
      () => setBusy(false),
      (failure: unknown) => {
        setBusy(false);
        setError(failureText(failure));
      },
    );
  };
  const submit = (event: FormEvent) => {
    event.preventDefault();
    confirm(chosen);
  };
  const close = () => {
    if (!busy) onClose();
  };

  const footer =
    agents.length === 0 ? (
      <Button variant="primary" onClick={close}>
        {pickText('Close', 'Kapat')}
      </Button>
    ) : (
      <>
        <Button variant="ghost" disabled={busy} onClick={close}>
          {pickText('Cancel', 'Vazgeç')}
        </Button>
        <Button variant="primary" type="submit" form={formId} loading={busy} disabled={busy || picked === null}>
          {picked ? pickText(`Install to ${agentName(picked.id)}`, `${agentName(picked.id)} ajanına kur`) : pickText('Install', 'Kur')}
        </Button>
      </>
    );

  return (
    <Dialog
      open={open}
      onClose={close}
      dismissible={!busy}
      size="sm"
      className="pa-dialog"
      title={pickText(`Install ${name} to…`, `${name} nereye kurulsun?`)}
      description={pickText(
        'Your choice is remembered for the next installs. You can change it in Settings.',
        'Seçimin sonraki kurulumlar için hatırlanır. Ayarlar’dan değiştirebilirsin.',
      )}
      footer={footer}
    >
      {agents.length === 0 ? (
        <p className="pa-empty">
          {pickText(
            'No agent detected. Install and open your agent, then scan again in Settings.',
            'Henüz bir ajan algılanmadı. Ajanını kurup bir kez açtıktan sonra Ayarlar’dan yeniden tara.',
          )}
        </p>
      ) : (
        <form id={formId} onSubmit={submit} aria-busy={busy || undefined}>
          <fieldset className="pa-choices" ref={choices} disabled={busy}>
            <legend className="pa-legend">{pickText('Agents', 'Ajanlar')}</legend>
            {agents.map((agent) => (
              <label key={agent.id} className="pa-choice" onDoubleClick={() => confirm(agent.id)}>
                <input type="radio" name={`${formId}-agent`} value={agent.id} checked={chosen === agent.id} onChange={() => setChosen(agent.id)} />
                <span className="pa-art" aria-hidden>
                  <AgentSprite id={agent.id} />
                </span>
                <span className="pa-text">
                  <span className="pa-name">{agent.name || agentName(agent.id)}</span>
                  <span className="pa-meta">{localSkillsText(agent.skillCount)}</span>
                  <code className="pa-folder">{folderOf(agent)}</code>
                </span>
              </label>
            ))}
          </fieldset>
          {error ? (
            <p className="pa-error" role="alert">
              {error}
            </p>
          ) : null}
        </form>
      )}
    </Dialog>
  );
}

/** The dialog in the frame's slot. */
export function PickAgentDialogSlot(handed: DialogSlotProps) {
  return <PickAgentDialog {...(handed as unknown as PickAgentDialogProps)} />;
}
