// The report of a person or of a message: the shared report form under a title and a
// description that names the subject.
import { pickText } from '../../i18n/text';
import { useLanguage } from '../../i18n/language';
import type { SiteErrorRecord } from '../../ipc/site-errors';
import { ReportFormFields, useReportForm, type ReportReason } from '../../shell/site-kit';
import { Button, Dialog } from '../../ui';

export interface ReportDialogProps {
  open: boolean;
  subject: string;
  what: 'person' | 'message';
  onClose: () => void;
  send: (reason: ReportReason, note: string) => Promise<unknown>;
  onDone: (text: string) => void;
  errorText: (error: SiteErrorRecord) => string;
}

function titleOf(what: 'person' | 'message', subject: string): string {
  return what === 'message'
    ? pickText('Report this message', 'Bu mesajı şikâyet et')
    : pickText(`Report ${subject}`, `${subject} kişisini şikâyet et`);
}

function descriptionOf(what: 'person' | 'message', subject: string): string {
  return what === 'message'
    ? pickText(
        `What is wrong with this message from ${subject}? The ZUV team sees the last messages of this conversation. ${subject} is not told who reported it.`,
        `${subject} kişisinden gelen bu mesajda sorun ne? ZUV ekibi bu sohbetin son mesajlarını görür. ${subject} kimin şikâyet ettiğini öğrenmez.`,
      )
    : pickText(
        `What is wrong with ${subject}’s profile or behaviour? The ZUV team reviews every report. ${subject} is not told who reported it.`,
        `${subject} kişisinin profilinde ya da davranışında sorun ne? ZUV ekibi her şikâyeti inceler. ${subject} kimin şikâyet ettiğini öğrenmez.`,
      );
}

export function ReportDialog({ open, subject, what, onClose, send, onDone, errorText }: ReportDialogProps) {
  useLanguage();
  const form = useReportForm({ open, send, onDone, onClose, errorText });
  return (
    <Dialog
      open={open}
      onClose={onClose}
      size="sm"
      className="pp-report-dialog"
      title={titleOf(what, subject)}
      description={descriptionOf(what, subject)}
      footer={
        <>
          <Button variant="ghost" onClick={onClose}>
            {pickText('Cancel', 'Vazgeç')}
          </Button>
          <Button variant="danger" loading={form.sending} onClick={form.submit}>
            {pickText('Send report', 'Şikâyeti gönder')}
          </Button>
        </>
      }
    >
      <ReportFormFields form={form} />
    </Dialog>
  );
}
