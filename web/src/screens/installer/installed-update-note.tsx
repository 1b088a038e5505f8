// The marker on an installed skill whose latest version was published after the install: an
// outline badge with a dot, whose sentence is its tooltip and its screen-reader text and also
// describes the tool's name button.
import type { InstalledRecord } from '../../ipc/types';
import { pickText } from '../../i18n';
import { LabelBadge } from '../../ui';
import { calendarDate } from '../../shell/settings/kit/format';
import { installTime } from '../../shell/workspace/install-time';
import { isMcpRecord } from './installed-rules';

/** The latest published version of a skill, by the skill updates. */
export interface PublishedVersion {
  version: string;
  /** When it was published, in milliseconds since 1970. */
  at: number;
}

/** Whether the record is a skill with a version published after its install (both times known). */
export function hasNewerVersion(record: Pick<InstalledRecord, 'type' | 'at'>, latest: PublishedVersion | undefined): latest is PublishedVersion {
  if (!latest || isMcpRecord(record) || latest.version === '' || !Number.isFinite(latest.at)) return false;
  const installed = installTime(record.at);
  return installed !== null && latest.at > installed;
}

export function updateNoteText(latest: PublishedVersion): string {
  const date = calendarDate(new Date(latest.at));
  return pickText(
    `Version ${latest.version} was published on ${date}, after this install. Open the tool to see what changed.`,
    `${latest.version} sürümü ${date} tarihinde, bu kurulumdan sonra yayımlandı. Neyin değiştiğini görmek için aracı aç.`,
  );
}

/** The marker; `id` names its sentence, which the row's name button refers to. */
export function UpdateNote({ latest, id }: { latest: PublishedVersion; id: string }) {
  const sentence = updateNoteText(latest);
  return (
    <LabelBadge tone="outline" dot className="it-update-note" title={sentence} data-update-note="">
      <span aria-hidden>{pickText('Updated', 'Güncellendi')}</span>
      <span id={id} className="ui-sr-only">
        {sentence}
      </span>
    </LabelBadge>
  );
}
