// One reply's text and its sending: the account gate while the user may not write, the text
// area with its status line (the field's message, the rate wait, the failure, or the counter)
// and the buttons. A failed send puts the text back unless something new was typed meanwhile.
import { useRef, useState } from 'react';
import { pickText } from '../../i18n/text';
import { toSiteError } from '../../ipc/site-call';
import { GatePanel } from '../../shell/site-kit/gate-panel';
import { useSessionGate } from '../../shell/site-kit/session-gate';
import { Button } from '../../ui';
import { REPLY_LIMIT, checkLength, checkMessage, counterText, textLength } from './form-limits';
import { postErrorOutcome, waitText, type PostOutcome } from './post-outcome';
import { isSendKey, TextArea } from './text-area';
import { useCountdown } from './use-countdown';

export interface ReplyComposerProps {
  fieldId: string;
  label: string;
  placeholder: string;
  /** Whether only a user with a verified e-mail address may write here. */
  needsVerified: boolean;
  onSend: (text: string) => Promise<void>;
  onSignIn?: () => void;
  onCancel?: () => void;
}

export function ReplyComposer({ fieldId, label, placeholder, needsVerified, onSend, onSignIn, onCancel }: ReplyComposerProps) {
  const gate = useSessionGate();
  const [text, setText] = useState('');
  const [tried, setTried] = useState(false);
  const [sending, setSending] = useState(false);
  const [outcome, setOutcome] = useState<PostOutcome | null>(null);
  const countdown = useCountdown();
  const area = useRef<HTMLTextAreaElement | null>(null);
  const gated = gate === 'checking' || gate === 'signin' || (gate === 'verify' && needsVerified);

  if (gated) {
    const what = needsVerified ? { en: 'reply', tr: 'Yanıt yazmak' } : { en: 'comment', tr: 'Yorum yazmak' };
    return <GatePanel compact gate={gate} what={what} {...(onSignIn ? { onSignIn } : {})} />;
  }

  const check = checkLength(text, REPLY_LIMIT);
  const send = async () => {
    setTried(true);
    if (sending || countdown.seconds > 0) return;
    if (check !== null) {
      area.current?.focus();
      return;
    }
    const trimmed = text.trim();
    setSending(true);
    setOutcome(null);
    setText('');
    try {
      await onSend(trimmed);
      setTried(false);
    } catch (failure) {
      const next = postErrorOutcome(toSiteError(failure));
      setText((typed) => (typed === '' ? trimmed : typed));
      setOutcome(next);
      if (next.kind === 'rate') countdown.start(next.retryAfter);
      area.current?.focus();
    } finally {
      setSending(false);
    }
  };

  const fieldMessage =
    outcome?.kind === 'fields' ? (Object.values(outcome.fields)[0] ?? outcome.message) : tried && !sending && check !== null ? checkMessage(check, REPLY_LIMIT) : null;
  let status: string;
  let tone: 'error' | 'wait' | 'plain' = 'error';
  if (fieldMessage) status = fieldMessage;
  else if (countdown.seconds > 0) {
    const wait = waitText(countdown.seconds);
    status = pickText(`Too many replies for now. Try again in ${wait}.`, `Şimdilik çok fazla yanıt. ${wait} sonra tekrar dene.`);
    tone = 'wait';
  } else if (outcome !== null && outcome.kind !== 'fields') status = outcome.message;
  else {
    status = counterText(text, REPLY_LIMIT);
    tone = 'plain';
  }
  const over = textLength(text) > REPLY_LIMIT.max;

  return (
    <div className="dc-reply-composer">
      <label className="dc-sr-only" htmlFor={fieldId}>
        {label}
      </label>
      <TextArea
        ref={area}
        id={fieldId}
        rows={3}
        value={text}
        placeholder={placeholder}
        invalid={fieldMessage !== null}
        aria-describedby={`${fieldId}-status`}
        onChange={(event) => {
          setText(event.target.value);
          if (outcome?.kind === 'fields') setOutcome(null);
        }}
        onKeyDown={(event) => {
          if (isSendKey(event)) {
            event.preventDefault();
            void send();
          } else if (event.key === 'Escape' && onCancel) {
            event.preventDefault();
            event.stopPropagation();
            onCancel();
          }
        }}
      />
      <div className="dc-reply-foot">
        <p id={`${fieldId}-status`} className="dc-status" data-tone={tone} data-over={over || undefined} role={tone === 'plain' ? undefined : 'alert'}>
          {status}
        </p>
        <div className="dc-reply-buttons">
          {onCancel ? (
            <Button variant="ghost" size="sm" onClick={onCancel}>
              {pickText('Cancel', 'Vazgeç')}
            </Button>
          ) : null}
          <Button variant="primary" size="sm" loading={sending} disabled={countdown.seconds > 0} onClick={() => void send()}>
            {countdown.seconds > 0 ? waitText(countdown.seconds) : pickText('Reply', 'Yanıtla')}
          </Button>
        </div>
      </div>
    </div>
  );
}
