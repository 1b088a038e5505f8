// The message composer of both conversation views: a text box of at most 2000 characters with
// a counter from 1800 on, Enter to send and Shift+Enter for a new line (never while an input
// method composes), and, for a caller that asks for it, the text put back after a failed send
// unless the user has typed a new one meanwhile.
import { useId, useRef, useState, type KeyboardEvent } from 'react';
import { pickText } from '../../../i18n/text';
import { sendKeyOf } from '../../../shell/site-kit/send-key';
import { Button } from '../../../ui';
import { counterText, isSendKey, MESSAGE_LIMIT, textAfterFailure } from './composer-rules';

export interface ComposerProps {
  /** The caller's send; answers whether it succeeded. */
  onSend: (text: string) => Promise<boolean>;
  label: string;
  disabled?: boolean;
  hint?: string;
  /** Whether the text is put back after a failure. */
  restore: boolean;
}

export function Composer({ onSend, label, disabled = false, hint, restore }: ComposerProps) {
  const [text, setText] = useState('');
  const box = useRef<HTMLTextAreaElement>(null);
  const typed = useRef(text);
  typed.current = text;
  const hintId = useId();
  const counter = counterText(text.length);
  const blank = text.trim() === '';

  const send = () => {
    const sending = typed.current.trim();
    if (disabled || sending === '') return;
    typed.current = '';
    setText('');
    void onSend(sending).then((sent) => {
      if (!sent) setText((current) => textAfterFailure(current, sending, restore));
      box.current?.focus();
    });
  };

  const onKeyDown = (event: KeyboardEvent<HTMLTextAreaElement>) => {
    if (!isSendKey(sendKeyOf(event))) return;
    event.preventDefault();
    send();
  };

  return (
    <div className="pm-composer">
      <div className="pm-composer-row">
        <textarea
          ref={box}
          className="pm-composer-box"
          rows={2}
          maxLength={MESSAGE_LIMIT}
          value={text}
          disabled={disabled}
          placeholder={pickText('Write a message', 'Bir mesaj yaz')}
          aria-label={label}
          aria-describedby={hintId}
          onChange={(event) => setText(event.target.value)}
          onKeyDown={onKeyDown}
        />
        <span className="pm-composer-count" aria-live="polite">
          {counter}
        </span>
        <Button variant="primary" disabled={disabled || blank} onClick={send}>
          {pickText('Send', 'Gönder')}
        </Button>
      </div>
      <p className="pm-composer-hint" id={hintId}>
        {hint ?? pickText('Enter sends, Shift + Enter adds a line.', 'Enter gönderir, Shift + Enter satır ekler.')}
      </p>
    </div>
  );
}
