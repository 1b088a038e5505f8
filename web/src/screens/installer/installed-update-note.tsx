// The note on an installed skill whose latest version was published after the install.
import type { InstalledRecord } from '../../ipc/types';
import { pickText } from '../../i18n';
import { LabelBadge } from '../../ui';
import { calendarDate, parseDate } from '../../shell/settings/kit/format';
import { isMcpRecord } from './installed-rules';

/** The latest published version of a skill, by the skill updates. */
export interface PublishedVersion {
  version: string;
  /** When it was published, as RFC 3339 text. */
  publishedAt: string;
}

/** Whether the record is a skill with a version published after its install (both times readable). */
export function hasNewerVersion(record: Pick<InstalledRecord, 'type' | 'at'>, latest: PublishedVersion | undefined): latest is PublishedVersion {
  if (!latest || isMcpRecord(record) || latest.version === '') return false;
  const published = parseDate(latest.publishedAt);
  const installed = parseDate(record.at);
  return published !== null && installed !== null && published.getTime() > installed.getTime();
}

export function updateNoteText(latest: PublishedVersion): string {
  const date = calendarDate(parseDate(latest.publishedAt));
  return pickText(
    `Version ${latest.version} was published on ${date}, after this install. Open the tool to see what changed.`,
    `${latest.version} sürümü ${date} tarihinde, bu kurulumdan sonra yayımlandı. Neyin değiştiğini görmek için aracı aç.`,
  );
}

export function UpdateNote({ latest }: { latest: PublishedVersion }) {
  return (
    <p className="it-update-note" data-update-note="">
      <LabelBadge tone="info">{pickText('Updated', 'Güncellendi')}</LabelBadge>
      <span>{updateNoteText(latest)}</span>
    </p>
  );
}
