// The form of a new request: the kind cards, subject, message, the transaction id of an
// account matter and the sharing box of a suggestion. A card number shows its problem at once,
// the other problems after the first send; a refusal of the program shows under its field.
import { useEffect, useRef, useState } from 'react';
import { SITE_HOST } from '../../config/build-settings';
import { pickText } from '../../i18n/text';
import { toSiteError } from '../../ipc/site-call';
import type { SiteErrorRecord } from '../../ipc/site-errors';
import type { CreatedTicket } from '../../ipc/support-types';
import { Button } from '../../ui';
import { dataFlag } from '../../ui/data-flag';
import { BackButton, CountedLabel, ErrorBanner, FieldProblem } from './support-parts';
import type { SupportCalls } from './support-calls';
import {
  BODY_LENGTH,
  cleanLength,
  firstProblemField,
  isTicketKind,
  requestProblems,
  requestToSend,
  shownProblem,
  SUBJECT_LENGTH,
  TICKET_KINDS,
  type FieldProblem as Problem,
  type RequestDraft,
  type RequestField,
} from './support-rules';
import { kindDescription, kindLabel, problemText, supportErrorText } from './support-texts';

export interface NewRequestFormProps {
  calls: Pick<SupportCalls, 'create'>;
  onBack: () => void;
  onCreated: (ticket: CreatedTicket) => void;
  /** The shell's requests after a refusal that needs an account or a verified e-mail. */
  onAccountNeeded: (error: SiteErrorRecord) => void;
  /** Whether the view is still shown; an answer after it was left is dropped. */
  isShown: () => boolean;
}

const EMPTY: RequestDraft = { kind: null, subject: '', body: '', transactionId: '', shareable: false };

/** The form's field of a refusal of the program. */
function refusedField(error: SiteErrorRecord): { field: RequestField; problem: Problem } | null {
  if (error.kind !== 'validation') return null;
  const field = error.field;
  if (field !== 'kind' && field !== 'subject' && field !== 'body' && field !== 'transactionId') return null;
  if (error.code === 'kart') return { field, problem: 'card' };
  if (error.code === 'gecersiz') return { field, problem: field === 'kind' ? 'kind' : 'format' };
  return { field, problem: (error.code ?? 'gecersiz') as Problem };
}

