// The Find Skill button in the form the Browse page head's slot hands it: the target and the
// detected agents as records, the install and job tests by item id, and the queue's install.
import type { Agent, Item } from '../../ipc';
import { FindSkillButton } from './find-skill-dialog';
import type { RenderSetup } from './install-dialogs';

export interface FindSkillSlotProps {
  /** The target agent of the preferences when it is detected, else none. */
  target: Agent | null;
  /** The detected agents of the overview. */
  agents: readonly Agent[];
  isInstalled: (itemId: string, agentId: string) => boolean;
  /** The status of the item's unfinished install job on the agent, or none. */
  jobStatus: (itemId: string, agentId: string) => string | null;
  /** Enqueues installs of the items on the agents. */
  install?: (items: readonly Item[], agentIds: readonly string[]) => void;
  /** Shows the install queue. */
  onViewInstall?: () => void;
  renderSetup?: RenderSetup;
}

export function FindSkillSlotButton({ target, agents, isInstalled, jobStatus, install, onViewInstall, renderSetup }: FindSkillSlotProps) {
  return (
    <FindSkillButton
      target={target?.id ?? null}
      installAgents={agents}
      installed={(item, agentId) => isInstalled(item.id, agentId)}
      status={(item, agentId) => jobStatus(item.id, agentId)}
      onInstall={install ? (item, agentId) => install([item], [agentId]) : undefined}
      onViewInstall={onViewInstall ?? (() => undefined)}
      renderSetup={renderSetup}
    />
  );
}
