// One row of the installed-tools table: the name that opens the details, the path, the update
// marker, the off badge and the usage feedback of the other subsystems, the type, the agent, the
// install date, and the buttons that turn the install off or on and remove it.
import { useId } from 'react';
import { Power, PowerOff, Trash2 } from 'lucide-react';
import type { InstalledRecord } from '../../ipc/types';
import { agentName } from '../../ipc/agents';
import { pickText } from '../../i18n';
import { IconButton, LabelBadge, OutsideText } from '../../ui';
import { AgentChip, calendarDate, parseDate } from '../../shell/settings/kit';
import { useSlots } from '../../shell/frame/slot-contract';
import { inspectLabel, isMcpRecord, removeLabel, shownName, toggleLabel } from './installed-rules';
import { InstalledPath } from './installed-path';
import { UpdateNote, hasNewerVersion, type PublishedVersion } from './installed-update-note';

export interface InstalledRowProps {
  record: InstalledRecord;
  /** Another action runs or the shell reports a busy record: the buttons wait. */
  locked: boolean;
  busy: boolean;
  latest: PublishedVersion | undefined;
  onInspect: () => void;
  onToggle: () => void;
  onRemove: () => void;
}

export function InstalledRow({ record, locked, busy, latest, onInspect, onToggle, onRemove }: InstalledRowProps) {
  const slots = useSlots();
  const name = shownName(record);
  const agent = agentName(record.agentId);
  const off = record.disabled === true;
  const noteId = useId();
  const updated = hasNewerVersion(record, latest) ? latest : null;
  return (
    <tr className="it-row" data-record={record.id} data-off={off ? '' : undefined} aria-busy={busy || undefined}>
      <td className="it-tool">
        <div className="it-tool-head">
          <button
            type="button"
            className="it-name"
            aria-label={inspectLabel(name)}
            aria-describedby={updated ? noteId : undefined}
            onClick={onInspect}
            aria-disabled={locked || undefined}
          >
            <OutsideText text={name} />
          </button>
          {updated ? <UpdateNote latest={updated} id={noteId} /> : null}
          {off ? <LabelBadge tone="warning">{pickText('Off', 'Kapalı')}</LabelBadge> : null}
        </div>
        <InstalledPath path={record.path} />
        <slots.UsageFeedback itemId={record.itemId} toolName={name} agentId={record.agentId} />
      </td>
      <td className="it-type">
        <LabelBadge tone="outline" kind={isMcpRecord(record) ? 'mcp' : 'skill'} />
      </td>
      <td className="it-agent">
        <AgentChip id={record.agentId} />
      </td>
      <td className="it-date ui-num">{calendarDate(parseDate(record.at))}</td>
      <td className="it-actions">
        <IconButton
          label={toggleLabel(name, agent, off)}
          tooltip
          icon={off ? <Power aria-hidden /> : <PowerOff aria-hidden />}
          aria-disabled={locked || undefined}
          onClick={onToggle}
        />
        <IconButton label={removeLabel(name, agent)} tooltip icon={<Trash2 aria-hidden />} aria-disabled={locked || undefined} onClick={onRemove} />
      </td>
    </tr>
  );
}
