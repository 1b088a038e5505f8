// The question before this installation's measurement data is deleted. "Cancel" takes the first
// focus; while the deletion runs nothing closes the dialog.
import { useRef } from 'react';
import { Trash2 } from 'lucide-react';
import { pickText } from '../../i18n';
import { SITE_HOST } from '../../config/build-settings';
import { Button, Dialog } from '../../ui';

export interface MeasurementDeleteDialogProps {
  open: boolean;
  forgetting: boolean;
  onCancel: () => void;
  onConfirm: () => void;
}

export function MeasurementDeleteDialog({ open, forgetting, onCancel, onConfirm }: MeasurementDeleteDialogProps) {
  const cancelButton = useRef<HTMLButtonElement>(null);
  const cancel = () => {
    if (!forgetting) onCancel();
  };
  return (
    <Dialog
      open={open}
      onClose={cancel}
      size="sm"
      dismissible={!forgetting}
      initialFocus={cancelButton}
      className="ag-measurement-dialog"
      title={pickText('Delete measurement data?', 'Ölçüm verileri silinsin mi?')}
      description={pickText(
        `This removes usage records and any shared task reports for this installation from ${SITE_HOST}. Measurement and report sharing turn off.`,
        `Bu kurulumun kullanım kayıtları ve varsa paylaşılan görev raporları ${SITE_HOST}’dan silinir. Ölçüm ve rapor paylaşımı kapanır.`,
      )}
      footer={
        <>
          <Button ref={cancelButton} variant="secondary" onClick={cancel} disabled={forgetting}>
            {pickText('Cancel', 'Vazgeç')}
          </Button>
          <Button variant="danger" onClick={onConfirm} loading={forgetting} leadingIcon={forgetting ? undefined : <Trash2 aria-hidden />}>
            {pickText('Delete data', 'Verileri sil')}
          </Button>
        </>
      }
    />
  );
}
