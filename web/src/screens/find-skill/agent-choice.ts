// Which agent Find Skill asks: the one preselected when the panel opens, the agent remembered
// in web storage, and the agents the lookup and the install go to.
import type { Agent, FindAgent } from '../../ipc';

/** The select's value for a scan of the project's manifests instead of an agent. */
export const SCAN = 'local';

export const FIND_AGENT_KEY = 'zuv.desktop.find-agent';

/** The id of the agent last asked, or "" when none is stored or the storage cannot be read. */
export function readStoredAgent(): string {
  try {
    return globalThis.localStorage?.getItem(FIND_AGENT_KEY) ?? '';
  } catch {
    return '';
  }
}

/** Remembers the agent asked; a storage that refuses it changes nothing. */
export function storeAgent(id: string): void {
  try {
    globalThis.localStorage?.setItem(FIND_AGENT_KEY, id);
  } catch {
    // The choice is only remembered for the next opening; losing it is harmless.
  }
}

/**
 * The selection when the agents are known: the stored agent, else the preferred target, when it
 * is ready; with neither of them the first ready agent, else the scan. A stored or preferred
 * agent that is not ready now keeps the scan, even when another agent is ready.
 */
export function preselectedAgent(agents: readonly FindAgent[], stored: string, target: string | null): string {
  const wanted = stored !== '' ? stored : (target ?? '');
  const ready = agents.filter((agent) => agent.ready);
  if (wanted === '') return ready[0]?.id ?? SCAN;
  return ready.some((agent) => agent.id === wanted) ? wanted : SCAN;
}

/** The agent the lookup names: the preferred target for a scan, else the selected agent. */
export function lookupAgent(selected: string, target: string | null): string | null {
  return selected === SCAN ? target : selected;
}

/** The detected agent of the overview a suggestion installs into, or none. */
export function installAgent(agents: readonly Agent[], lookup: string | null): Agent | null {
  if (lookup === null) return null;
  return agents.find((agent) => agent.detected && agent.id === lookup) ?? null;
}
