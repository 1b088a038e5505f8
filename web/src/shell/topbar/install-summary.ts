// What the install island shows, from the install jobs and the finished jobs the user has seen.
import { pickText } from '../../i18n/text';

export interface InstallJob {
  id: string;
  itemId: string;
  /** The tool's name, when the queue knows it. */
  name?: string;
  agentId: string;
  status: 'waiting' | 'running' | 'done' | 'failed';
  stage?: string;
  bytes?: number;
  total?: number;
}

export type InstallSummary =
  | { kind: 'installing'; job: InstallJob; queued: number; percent: number | null }
  | { kind: 'error'; job: InstallJob; more: number }
  | { kind: 'success'; job: InstallJob; more: number }
  | { kind: 'idle' };

function jobPercent(job: InstallJob): number | null {
  if (job.status !== 'running') return null;
  if (job.stage === 'done') return 100;
  const total = job.total ?? 0;
  if (total > 0) return Math.min(100, Math.max(0, Math.round(((job.bytes ?? 0) / total) * 100)));
  return null;
}

export function installSummary(jobs: readonly InstallJob[], seen: ReadonlySet<string>): InstallSummary {
  const active = jobs.filter((job) => job.status === 'running' || job.status === 'waiting');
  const job = active.find((entry) => entry.status === 'running') ?? active[0];
  if (job) {
    return { kind: 'installing', job, queued: active.length - 1, percent: jobPercent(job) };
  }
  for (const kind of ['failed', 'done'] as const) {
    const unseen = jobs.filter((entry) => entry.status === kind && !seen.has(entry.id));
    const last = unseen.at(-1);
    if (last) return { kind: kind === 'failed' ? 'error' : 'success', job: last, more: unseen.length - 1 };
  }
  return { kind: 'idle' };
}

const STAGE_WORDS: Readonly<Record<string, readonly [string, string]>> = {
  prepare: ['Preparing', 'Hazırlanıyor'],
  download: ['Downloading', 'İndiriliyor'],
  extract: ['Verifying', 'Doğrulanıyor'],
  write: ['Writing files', 'Dosyalar yazılıyor'],
  done: ['Finishing', 'Bitiriliyor'],
};

export function stageWord(stage: string | undefined): string {
  const [en, tr] = STAGE_WORDS[stage ?? ''] ?? ['Preparing', 'Hazırlanıyor'];
  return pickText(en, tr);
}