export function NewRequestForm({ calls, onBack, onCreated, onAccountNeeded, isShown }: NewRequestFormProps) {
  const [draft, setDraft] = useState<RequestDraft>(EMPTY);
  const [attempted, setAttempted] = useState(false);
  const [sending, setSending] = useState(false);
  const [banner, setBanner] = useState<string | null>(null);
  const [refused, setRefused] = useState<{ field: RequestField; problem: Problem } | null>(null);
  const heading = useRef<HTMLHeadingElement>(null);
  const fields = {
    kind: useRef<HTMLInputElement>(null),
    subject: useRef<HTMLInputElement>(null),
    body: useRef<HTMLTextAreaElement>(null),
    transactionId: useRef<HTMLInputElement>(null),
  };
  useEffect(() => heading.current?.focus(), []);

  const problems = requestProblems(draft);
  const shown = (field: RequestField): string | null => {
    const problem = shownProblem(problems[field], attempted) ?? (refused?.field === field ? refused.problem : null);
    return problem ? problemText(field, problem) : null;
  };
  const change = (next: Partial<RequestDraft>) => {
    setDraft((current) => ({ ...current, ...next }));
    setBanner(null);
    setRefused(null);
  };

  const send = () => {
    setAttempted(true);
    const first = firstProblemField(problems);
    if (first !== null || sending || !isTicketKind(draft.kind)) {
      if (first !== null) fields[first].current?.focus();
      return;
    }
    setSending(true);
    setBanner(null);
    calls.create(requestToSend({ ...draft, kind: draft.kind })).then(
      (created) => {
        if (!isShown()) return;
        setSending(false);
        onCreated(created);
      },
      (failure: unknown) => {
        if (!isShown()) return;
        setSending(false);
        const error = toSiteError(failure);
        const field = refusedField(error);
        setRefused(field);
        setBanner(supportErrorText(error, 'create'));
        if (field) fields[field.field].current?.focus();
        onAccountNeeded(error);
      },
    );
  };

  const problemId = (field: RequestField) => `hd-problem-${field}`;
  const described = (field: RequestField, help?: string) => [help, shown(field) ? problemId(field) : undefined].filter(Boolean).join(' ') || undefined;

  return (
    <div className="hd-form-page">
      <BackButton onBack={onBack} />
      <h2 className="hd-form-title" id="hd-new-title" tabIndex={-1} ref={heading}>
        {pickText('New request', 'Yeni kayıt')}
      </h2>
      <p className="hd-lede">
        {pickText(
          'The ZUV team reads every request and answers here. You get a notification when they reply.',
          'ZUV ekibi her kaydı okur ve burada yanıtlar. Yanıt geldiğinde bildirim alırsın.',
        )}
      </p>
      <form
        className="hd-form"
        noValidate
        onSubmit={(event) => {
          event.preventDefault();
          send();
        }}
      >
        <fieldset className="hd-fieldset" aria-describedby={shown('kind') ? problemId('kind') : undefined}>
          <legend className="hd-label">{pickText('What is it about?', 'Ne hakkında?')}</legend>
          <div className="hd-kinds">
            {TICKET_KINDS.map((kind, index) => (
              <label className="hd-kind" key={kind} data-selected={dataFlag(draft.kind === kind)}>
                <input
                  type="radio"
                  name="hd-kind"
                  value={kind}
                  checked={draft.kind === kind}
                  ref={index === 0 ? fields.kind : undefined}
                  onChange={() => change({ kind })}
                />
                <span className="hd-kind-label">{kindLabel(kind)}</span>
                <span className="hd-kind-text">{kindDescription(kind, SITE_HOST)}</span>
              </label>
            ))}
          </div>
          <FieldProblem id={problemId('kind')} text={shown('kind')} />
        </fieldset>

        <div className="hd-field">
          <CountedLabel htmlFor="hd-subject" label={pickText('Subject', 'Konu')} length={cleanLength(draft.subject)} max={SUBJECT_LENGTH.max} />
          <input
            id="hd-subject"
            className="hd-input"
            ref={fields.subject}
            value={draft.subject}
            placeholder={pickText('In a few words', 'Birkaç kelimeyle')}
            aria-invalid={shown('subject') ? true : undefined}
            aria-describedby={described('subject')}
            onChange={(event) => change({ subject: event.target.value })}
          />
          <FieldProblem id={problemId('subject')} text={shown('subject')} />
        </div>

        <div className="hd-field">
          <CountedLabel htmlFor="hd-body" label={pickText('Message', 'Mesaj')} length={cleanLength(draft.body)} max={BODY_LENGTH.max} />
          <textarea
            id="hd-body"
            className="hd-input hd-textarea"
            rows={7}
            ref={fields.body}
            value={draft.body}
            aria-invalid={shown('body') ? true : undefined}
            aria-describedby={described('body', 'hd-body-help')}
            onChange={(event) => change({ body: event.target.value })}
          />
          <p className="hd-help" id="hd-body-help">
            {pickText('What you did, what you expected and what happened. Error text helps.', 'Ne yaptın, ne bekledin ve ne oldu. Hata metni işe yarar.')}
          </p>
          <FieldProblem id={problemId('body')} text={shown('body')} />
        </div>

        {draft.kind === 'hesap' ? (
          <div className="hd-field">
            <label className="hd-label" htmlFor="hd-transaction">
              {pickText('Transaction id (optional)', 'İşlem kimliği (isteğe bağlı)')}
            </label>
            <input
              id="hd-transaction"
              className="hd-input hd-mono"
              ref={fields.transactionId}
              value={draft.transactionId}
              spellCheck={false}
              autoComplete="off"
              placeholder="pay_…"
              aria-invalid={shown('transactionId') ? true : undefined}
              aria-describedby={described('transactionId', 'hd-transaction-help')}
              onChange={(event) => change({ transactionId: event.target.value })}
            />
            <p className="hd-help" id="hd-transaction-help">
              {pickText('From your purchase receipt, such as pay_… or mem_…. Never a card number.', 'Satın alma makbuzundan, örneğin pay_… ya da mem_…. Asla bir kart numarası değil.')}
            </p>
            <FieldProblem id={problemId('transactionId')} text={shown('transactionId')} />
          </div>
        ) : null}

        {draft.kind === 'oneri' ? (
          <label className="hd-check">
            <input type="checkbox" checked={draft.shareable} onChange={(event) => change({ shareable: event.target.checked })} />
            <span>
              <span className="hd-check-label">{pickText('My suggestion may be shared publicly', 'Önerim herkese açık paylaşılabilir')}</span>
              <span className="hd-help">
                {pickText(
                  'The team may turn it into a community topic under your name. Without this, they may still describe the idea in their own words. Your request number and account details are never shown.',
                  'Ekip bunu senin adınla bir topluluk konusuna çevirebilir. Bu olmadan da fikri kendi sözleriyle anlatabilirler. Kayıt numaran ve hesap bilgilerin hiç gösterilmez.',
                )}
              </span>
            </span>
          </label>
        ) : null}

        <ErrorBanner text={banner} />
        <div className="hd-actions">
          <Button type="submit" variant="primary" loading={sending}>
            {pickText('Send request', 'Kaydı gönder')}
          </Button>
          <Button type="button" variant="secondary" disabled={sending} onClick={onBack}>
            {pickText('Cancel', 'Vazgeç')}
          </Button>
        </div>
        <p className="hd-safety">
          {pickText('Never write card numbers or passwords. The ZUV team will never ask for them.', 'Kart numarası ya da şifre asla yazma. ZUV ekibi bunları hiçbir zaman istemez.')}
        </p>
      </form>
    </div>
  );
}
