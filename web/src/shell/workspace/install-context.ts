// What the quick view, the tool page and the library learn about installing the items they
// show: the default target, the ticked items that can be queued, an item's install context and
// its job progress.
import type { Agent, InstalledRecord, Item } from '../../ipc/types';
import { isInstallable } from '../../catalog/item-rules';
import { isInstalledOn, jobFor, jobProgress, type InstallJob } from './queue-model';

/** The detected agent the preferences name as target, else none. */
export function defaultTarget(agents: readonly Agent[], target: string): Agent | null {
  return agents.find((agent) => agent.detected && agent.id === target) ?? null;
}

export interface CheckedInput {
  items: readonly Item[];
  checked: readonly string[];
  /** The shown results are being read, belong to another query, or the workspace is loading. */
  unsettled: boolean;
  target: string | null;
  installed: readonly InstalledRecord[];
  jobs: readonly InstallJob[];
}

/** The ticked items of the shown page that a bulk add would queue. */
export function checkedItems({ items, checked, unsettled, target, installed, jobs }: CheckedInput): Item[] {
  if (unsettled) return [];
  return items.filter(
    (item) =>
      checked.includes(item.id) &&
      isInstallable(item) &&
      (target === null || (!isInstalledOn(installed, item.id, target) && !jobFor(jobs, item.id, target))),
  );
}

/** The rounded progress of the item's job on the target, while it runs with a known size. */
export function itemProgress(jobs: readonly InstallJob[], itemId: string, target: string | null): number | null {
  return target === null ? null : jobProgress(jobFor(jobs, itemId, target));
}

/** The ticked targets kept when the agents change: only detected agents stay. */
export function keptTargets(targets: readonly string[], agents: readonly Agent[]): string[] {
  const detected = new Set(agents.filter((agent) => agent.detected).map((agent) => agent.id));
  const kept = targets.filter((id) => detected.has(id));
  return kept.length === targets.length ? [...targets] : kept;
}

export interface InstallContext {
  item: Item;
  agents: readonly Agent[];
  native: boolean;
  targets: readonly string[];
  setTargets: (targets: string[]) => void;
  installedOn: (agentId: string) => boolean;
  jobOn: (agentId: string) => InstallJob | undefined;
  inCart: boolean;
  install: (agentIds: readonly string[]) => void;
  toggleCart: () => void;
  manageAgents: () => void;
  openSource: () => void;
}

export type { InstallJob };

/** The status of an unfinished install job. */
export type OpenJobStatus = Exclude<InstallJob['status'], 'done'>;

/** How an item stands for installing on an agent: installed, its unfinished job and its progress. */
export interface ItemInstallState {
  installed: boolean;
  job: OpenJobStatus | null;
  /** The running job's percentage when its size is known. */
  progress: number | null;
}

export function itemInstallState(
  jobs: readonly InstallJob[],
  installed: readonly InstalledRecord[],
  itemId: string,
  agentId: string | null,
): ItemInstallState {
  if (agentId === null) return { installed: false, job: null, progress: null };
  const job = jobFor(jobs, itemId, agentId);
  const status = job && job.status !== 'done' ? job.status : null;
  return { installed: isInstalledOn(installed, itemId, agentId), job: status, progress: status === 'running' ? jobProgress(job) : null };
}
