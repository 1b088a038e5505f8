// How the task-report rows word an agent's report skill: the state badge, the status line with
// the agents that share its copy, the shortened path, and the texts of the switches' actions.
import { agentName, type ReportAgentStatus, type ReportSetup } from '../../ipc';
import type { BadgeTone } from '../../ui';
import { pickText } from '../../i18n';

export interface StateBadge {
  text: string;
  tone: BadgeTone;
  /** Shown with a check mark. */
  check: boolean;
}

export function reportStateBadge(status: ReportAgentStatus): StateBadge {
  if (status.state === 'foreign') return { text: pickText('Not ours', 'Bize ait değil'), tone: 'danger', check: false };
  if (!status.enabled) return { text: pickText('Off', 'Kapalı'), tone: 'neutral', check: false };
  if (status.state === 'current') return { text: pickText('On', 'Açık'), tone: 'success', check: true };
  if (status.state === 'outdated') return { text: pickText('Outdated', 'Eski'), tone: 'warning', check: false };
  return { text: pickText('Missing', 'Eksik'), tone: 'neutral', check: false };
}

/** The names of the agents that read the same copy, by the setup's names, else the known ones. */
export function sharedNames(status: ReportAgentStatus, setup: ReportSetup): string {
  return status.sharedWith
    .map((id) => setup.agents.find((agent) => agent.agentId === id)?.name ?? agentName(id))
    .join(', ');
}

export function reportStatusLine(status: ReportAgentStatus, setup: ReportSetup): string {
  const shared = sharedNames(status, setup);
  if (status.state === 'foreign') {
    return pickText(
      'Another skill already uses the name zuv-report here. ZUV leaves it alone.',
      'Burada zuv-report adını başka bir skill kullanıyor. ZUV ona dokunmaz.',
    );
  }
  if (status.enabled) {
    if (status.state === 'missing') {
      return pickText('Not in place yet. ZUV adds it again when the app starts.', 'Henüz yerinde değil. ZUV uygulama açılınca yeniden ekler.');
    }
    if (shared !== '') return pickText(`Shared with ${shared}`, `${shared} ile ortak`);
    return pickText('Its own copy', 'Kendi kopyası');
  }
  if (status.state === 'current' && shared !== '') {
    return pickText(
      `Still reads the copy it shares with ${shared}. Its reports are ignored.`,
      `${shared} ile paylaştığı kopyayı hâlâ okuyor. Raporları yok sayılır.`,
    );
  }
  return pickText('No report skill. Its reports are not collected.', 'Rapor skill’i yok. Raporları toplanmaz.');
}

/** The path to show in the row: only for a copy that is ours and on, or one that is in the way. */
export function shownReportPath(status: ReportAgentStatus): string {
  if (status.path === undefined || status.path === '') return '';
  return status.enabled || status.state === 'foreign' ? status.path : '';
}

/**
 * A path with slashes, from its first dot folder on under "~/": C:\Users\someone\.claude\skills
 * reads ~/.claude/skills. A path without a dot folder keeps its folders.
 */
export function homeShortPath(path: string): string {
  const parts = path.replaceAll('\\', '/').split('/');
  const first = parts.findIndex((part) => part.length > 1 && part.startsWith('.') && part !== '..');
  if (first < 0) return parts.join('/');
  return `~/${parts.slice(first).join('/')}`;
}

/** The failure of a collect switch when agents report errors: one "name: error" line each. */
export function agentErrorLines(setup: ReportSetup): string {
  return setup.agents
    .filter((agent) => agent.error !== undefined && agent.error !== '')
    .map((agent) => `${agent.name}: ${agent.error}`)
    .join('\n');
}

export function collectDoneText(enabled: boolean): string {
  return enabled
    ? pickText('Task reports are on. Start a new agent session to load the skill.', 'Görev raporları açık. Skill’in yüklenmesi için ajanda yeni bir oturum aç.')
    : pickText('Task reports are off. The report skill was removed.', 'Görev raporları kapalı. Rapor skill’i kaldırıldı.');
}

export function agentDoneText(name: string, enabled: boolean): string {
  return enabled
    ? pickText(`Reports from ${name} are on.`, `${name} raporları açık.`)
    : pickText(`Reports from ${name} are off.`, `${name} raporları kapalı.`);
}
