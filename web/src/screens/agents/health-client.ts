// What the agents and health views call: the agent health, the repair of an install and whether
// they run inside the desktop app. One shared default client; tests and the gallery pass others.
import { type AgentHealth, desktopApi, isDesktop } from '../../ipc';

export interface HealthClient {
  /** True inside the desktop app, false in the browser preview. */
  native: boolean;
  agentHealth(): Promise<AgentHealth[]>;
  repairInstall(recordId: string): Promise<unknown>;
}

export const defaultHealthClient: HealthClient = {
  native: isDesktop,
  agentHealth: () => desktopApi.agentHealth(),
  repairInstall: (recordId) => desktopApi.repairInstall(recordId),
};

/** The text of a failed call: commands reject with their error text, the preview with an Error. */
export function failureText(error: unknown): string {
  if (typeof error === 'string') return error;
  if (error instanceof Error) return error.message;
  return String(error);
}
