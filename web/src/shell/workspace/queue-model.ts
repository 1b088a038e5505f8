// The install queue as data: the cart and its plan, the jobs and how they are queued, the
// runner that installs one job at a time and the merge of progress events. The queue sheet,
// the pick-agent dialog and the island are built on it.
import type { Agent, InstalledRecord, InstallProgress, Item } from '../../ipc/types';
import { isInstallable } from '../../catalog/item-rules';
import { installErrorText } from '../../ui/install-error-text';

export type JobStatus = 'waiting' | 'running' | 'done' | 'error';

export interface InstallJob {
  id: string;
  item: Item;
  agentId: string;
  status: JobStatus;
  stage: string;
  message: string;
  bytes: number;
  total: number | null;
  unverified?: boolean;
  refreshWarning?: string;
}

export interface CartEntry {
  item: Item;
  /** The entry's own agents; absent, it follows the shared selection. */
  agentIds?: string[];
}

export type CartRowState = 'choose' | 'unavailable' | 'ready' | 'covered';

export interface InstallRequest {
  item: Item;
  agentId: string;
}

export interface CartRow {
  entry: CartEntry;
  agentIds: string[];
  state: CartRowState;
}

export interface CartPlan {
  rows: CartRow[];
  requests: InstallRequest[];
  /** At least one request, and every row ready or covered. */
  ready: boolean;
}

export const WAITING_MESSAGE = 'Sırası bekleniyor';
export const RETRY_MESSAGE = 'Tekrar denemek için sırada.';
export const INSTALLED_REFRESHING_MESSAGE = 'Kuruldu. Çalışma alanı yenileniyor…';
export const INSTALLED_MESSAGE = 'Kuruldu. Ajanında yeni bir oturum aç.';

/** The first unfinished job for the item on the agent. */
export function jobFor(jobs: readonly InstallJob[], itemId: string, agentId: string): InstallJob | undefined {
  return jobs.find((job) => job.item.id === itemId && job.agentId === agentId && job.status !== 'done');
}

export function isInstalledOn(installed: readonly InstalledRecord[], itemId: string, agentId: string): boolean {
  return installed.some((record) => record.itemId === itemId && record.agentId === agentId);
}

/**
 * The agents the whole cart installs to: the user's choice, else the preferred agent when it is
 * detected, else the only detected agent; else none.
 */
export function sharedSelection(chosen: readonly string[] | null, preferred: string, agents: readonly Agent[]): string[] {
  if (chosen) return [...chosen];
  const detected = agents.filter((agent) => agent.detected);
  if (preferred !== '' && detected.some((agent) => agent.id === preferred)) return [preferred];
  const only = detected.length === 1 ? detected[0] : undefined;
  return only ? [only.id] : [];
}

/** Appends the installable items not in the cart yet, in order; present entries stay as they are. */
export function addToCart(cart: readonly CartEntry[], items: readonly Item[]): CartEntry[] {
  const next = [...cart];
  for (const item of items) {
    if (!isInstallable(item) || next.some((entry) => entry.item.id === item.id)) continue;
    next.push({ item });
  }
  return next;
}

export interface PlanInput {
  shared: readonly string[];
  agents: readonly Agent[];
  installed: readonly InstalledRecord[];
  jobs: readonly InstallJob[];
}

/** Every cart row's agents and state, the install requests and whether the cart can be sent. */
export function planCart(cart: readonly CartEntry[], { shared, agents, installed, jobs }: PlanInput): CartPlan {
  const detected = new Set(agents.filter((agent) => agent.detected).map((agent) => agent.id));
  const requests: InstallRequest[] = [];
  const rows = cart.map((entry): CartRow => {
    const agentIds = [...new Set(entry.agentIds ?? shared)];
    if (agentIds.length === 0) return { entry, agentIds, state: 'choose' };
    if (agentIds.some((id) => !detected.has(id))) return { entry, agentIds, state: 'unavailable' };
    const open = isInstallable(entry.item)
      ? agentIds.filter((id) => !isInstalledOn(installed, entry.item.id, id) && !jobFor(jobs, entry.item.id, id))
      : [];
    for (const agentId of open) requests.push({ item: entry.item, agentId });
    return { entry, agentIds, state: open.length > 0 ? 'ready' : 'covered' };
  });
  const ready = requests.length > 0 && rows.every((row) => row.state === 'ready' || row.state === 'covered');
  return { rows, requests, ready };
}

