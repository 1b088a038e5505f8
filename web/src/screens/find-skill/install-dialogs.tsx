// The two dialogs a card's install button opens: the confirmation of an install into the
// install agent, and the setup steps of an item installed through the agent's own command.
import type { ReactNode } from 'react';
import { ExternalLink } from 'lucide-react';
import { Button, Dialog, Spinner } from '../../ui';
import type { Agent, Item, Suggestion } from '../../ipc';
import { getLanguage } from '../../i18n';
import { hasRecipe } from '../../catalog/item-rules';
import { installTitle, installTo, texts } from './find-texts';

/** What the pick's setup panel is given: the item, the agents to choose from and the one to start on. */
export interface SetupPanelInput {
  item: Item;
  agents: readonly Agent[];
  agentId: string | null;
}

export type RenderSetup = (input: SetupPanelInput) => ReactNode;

export interface ConfirmState {
  suggestion: Suggestion;
  /** The item with its install recipe once resolved; null while it is resolved or when that failed. */
  item: Item | null;
  resolving: boolean;
}

export interface ConfirmInstallDialogProps {
  confirm: ConfirmState | null;
  agent: Agent | null;
  onClose: () => void;
  onConfirm: (item: Item, agent: Agent) => void;
  onOpenSite: (suggestion: Suggestion) => void;
}

export function ConfirmInstallDialog({ confirm, agent, onClose, onConfirm, onOpenSite }: ConfirmInstallDialogProps) {
  const item = confirm?.item ?? null;
  const ready = confirm !== null && !confirm.resolving && item !== null && hasRecipe(item) && agent !== null;
  const secondLine = confirm?.suggestion.setup?.[1];
  return (
    <Dialog
      open={confirm !== null}
      onClose={onClose}
      size="sm"
      className="fk-confirm-dialog"
      title={installTitle(confirm?.suggestion.title ?? '')}
      description={agent ? installTo(agent.name) : undefined}
      footer={
        <>
          <Button variant="ghost" onClick={onClose}>
            {texts.cancel()}
          </Button>
          {ready ? (
            <Button variant="primary" onClick={() => onConfirm(item, agent)}>
              {texts.confirmInstall()}
            </Button>
          ) : confirm !== null && !confirm.resolving ? (
            <Button variant="secondary" trailingIcon={<ExternalLink aria-hidden />} onClick={() => onOpenSite(confirm.suggestion)}>
              {texts.openOnSite()}
            </Button>
          ) : null}
        </>
      }
    >
      {confirm?.resolving ? (
        <p className="fk-busy" role="status">
          <Spinner size="sm" />
          {texts.checkingSource()}
        </p>
      ) : ready ? (
        <div className="fk-confirm">
          <code className="fk-confirm-source">{item.repo || item.source}</code>
          {typeof secondLine === 'string' && secondLine !== '' ? <p className="fk-confirm-line">{secondLine}</p> : null}
        </div>
      ) : (
        <p className="fk-notice">{texts.unavailableInstall()}</p>
      )}
    </Dialog>
  );
}

/** The pick's setup steps for the starting agent and the project, when no setup panel is given. */
function SetupSteps({ item, agentId }: SetupPanelInput) {
  const steps = item.pick?.setup ?? [];
  const shown = steps.filter((step) => step.agent === agentId || step.agent === 'project');
  const language = getLanguage();
  return (
    <ol className="fk-setup-steps">
      {(shown.length > 0 ? shown : steps).map((step, index) => (
        <li key={index}>
          <strong>{step.name}</strong>
          <code>{step.command}</code>
          {step.note[language] ? <span>{step.note[language]}</span> : null}
        </li>
      ))}
    </ol>
  );
}

export interface SetupDialogProps {
  setup: { suggestion: Suggestion; item: Item } | null;
  agents: readonly Agent[];
  agentId: string | null;
  renderSetup?: RenderSetup;
  onClose: () => void;
  onOpenSite: (suggestion: Suggestion) => void;
}

export function SetupDialog({ setup, agents, agentId, renderSetup, onClose, onOpenSite }: SetupDialogProps) {
  const input = setup ? { item: setup.item, agents, agentId } : null;
  return (
    <Dialog
      open={setup !== null}
      onClose={onClose}
      size="lg"
      className="fk-setup-dialog"
      title={installTitle(setup?.suggestion.title ?? '')}
      description={texts.setupDescription()}
      footer={
        <>
          <Button variant="ghost" onClick={onClose}>
            {texts.close()}
          </Button>
          {setup ? (
            <Button variant="secondary" trailingIcon={<ExternalLink aria-hidden />} onClick={() => onOpenSite(setup.suggestion)}>
              {texts.openOnSite()}
            </Button>
          ) : null}
        </>
      }
    >
      {input ? (renderSetup ? renderSetup(input) : <SetupSteps {...input} />) : null}
    </Dialog>
  );
}
