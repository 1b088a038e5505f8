// What the Browse screen hands Find Skill: the install target, the detected agents, what is
// installed or queued, and the install queue's actions.
import type { Agent, Item } from '../../ipc';
import type { RenderSetup } from './install-dialogs';

export interface FindSkillInputs {
  /** The agent the preferences name as install target, or none. */
  target: string | null;
  /** The agents of the overview; only detected ones receive installs. */
  installAgents: readonly Agent[];
  installed: (item: Item, agentId: string) => boolean;
  /** The status of the queue's job for the item and agent, or none; "done" once finished. */
  status: (item: Item, agentId: string) => string | null | undefined;
  /** Puts an install job for the item and agent into the install queue. */
  onInstall: (item: Item, agentId: string) => void;
  /** Shows the install queue. */
  onViewInstall: () => void;
  /** The pick's own setup panel; without it the dialog lists the pick's setup steps. */
  renderSetup?: RenderSetup;
}
