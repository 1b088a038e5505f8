// The body of every report dialog: the reasons as radio choices, the optional note with its
// count, the sending state and the error. The dialog around it supplies the title, the buttons,
// the thank-you text and, where its texts differ, the reasons' labels and the count.
import { useEffect, useId, useRef, useState } from 'react';
import { pickText } from '../../i18n/text';
import { toSiteError } from '../../ipc/site-call';
import type { SiteErrorRecord } from '../../ipc/site-errors';

export const REPORT_REASONS = ['spam', 'taciz', 'uygunsuz', 'kimlik', 'diger'] as const;
export type ReportReason = (typeof REPORT_REASONS)[number];

export const REPORT_NOTE_LIMIT = 500;

export function reportReasonLabel(reason: ReportReason): string {
  switch (reason) {
    case 'spam':
      return pickText('Spam', 'Spam');
    case 'taciz':
      return pickText('Harassment or bullying', 'Taciz ya da zorbalık');
    case 'uygunsuz':
      return pickText('Inappropriate content', 'Uygunsuz içerik');
    case 'kimlik':
      return pickText('Pretending to be someone else', 'Başkasını taklit ediyor');
    case 'diger':
      return pickText('Something else', 'Başka bir şey');
  }
}

export function reportThanksText(): string {
  return pickText('Thanks. Your report reached the ZUV team.', 'Teşekkürler. Şikâyetin ZUV ekibine ulaştı.');
}

export interface ReportFormOptions {
  open: boolean;
  /** What is reported; a new subject while open clears the form as an opening does. */
  subjectKey?: string;
  /** True while the account gate stands: a submit then sends nothing. */
  blocked?: boolean;
  send: (reason: ReportReason, note: string) => Promise<unknown>;
  onDone: (text: string) => void;
  onClose: () => void;
  errorText: (error: SiteErrorRecord) => string;
  /** The text handed to `onDone` after a report went out; `reportThanksText` by default. */
  thanksText?: () => string;
}

export interface ReportForm {
  reason: ReportReason | null;
  setReason: (reason: ReportReason) => void;
  /** True after a submit without a reason, until one is chosen. */
  reasonMissing: boolean;
  note: string;
  setNote: (note: string) => void;
  sending: boolean;
  error: string;
  submit: () => void;
}

/** The form's state: cleared on every opening; one send at a time. */
export function useReportForm({
  open,
  subjectKey = '',
  blocked = false,
  send,
  onDone,
  onClose,
  errorText,
  thanksText = reportThanksText,
}: ReportFormOptions): ReportForm {
  const [reason, setReason] = useState<ReportReason | null>(null);
  const [reasonMissing, setReasonMissing] = useState(false);
  const [note, setNote] = useState('');
  const [sending, setSending] = useState(false);
  const [error, setError] = useState('');
  const running = useRef(false);
  const opening = useRef(0);

  useEffect(() => {
    if (!open) return;
    opening.current += 1;
    setReason(null);
    setReasonMissing(false);
    setNote('');
    setError('');
  }, [open, subjectKey]);

  const submit = () => {
    if (running.current) return;
    if (reason === null) {
      setReasonMissing(true);
      return;
    }
    if (blocked) return;
    running.current = true;
    const noted = opening.current;
    setSending(true);
    setError('');
    send(reason, note.trim()).then(
      () => {
        running.current = false;
        setSending(false);
        if (noted !== opening.current) return;
        onDone(thanksText());
        onClose();
      },
      (failure: unknown) => {
        running.current = false;
        setSending(false);
        if (noted === opening.current) setError(errorText(toSiteError(failure)));
      },
    );
  };

  const choose = (next: ReportReason) => {
    setReason(next);
    setReasonMissing(false);
  };
  const keepNote = (text: string) => setNote(text.slice(0, REPORT_NOTE_LIMIT));
  return { reason, setReason: choose, reasonMissing, note, setNote: keepNote, sending, error, submit };
}

export interface ReportFormFieldsProps {
  form: ReportForm;
  reasonLabel?: (reason: ReportReason) => string;
  /** The help under the note, from the trimmed note's length. */
  countText?: (count: number) => string;
}

export function ReportFormFields({ form, reasonLabel = reportReasonLabel, countText = (count) => `${count}/${REPORT_NOTE_LIMIT}` }: ReportFormFieldsProps) {
  const id = useId();
  return (
    <div className="sk-report">
      <fieldset
        className="sk-report-reasons"
        disabled={form.sending}
        aria-invalid={form.reasonMissing || undefined}
        aria-describedby={form.reasonMissing ? `${id}-reason-error` : undefined}
      >
        <legend className="sk-report-legend">{pickText('Reason', 'Neden')}</legend>
        {REPORT_REASONS.map((reason) => (
          <label key={reason} className="sk-report-reason">
            <input
              type="radio"
              name={`${id}-reason`}
              value={reason}
              checked={form.reason === reason}
              onChange={() => form.setReason(reason)}
            />
            <span>{reasonLabel(reason)}</span>
          </label>
        ))}
        {form.reasonMissing ? (
          <p id={`${id}-reason-error`} className="sk-report-error" role="alert">
            {pickText('Pick a reason.', 'Bir neden seç.')}
          </p>
        ) : null}
      </fieldset>
      <label className="sk-report-note-label" htmlFor={`${id}-note`}>
        {pickText('Note (optional)', 'Not (isteğe bağlı)')}
      </label>
      <textarea
        id={`${id}-note`}
        className="sk-report-note"
        rows={3}
        maxLength={REPORT_NOTE_LIMIT}
        value={form.note}
        disabled={form.sending}
        aria-describedby={`${id}-count`}
        onChange={(event) => form.setNote(event.target.value)}
      />
      <p id={`${id}-count`} className="sk-report-count">
        {countText(form.note.trim().length)}
      </p>
      {form.error ? (
        <p className="sk-report-error" role="alert">
          {form.error}
        </p>
      ) : null}
    </div>
  );
}
