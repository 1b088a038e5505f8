// "Delete this draft?": the draft and its files go from this computer.
import { pickText } from '../../../i18n';
import { Button, Dialog } from '../../../ui';

export function DeleteDraftDialog({ title, open, onCancel, onDelete }: { title: string; open: boolean; onCancel: () => void; onDelete: () => void }) {
  return (
    <Dialog
      open={open}
      onClose={onCancel}
      size="sm"
      title={pickText('Delete this draft?', 'Bu taslak silinsin mi?')}
      footer={
        <>
          <Button variant="secondary" onClick={onCancel}>
            {pickText('Cancel', 'Vazgeç')}
          </Button>
          <Button variant="danger" onClick={onDelete}>
            {pickText('Delete draft', 'Taslağı sil')}
          </Button>
        </>
      }
    >
      <p>
        {pickText(
          `“${title}” and its files are removed from this computer. This can’t be undone.`,
          `“${title}” ve dosyaları bu bilgisayardan kaldırılır. Bu geri alınamaz.`,
        )}
      </p>
    </Dialog>
  );
}
