// The tool page as the frame sees it: which sections an item's page has, and what the dock's
// install button says and does for the item's install state.
import { GITHUB_WEB_URL } from '../../config/github';
import type { Item } from '../../ipc/types';
import { pickText } from '../../i18n/text';
import type { TrayItem } from '../topbar/tray';

/** The install state of an item on its tool page, as the install context decides it. */
export type ToolInstallState =
  | { kind: 'setup' }
  | { kind: 'source' }
  | { kind: 'installing'; progress: number | null; queued: number; running?: boolean }
  | { kind: 'agents' }
  | { kind: 'install'; count: number }
  | { kind: 'installed' }
  | { kind: 'select'; reason?: string };

export type DockInstallState = 'install' | 'source' | 'installing' | 'agents' | 'installed';

const SECTION_LABELS: Readonly<Record<string, readonly [string, string]>> = {
  overview: ['Overview', 'Genel bakış'],
  files: ['Files', 'Dosyalar'],
  releases: ['Releases', 'Sürümler'],
  commits: ['Commits', 'Commitler'],
  source: ['Source', 'Kaynak'],
};

function onGitHub(source: string): boolean {
  try {
    const address = new URL(source);
    return address.protocol === 'https:' && address.host === new URL(GITHUB_WEB_URL).host;
  } catch {
    return false;
  }
}

/** The tool page's sections: the repository's views for a GitHub item, else overview and source. */
export function toolSections(item: Pick<Item, 'source' | 'repo'>): TrayItem[] {
  const ids = onGitHub(item.source) && item.repo ? ['overview', 'files', 'releases', 'commits', 'source'] : ['overview', 'source'];
  return ids.map((id) => {
    const [en, tr] = SECTION_LABELS[id] ?? [id, id];
    return { id, label: pickText(en, tr) };
  });
}

/** The avatar text of the crumb: the repository's owner, else the author, else the name. */
export function toolSigil(item: Pick<Item, 'repo' | 'author' | 'name'>): string {
  const owner = item.repo.includes('/') ? item.repo.split('/')[0] : '';
  return owner || item.author || item.name;
}

export function dockInstallLabel(state: ToolInstallState): string {
  switch (state.kind) {
    case 'installed':
      return pickText('Installed', 'Kurulu');
    case 'setup':
      return pickText('Setup', 'Kurulum');
    case 'source':
      return pickText('Source', 'Kaynak');
    case 'agents':
      return pickText('Agents', 'Ajanlar');
    default:
      return pickText('Install', 'Kur');
  }
}

export function dockInstallState(state: ToolInstallState): DockInstallState {
  switch (state.kind) {
    case 'select':
      return 'install';
    case 'setup':
      return 'source';
    default:
      return state.kind;
  }
}

/** What the install button does for each state; the frame supplies the effects. */
export interface ToolInstallEffects {
  install: () => void;
  openAgents: () => void;
  readGuide: () => void;
  /** Brings the page's install rail into view and focuses the control matched by `selector`. */
  focusRail: (selector: string) => void;
}

export function actOnInstall(state: ToolInstallState, effects: ToolInstallEffects): void {
  switch (state.kind) {
    case 'install':
      effects.install();
      return;
    case 'agents':
      effects.openAgents();
      return;
    case 'source':
      effects.readGuide();
      return;
    case 'setup':
      effects.focusRail('.dt-primary');
      return;
    default:
      effects.focusRail('.dt-agent-check:not(:disabled)');
  }
}

/** Scrolls the tool page's install rail to the middle of the view and focuses one of its controls. */
export function focusInstallRail(selector: string, reducedMotion: boolean): void {
  const rail = document.querySelector<HTMLElement>('.dt-hero-rail');
  if (!rail) return;
  rail.scrollIntoView({ block: 'center', behavior: reducedMotion ? 'instant' : 'smooth' });
  rail.querySelector<HTMLElement>(selector)?.focus({ preventScroll: true });
}
