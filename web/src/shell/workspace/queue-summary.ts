// The install jobs as the top bar and the dock see them.
import type { InstallJob as BarJob } from '../topbar/install-summary';
import type { InstallJob } from './queue-model';

export interface QueueSummary {
  jobs: readonly BarJob[];
  cartCount: number;
}

/** The queue's jobs in the top bar's terms. */
export function barJobs(jobs: readonly InstallJob[]): BarJob[] {
  return jobs.map((job) => ({
    id: job.id,
    itemId: job.item.id,
    name: job.item.name,
    agentId: job.agentId,
    status: job.status === 'error' ? 'failed' : job.status,
    stage: job.stage,
    bytes: job.bytes,
    ...(job.total !== null ? { total: job.total } : {}),
  }));
}
