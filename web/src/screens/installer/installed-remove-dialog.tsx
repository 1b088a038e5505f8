// The confirmation before an install is removed: the record's agent and path, Cancel and Remove.
// While the removal runs nothing closes it.
import { useRef } from 'react';
import { Trash2 } from 'lucide-react';
import type { InstalledRecord } from '../../ipc/types';
import { agentName } from '../../ipc/agents';
import { pickText } from '../../i18n';
import { Button, Dialog } from '../../ui';
import { shownName } from './installed-rules';
import { InstalledPath } from './installed-path';

export interface RemoveDialogProps {
  record: InstalledRecord | null;
  removing: boolean;
  onCancel: () => void;
  onConfirm: () => void;
}

export function RemoveDialog({ record, removing, onCancel, onConfirm }: RemoveDialogProps) {
  const name = record ? shownName(record) : '';
  const agent = record ? agentName(record.agentId) : '';
  // A removal is not undone: the safe answer takes the focus.
  const cancelButton = useRef<HTMLButtonElement>(null);
  const cancel = () => {
    if (!removing) onCancel();
  };
  return (
    <Dialog
      open={record !== null}
      onClose={cancel}
      size="sm"
      dismissible={!removing}
      initialFocus={cancelButton}
      className="it-remove-dialog"
      title={pickText(`Remove ${name}?`, `${name} kaldırılsın mı?`)}
      description={pickText(
        `Only the install in ${agent} is removed. Other agents keep their copy, and changed agent files are restored from the backup.`,
        `Yalnızca ${agent} içindeki kurulum kaldırılır. Diğer ajanlar kendi kopyalarını korur; değişen ajan dosyaları yedekten geri yüklenir.`,
      )}
      footer={
        <>
          <Button ref={cancelButton} variant="secondary" onClick={cancel} disabled={removing}>
            {pickText('Cancel', 'Vazgeç')}
          </Button>
          <Button variant="danger" onClick={onConfirm} loading={removing} leadingIcon={removing ? undefined : <Trash2 aria-hidden />}>
            {pickText('Remove', 'Kaldır')}
          </Button>
        </>
      }
    >
      {record ? <InstalledPath path={record.path} /> : null}
    </Dialog>
  );
}
