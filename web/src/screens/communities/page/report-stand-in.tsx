// The community report dialog the page opens from "More actions" and from a chat message, until
// the hub's own report dialog takes its place: the reasons and the note of the site kit's report
// form, sent with `site_community_report` (a chat message's with `site_community_chat_report`).
import { pickText } from '../../../i18n/text';
import { useLanguage } from '../../../i18n/language';
import { communityErrorText, ReportFormFields, useReportForm } from '../../../shell/site-kit';
import { Button, Dialog } from '../../../ui';
import type { ChatReportTarget } from '../chat';
import { reportChatMessage, reportCommunityTarget } from '../community-calls';

export interface CommunityReportTarget {
  kind: 'topluluk';
  id: string;
  label: string;
}

export type PageReportTarget = CommunityReportTarget | ChatReportTarget;

function sendReport(target: PageReportTarget, reason: string, note: string) {
  const kept = note === '' ? null : note;
  return target.kind === 'sohbet' ? reportChatMessage(target.community, target.id, reason, kept) : reportCommunityTarget(target.kind, target.id, reason, kept);
}

export interface ReportStandInProps {
  target: PageReportTarget | null;
  onClose: () => void;
  onDone: (text: string) => void;
}

export function CommunityReportStandIn({ target, onClose, onDone }: ReportStandInProps) {
  useLanguage();
  const form = useReportForm({
    open: target !== null,
    send: (reason, note) => (target ? sendReport(target, reason, note) : Promise.reject({ kind: 'internal' })),
    onDone,
    onClose,
    errorText: (error) => communityErrorText(error, 'report'),
  });
  const label = target?.label ?? '';
  return (
    <Dialog
      open={target !== null}
      onClose={onClose}
      size="sm"
      title={pickText('Report', 'Şikâyet et')}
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
      <p className="cm-report-question">
        {pickText(
          `What is wrong with ${label}? Reports are private; the author is not told who sent one.`,
          `${label} ile ilgili sorun ne? Şikâyetler gizlidir; yazana kimin gönderdiği söylenmez.`,
        )}
      </p>
      <ReportFormFields form={form} />
    </Dialog>
  );
}
