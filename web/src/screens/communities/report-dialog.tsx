// The report of a community, a topic, a reply or a chat message: the shared report form under a
// question that names the target. A chat message goes to the community's moderators, and an
// unverified e-mail address does not stop it; everything else goes to the ZUV team.
import { useCallback, useId, useState } from 'react';
import { useLanguage } from '../../i18n/language';
import { pickText } from '../../i18n/text';
import { sessionStore, type SessionGate, type SessionStore } from '../../ipc/session-store';
import {
  GatePanel,
  REPORT_NOTE_LIMIT,
  ReportFormFields,
  communityErrorText,
  reportReasonLabel,
  reportThanksText,
  useReportForm,
  useSessionGate,
  type ReportReason,
} from '../../shell/site-kit';
import { Button, Dialog } from '../../ui';
import { reportChatMessage, reportCommunityTarget } from './community-calls';

/** What a report is about; `label` names it in the dialog's question, in the current language. */
export type CommunityReportTarget =
  | { kind: 'sohbet'; id: number; community: string; label: string }
  | { kind: 'konu' | 'yorum' | 'topluluk'; id: string; label: string };

export interface ReportDialogProps {
  /** The target; the dialog is closed while there is none. */
  target: CommunityReportTarget | null;
  onClose: () => void;
  /** Receives the thank-you text for the hub's flash line. */
  onDone: (text: string) => void;
  onSignIn?: () => void;
  store?: SessionStore;
}

/** A report raised by the discussion blocks: topics ("konu") and replies ("yorum"); none for another kind. */
export function discussionReportTarget(target: { kind: string; id: string; label: string }): CommunityReportTarget | null {
  return target.kind === 'konu' || target.kind === 'yorum' ? { kind: target.kind, id: target.id, label: target.label } : null;
}

/** The report target of a view, with the handler the discussion blocks call to set it. */
export function useReportTarget() {
  const [target, setTarget] = useState<CommunityReportTarget | null>(null);
  const reportDiscussion = useCallback((raised: { kind: string; id: string; label: string }) => {
    const known = discussionReportTarget(raised);
    if (known !== null) setTarget(known);
  }, []);
  return { target, setTarget, reportDiscussion };
}

/** The reasons as the community screens word them: one is said otherwise in Turkish. */
export function communityReasonLabel(reason: ReportReason): string {
  return reason === 'kimlik' ? pickText('Pretending to be someone else', 'Başkası gibi davranıyor') : reportReasonLabel(reason);
}

/** The gate for this target: a chat message needs an account, not a verified address. */
export function reportGateOf(target: CommunityReportTarget | null, gate: SessionGate): SessionGate {
  return target?.kind === 'sohbet' && gate === 'verify' ? null : gate;
}

export function reportThanksOf(target: CommunityReportTarget): string {
  return target.kind === 'sohbet'
    ? pickText('Thanks. The community’s moderators will look at it.', 'Teşekkürler. Topluluğun yöneticileri inceleyecek.')
    : reportThanksText();
}

function sendReport(target: CommunityReportTarget, reason: ReportReason, note: string) {
  return target.kind === 'sohbet' ? reportChatMessage(target.community, target.id, reason, note) : reportCommunityTarget(target.kind, target.id, reason, note);
}

const targetKey = (target: CommunityReportTarget | null) => (target === null ? '' : `${target.kind}\n${target.kind === 'sohbet' ? target.community : ''}\n${target.id}`);

export function ReportDialog({ target, onClose, onDone, onSignIn, store = sessionStore }: ReportDialogProps) {
  useLanguage();
  const id = useId();
  const gate = reportGateOf(target, useSessionGate(store));
  const blocked = target === null || gate !== null;
  const form = useReportForm({
    open: target !== null,
    subjectKey: targetKey(target),
    blocked,
    send: (reason, note) => (target === null ? Promise.reject(new Error('no report target')) : sendReport(target, reason, note)),
    onDone,
    onClose,
    errorText: (error) => communityErrorText(error, 'report'),
    thanksText: () => (target === null ? reportThanksText() : reportThanksOf(target)),
  });
  const label = target?.label ?? '';
  return (
    <Dialog
      open={target !== null}
      onClose={onClose}
      size="sm"
      className="cm-report"
      title={pickText('Report', 'Şikâyet et')}
      description={pickText(
        `What is wrong with ${label}? Reports are private; the author is not told who sent one.`,
        `${label} ile ilgili sorun ne? Şikâyetler gizlidir; yazana kimin gönderdiği söylenmez.`,
      )}
      footer={
        <>
          <Button variant="ghost" onClick={onClose}>
            {pickText('Cancel', 'Vazgeç')}
          </Button>
          <Button variant="danger" type="submit" form={`${id}-form`} loading={form.sending} aria-busy={form.sending} disabled={blocked}>
            {pickText('Send report', 'Şikâyeti gönder')}
          </Button>
        </>
      }
    >
      {gate !== null ? <GatePanel gate={gate} what={{ en: 'report', tr: 'Şikâyet etmek' }} onSignIn={onSignIn} compact /> : null}
      <form
        id={`${id}-form`}
        className="cm-report-form"
        noValidate
        onSubmit={(event) => {
          event.preventDefault();
          form.submit();
        }}
      >
        <ReportFormFields form={form} reasonLabel={communityReasonLabel} countText={(count) => `${count} / ${REPORT_NOTE_LIMIT}`} />
      </form>
    </Dialog>
  );
}
