// The installed-tools table's rules: which records a search and the type filter keep, the names
// a row shows for hand-written or older records, and the texts of the status line and of the
// messages after each action.
import type { InstalledRecord } from '../../ipc/types';
import { agentName } from '../../ipc/agents';
import { countLabel, formatNumber, pickText } from '../../i18n';
import { textMatches } from '../../shell/settings/kit/format';

export type TypeFilter = 'all' | 'skill' | 'mcp';

/** Every type but "mcp" counts as a skill. */
export function isMcpRecord(record: Pick<InstalledRecord, 'type'>): boolean {
  return record.type === 'mcp';
}

/** The name a row shows: the record's own, else its item id. */
export function shownName(record: Pick<InstalledRecord, 'name' | 'itemId'>): string {
  const name = typeof record.name === 'string' ? record.name.trim() : '';
  if (name !== '') return name;
  return typeof record.itemId === 'string' && record.itemId !== '' ? record.itemId : '—';
}

function text(value: unknown): string {
  return typeof value === 'string' ? value : '';
}

/** Whether the record passes the search (name, agent name and path) and the type filter. */
export function installedMatches(record: InstalledRecord, query: string, type: TypeFilter): boolean {
  if (type === 'mcp' && !isMcpRecord(record)) return false;
  if (type === 'skill' && isMcpRecord(record)) return false;
  return textMatches(query, [shownName(record), agentName(text(record.agentId)), text(record.path)]);
}

export function filterInstalled(records: readonly InstalledRecord[], query: string, type: TypeFilter): InstalledRecord[] {
  return records.filter((record) => installedMatches(record, query, type));
}

/** The number of agents the records were installed into. */
export function agentCount(records: readonly InstalledRecord[]): number {
  return new Set(records.map((record) => record.agentId)).size;
}

export function installedDescription(records: readonly InstalledRecord[]): string {
  if (records.length === 0) {
    return pickText('Skills and MCP servers ZUV installs show up here.', 'ZUV’nin kurduğu skill ve MCP sunucuları burada görünür.');
  }
  const count = agentCount(records);
  return pickText(
    `Skills and MCP servers ZUV installed, across ${countLabel(count, ['agent', 'agents'], 'ajan')}.`,
    `ZUV’nin ${formatNumber(count)} ajana kurduğu skill ve MCP sunucuları.`,
  );
}

export interface StatusInput {
  /** Details of a record are being opened. */
  opening: boolean;
  /** The shell reports a record as busy. */
  busy: boolean;
  /** The last action's message, empty for none. */
  message: string;
  shown: number;
  total: number;
}

export function installedStatus({ opening, busy, message, shown, total }: StatusInput): string {
  if (opening) return pickText('Opening tool details…', 'Araç ayrıntıları açılıyor…');
  if (busy) return pickText('Updating tool…', 'Araç güncelleniyor…');
  if (message !== '') return message;
  return pickText(`${formatNumber(shown)} of ${formatNumber(total)}`, `${formatNumber(total)} kurulumdan ${formatNumber(shown)}`);
}

export const removedText = (name: string, agent: string) =>
  pickText(`${name} was removed from ${agent}.`, `${name}, ${agent} ajanından kaldırıldı.`);

export const turnedOnText = (name: string, agent: string) =>
  pickText(`${name} is on again in ${agent}.`, `${name}, ${agent} ajanında yeniden açık.`);

export const turnedOffText = (name: string, agent: string) =>
  pickText(`${name} is off in ${agent}. Turn it on to use it again.`, `${name}, ${agent} ajanında kapalı. Yeniden kullanmak için aç.`);

export const refreshedText = () => pickText('Installed list updated.', 'Kurulum listesi güncellendi.');

export const notFoundText = () => pickText('This tool could not be found.', 'Bu araç katalogda bulunamadı.');

/** The label of the button that turns the record off, or on when it is off. */
export function toggleLabel(name: string, agent: string, disabled: boolean): string {
  return disabled
    ? pickText(`Turn ${name} on in ${agent}`, `${name} aracını ${agent} ajanında aç`)
    : pickText(`Turn ${name} off in ${agent}`, `${name} aracını ${agent} ajanında kapat`);
}

export const removeLabel = (name: string, agent: string) =>
  pickText(`Remove ${name} from ${agent}`, `${name} kurulumunu ${agent} ajanından kaldır`);

export const inspectLabel = (name: string) => pickText(`Inspect ${name}`, `${name} ayrıntıları`);
