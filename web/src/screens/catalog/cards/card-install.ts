// What the install button of a card or row shows and does, from the item, its install on the
// target agent and the install job for it.
import type { Item } from '../../../ipc';
import { isInstallable } from '../../../catalog/item-rules';
import type { InstallState } from '../../../ui';

/** The status of the item's unfinished job on the target agent; a finished job counts as none. */
export type CardJob = 'waiting' | 'running' | 'error' | null;

export interface CardInstallInput {
  item: Item;
  /** Installed on the target agent. */
  installed: boolean;
  job: CardJob;
  /** The running job's percentage, when its size is known. */
  progress: number | null;
  /** Installs can run here (the desktop app, not a plain browser). */
  canInstall: boolean;
}

/** "busy" is a running job without a percentage. */
export type CardInstallState = InstallState | 'busy';

/** What a press does: open the item, open the install queue, or install the item. */
export type CardInstallEffect = 'open' | 'queue' | 'install';

export interface CardInstall {
  state: CardInstallState;
  effect: CardInstallEffect;
}

export function cardInstall({ item, installed, job, progress, canInstall }: CardInstallInput): CardInstall {
  if (!isInstallable(item)) return { state: 'inspect', effect: 'open' };
  if (installed && job === null) return { state: 'installed', effect: 'open' };
  if (job === 'waiting') return { state: 'queued', effect: 'queue' };
  if (job === 'error') return { state: 'failed', effect: 'queue' };
  if (job === 'running') return { state: progress === null ? 'busy' : 'installing', effect: 'queue' };
  return { state: 'install', effect: canInstall ? 'install' : 'open' };
}