export function newJob(item: Item, agentId: string, id: string): InstallJob {
  return { id, item, agentId, status: 'waiting', stage: 'prepare', message: WAITING_MESSAGE, bytes: 0, total: null };
}

/** Appends a waiting job per request, skipping an item and agent that have an unfinished job. */
export function enqueueJobs(
  jobs: readonly InstallJob[],
  requests: readonly InstallRequest[],
  makeId: () => string = () => crypto.randomUUID(),
): InstallJob[] {
  const next = [...jobs];
  for (const { item, agentId } of requests) {
    if (jobFor(next, item.id, agentId)) continue;
    next.push(newJob(item, agentId, makeId()));
  }
  return next;
}

export const INSTALL_STAGES = ['prepare', 'download', 'extract', 'write', 'done'] as const;
export type InstallStage = (typeof INSTALL_STAGES)[number];

export function isInstallStage(stage: unknown): stage is InstallStage {
  return typeof stage === 'string' && (INSTALL_STAGES as readonly string[]).includes(stage);
}

/** A byte count as sent, or 0 when it is no count. */
function byteCount(value: unknown): number {
  return typeof value === 'number' && Number.isFinite(value) && value > 0 ? value : 0;
}

/** A download size as sent; 0, a negative size or no number means the size is not known. */
function sizeOrNone(value: unknown): number | null {
  return typeof value === 'number' && Number.isFinite(value) && value > 0 ? value : null;
}

/**
 * A progress event merged into the running job of its item and agent. Events for any other job,
 * and events with a stage the installer does not send, change nothing.
 */
export function mergeProgress(jobs: readonly InstallJob[], progress: InstallProgress): readonly InstallJob[] {
  if (!isInstallStage(progress.stage)) return jobs;
  const matches = (job: InstallJob) =>
    job.status === 'running' && job.item.id === progress.itemId && job.agentId === progress.agentId;
  if (!jobs.some(matches)) return jobs;
  const change = {
    stage: progress.stage,
    message: typeof progress.message === 'string' ? progress.message : '',
    bytes: byteCount(progress.bytes),
    total: sizeOrNone(progress.total),
  };
  return jobs.map((job) => (matches(job) ? { ...job, ...change } : job));
}

/**
 * The percentage of a running job: 100 once its stage is done, else its bytes of a known size
 * rounded and kept within 0 to 100; null when it does not run or the size is not known.
 */
export function jobProgress(job: InstallJob | undefined): number | null {
  if (!job || job.status !== 'running') return null;
  if (job.stage === 'done') return 100;
  if (job.total === null || !(job.total > 0)) return null;
  return Math.min(100, Math.max(0, Math.round((job.bytes / job.total) * 100)));
}

export type StepState = 'complete' | 'current' | 'upcoming';

export interface StageStep {
  stage: InstallStage;
  state: StepState;
}

const SKILL_STEPS: readonly InstallStage[] = INSTALL_STAGES;
const MCP_STEPS: readonly InstallStage[] = ['prepare', 'write', 'done'];

/**
 * The stage steps of a job: prepare, download, extract, write and done for a skill; prepare,
 * write and done for an MCP server. The job's stage is the current step (a stage the kind does
 * not have makes the first one current); earlier steps are complete, later ones upcoming.
 */
export function stageSteps(job: Pick<InstallJob, 'item' | 'stage'>): StageStep[] {
  const steps = job.item.type === 'mcp' ? MCP_STEPS : SKILL_STEPS;
  const current = Math.max(0, steps.indexOf(job.stage as InstallStage));
  return steps.map((stage, index) => ({
    stage,
    state: index < current ? 'complete' : index === current ? 'current' : 'upcoming',
  }));
}

const MEBIBYTE = 1_048_576;

/** The download line of a job: megabytes of a known size, megabytes alone, or nothing yet. */
export type DownloadLine = { kind: 'sized'; mb: number; totalMb: number } | { kind: 'bytes'; mb: number } | { kind: 'waiting' };

export function downloadLine(job: Pick<InstallJob, 'bytes' | 'total'>): DownloadLine {
  const total = sizeOrNone(job.total);
  const bytes = byteCount(job.bytes);
  if (total !== null) return { kind: 'sized', mb: bytes / MEBIBYTE, totalMb: total / MEBIBYTE };
  if (bytes > 0) return { kind: 'bytes', mb: bytes / MEBIBYTE };
  return { kind: 'waiting' };
}

