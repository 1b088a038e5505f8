// The Find Skill button of the Browse page head: what the page hands it. The frame's slot table
// holds the button; until it arrives the place stays empty.
import type { Agent, Item } from '../../ipc/types';
import type { OpenJobStatus } from '../workspace/install-context';

export interface FindSkillButtonProps {
  /** The target agent of the preferences when it is detected, else none. */
  target: Agent | null;
  /** The detected agents of the overview. */
  agents: readonly Agent[];
  /** Whether the item is installed on the agent. */
  isInstalled: (itemId: string, agentId: string) => boolean;
  /** The status of the item's unfinished install job on the agent, or null. */
  jobStatus: (itemId: string, agentId: string) => OpenJobStatus | null;
  /** Enqueues installs of the items on the agents. */
  install: (items: readonly Item[], agentIds: readonly string[]) => void;
  /** Shows the install queue. */
  onViewInstall: () => void;
}
