// The install card of the tool dialog and page as data: one row per agent with its state, and
// the card's action (what its main button and status line say), first match wins.
import type { Agent, Item } from '../../../ipc';
import { hasRecipe, isSetupItem } from '../../../catalog/item-rules';
import type { ToolInstallState } from '../../../shell/frame/tool-page';
import type { InstallContext } from '../../../shell/workspace/install-context';

export type AgentRowState = 'unavailable' | 'installed' | 'installing' | 'queued' | 'ready';
export type InstallJobOf = NonNullable<ReturnType<InstallContext['jobOn']>>;

export interface AgentRow {
  agent: Agent;
  state: AgentRowState;
  selected: boolean;
  job: InstallJobOf | undefined;
}

/** How many agents a plain browser lists, none of them usable there. */
export const BROWSER_AGENT_ROWS = 4;

export type RowsInput = Pick<InstallContext, 'agents' | 'native' | 'targets' | 'installedOn' | 'jobOn'>;

/** The rows: the detected agents in the app, the first four agents in a plain browser. */
export function agentRows({ agents, native, targets, installedOn, jobOn }: RowsInput): AgentRow[] {
  const listed = native ? agents.filter((agent) => agent.detected) : agents.slice(0, BROWSER_AGENT_ROWS);
  return listed.map((agent) => {
    const job = jobOn(agent.id);
    const state: AgentRowState = !native || !agent.detected
      ? 'unavailable'
      : installedOn(agent.id)
        ? 'installed'
        : job?.status === 'running'
          ? 'installing'
          : job?.status === 'waiting'
            ? 'queued'
            : 'ready';
    return { agent, state, selected: state === 'ready' && targets.includes(agent.id), job };
  });
}

/** The job's percentage: 100 once its stage is "done", else its share of a known size. */
export function jobPercent(job: InstallJobOf | undefined): number | null {
  if (!job) return null;
  if (job.stage === 'done') return 100;
  if (job.total === null || !(job.total > 0)) return null;
  return Math.min(100, Math.max(0, Math.round((job.bytes / job.total) * 100)));
}

export interface ActionInput {
  item: Item;
  rows: readonly AgentRow[];
  targets: readonly string[];
  native: boolean;
}

export function installCardAction({ item, rows, targets, native }: ActionInput): ToolInstallState {
  if (isSetupItem(item)) return { kind: 'setup' };
  if (!hasRecipe(item)) return { kind: 'source' };
  const busy = rows.filter((row) => row.state === 'installing' || row.state === 'queued');
  if (busy.length > 0) {
    const shown = busy.find((row) => row.state === 'installing') ?? busy[0];
    const running = shown?.state === 'installing';
    return {
      kind: 'installing',
      progress: running ? jobPercent(shown?.job) : null,
      queued: busy.filter((row) => row.state === 'queued').length,
      running,
    };
  }
  if (!native || rows.every((row) => row.state === 'unavailable')) return { kind: 'agents' };
  const selected = rows.filter((row) => row.selected).length;
  if (selected > 0) return { kind: 'install', count: selected };
  if (rows.length > 0 && rows.every((row) => row.state === 'installed')) return { kind: 'installed' };
  const byId = new Map(rows.map((row) => [row.agent.id, row]));
  if (targets.some((id) => byId.get(id)?.state === undefined || byId.get(id)?.state === 'unavailable')) return { kind: 'select', reason: 'unavailable' };
  if (targets.length > 0) return { kind: 'select', reason: 'done' };
  return { kind: 'select', reason: 'none' };
}