export function retryJob(jobs: readonly InstallJob[], id: string): InstallJob[] {
  return jobs.map((job) =>
    job.id === id && job.status === 'error'
      ? { ...job, status: 'waiting', stage: 'prepare', bytes: 0, total: null, message: RETRY_MESSAGE }
      : job,
  );
}

/** Removes a waiting or failed job; a running or finished one stays. */
export function dismissJob(jobs: readonly InstallJob[], id: string): InstallJob[] {
  return jobs.filter((job) => job.id !== id || job.status === 'running' || job.status === 'done');
}

export function clearDoneJobs(jobs: readonly InstallJob[]): InstallJob[] {
  return jobs.filter((job) => job.status !== 'done');
}

/** What the queue sheet asks of the job list. */
export type QueueAction = { action: 'clear' } | { action: 'dismiss' | 'retry'; id: string };

export function applyQueueAction(jobs: readonly InstallJob[], request: QueueAction): InstallJob[] {
  switch (request.action) {
    case 'clear':
      return clearDoneJobs(jobs);
    case 'dismiss':
      return dismissJob(jobs, request.id);
    case 'retry':
      return retryJob(jobs, request.id);
  }
}

/** The job list as a small store the runner and the screens share. */
export interface JobStore {
  get(): readonly InstallJob[];
  set(jobs: readonly InstallJob[]): void;
  update(change: (jobs: readonly InstallJob[]) => readonly InstallJob[]): void;
  subscribe(listener: () => void): () => void;
}

export function createJobStore(): JobStore {
  let jobs: readonly InstallJob[] = [];
  const listeners = new Set<() => void>();
  const set = (next: readonly InstallJob[]) => {
    if (next === jobs) return;
    jobs = next;
    for (const listener of [...listeners]) listener();
  };
  return {
    get: () => jobs,
    set,
    update: (change) => set(change(jobs)),
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
  };
}

export interface QueueRunnerOptions {
  store: JobStore;
  install: (itemId: string, agentId: string) => Promise<InstalledRecord>;
  /** The install landed: the overview takes the record at once (pending reads dropped). */
  installed: (record: InstalledRecord) => void;
  /** Reads the overview again; its failure is kept on the job. */
  refresh: () => Promise<unknown>;
  /** The job is done (after the refresh, whatever its end). */
  finished: (job: InstallJob) => void;
  /** The refresh after an install failed, with its text. */
  refreshFailed: (job: InstallJob, text: string) => void;
}

export interface QueueRunner {
  /** Starts the first waiting job unless one runs already. */
  kick(): void;
  /** Stops following the job list (a job under way still ends). */
  dispose(): void;
}

function failureText(failure: unknown): string {
  return failure instanceof Error ? failure.message : String(failure);
}

/** Runs the waiting jobs one at a time, in queue order, whenever the job list changes. */
export function createQueueRunner(options: QueueRunnerOptions): QueueRunner {
  const { store } = options;
  let running = false;
  const patch = (id: string, change: Partial<InstallJob>) =>
    store.update((jobs) => jobs.map((job) => (job.id === id ? { ...job, ...change } : job)));

  async function run(job: InstallJob): Promise<void> {
    try {
      const record = await options.install(job.item.id, job.agentId);
      options.installed(record);
      patch(job.id, {
        stage: 'done',
        message: INSTALLED_REFRESHING_MESSAGE,
        ...(record.verified === false ? { unverified: true } : {}),
      });
      let refreshWarning: string | undefined;
      try {
        await options.refresh();
      } catch (failure) {
        refreshWarning = failureText(failure);
      }
      patch(job.id, {
        status: 'done',
        stage: 'done',
        message: INSTALLED_MESSAGE,
        ...(refreshWarning !== undefined ? { refreshWarning } : {}),
      });
      const done = store.get().find((entry) => entry.id === job.id) ?? job;
      options.finished(done);
      if (refreshWarning !== undefined) options.refreshFailed(done, refreshWarning);
    } catch (failure) {
      patch(job.id, { status: 'error', message: installErrorText(failureText(failure)) });
    }
  }

  let unsubscribe = () => undefined as unknown;
  const runner: QueueRunner = {
    dispose: () => void unsubscribe(),
    kick() {
      if (running) return;
      const next = store.get().find((job) => job.status === 'waiting');
      if (!next) return;
      running = true;
      patch(next.id, { status: 'running' });
      void run(next).finally(() => {
        running = false;
        store.set([...store.get()]);
      });
    },
  };
  unsubscribe = store.subscribe(() => runner.kick());
  return runner;
}
