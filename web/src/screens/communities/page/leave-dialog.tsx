// The question before leaving a community, worded by its visibility.
import { pickText } from '../../../i18n/text';
import { useLanguage } from '../../../i18n/language';
import { Button, Dialog } from '../../../ui';
import { leaveDialogText } from './community-relation';

export interface LeaveDialogProps {
  open: boolean;
  name: string;
  visibility: string;
  busy: boolean;
  onLeave: () => void;
  onClose: () => void;
}

export function LeaveDialog({ open, name, visibility, busy, onLeave, onClose }: LeaveDialogProps) {
  useLanguage();
  return (
    <Dialog
      open={open}
      onClose={onClose}
      size="sm"
      title={pickText(`Leave ${name}?`, `${name} topluluğundan ayrılıyor musun?`)}
      footer={
        <>
          <Button variant="ghost" onClick={onClose}>
            {pickText('Stay', 'Kal')}
          </Button>
          <Button variant="danger" loading={busy} onClick={() => (busy ? undefined : onLeave())}>
            {pickText('Leave', 'Ayrıl')}
          </Button>
        </>
      }
    >
      <p className="cm-leave-text">{leaveDialogText(visibility)}</p>
    </Dialog>
  );
}
