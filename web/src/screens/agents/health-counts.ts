// How the views count and label what the health check found.
import type { AgentHealth } from '../../ipc';
import type { BadgeTone } from '../../ui';
import { pickText } from '../../i18n';

/** Records that are not "ok", an unreadable configuration and a read-only skills folder. */
export function healthIssueCount(entry: AgentHealth): number {
  const records = entry.records.filter((record) => record.status !== 'ok').length;
  return records + (entry.configStatus === 'invalid' ? 1 : 0) + (entry.skillsDirWritable === false ? 1 : 0);
}

export interface HealthBadge {
  text: string;
  tone: BadgeTone;
}

/** The badge of an agent's configuration state. */
export function configBadge(entry: AgentHealth): HealthBadge {
  if (entry.configStatus === 'invalid') return { text: pickText('Config unreadable', 'Ayar okunamıyor'), tone: 'danger' };
  if (entry.configStatus === 'missing') return { text: pickText('No MCP config yet', 'MCP ayarı henüz yok'), tone: 'neutral' };
  return { text: pickText('MCP config OK', 'MCP ayarı sağlam'), tone: 'success' };
}

/** The badge of a record's status. */
export function recordStatusLabel(status: string): HealthBadge {
  if (status === 'missing') return { text: pickText('Missing', 'Eksik'), tone: 'danger' };
  if (status === 'modified') return { text: pickText('Modified', 'Değişmiş'), tone: 'warning' };
  return { text: pickText('Unreadable', 'Okunamıyor'), tone: 'warning' };
}
