// The chat's composer: a two-line text box stopped at 1000 characters with the mention
// suggestions above it, the hint line (the slow-mode countdown, the count from 900 characters,
// the slow-mode rule or the keys) and Send. Enter sends and Shift+Enter breaks the line, never
// while an input method composes; with the suggestions open, the arrows move through them
// (wrapping), Enter or Tab picks one and Escape closes them.
import { useId, useLayoutEffect, useMemo, useRef, useState, type KeyboardEvent, type RefObject } from 'react';
import { pickText } from '../../../i18n/text';
import type { CommunityPerson } from '../../../ipc/community-types';
import { StaffMark } from '../../../shell/site-kit';
import { isComposingKey, isSendKey, sendKeyOf } from '../../../shell/site-kit/send-key';
import { Button, classNames, Sigil } from '../../../ui';
import { CHAT_COUNT_FROM, CHAT_TEXT_LIMIT, countdownText } from './chat-model';
import { mentionSuggestions, pickMention, typedMention, type TypedMention } from './chat-mentions';

type Suggested = Pick<CommunityPerson, 'id' | 'name' | 'handle' | 'staff'>;

export interface ChatComposerProps {
  box: RefObject<HTMLTextAreaElement | null>;
  /** Sends the text; answers whether it went into the list (the box then empties). */
  onSend: (text: string) => boolean;
  /** The time slow mode still blocks, in ms; 0 when it does not. */
  remainingMs: number;
  /** The slow seconds that hold the user; 0 when slow mode is off or does not apply. */
  slow: number;
  /** The people a mention may name, first seen first: the owner, the senders, the members. */
  candidates: readonly (Suggested | null | undefined)[];
  ownHandle: string | null;
  /** The first "@" typed. */
  onMentionStart: () => void;
}

function hintText(remainingMs: number, length: number, slow: number): { text: string; over: boolean; countdown: boolean } {
  if (remainingMs > 0) {
    return {
      text: `${pickText('Slow mode is on. Your next message can go in', 'Yavaş mod açık. Sıradaki mesajına kalan:')} ${countdownText(remainingMs)}`,
      over: false,
      countdown: true,
    };
  }
  if (length >= CHAT_COUNT_FROM) return { text: `${length} / ${CHAT_TEXT_LIMIT}`, over: length > CHAT_TEXT_LIMIT, countdown: false };
  if (slow > 0) {
    return {
      text: pickText(
        `Slow mode: one message every ${slow} s. Enter sends, Shift+Enter starts a new line.`,
        `Yavaş mod: ${slow} sn’de bir mesaj. Enter gönderir, Shift+Enter yeni satır açar.`,
      ),
      over: false,
      countdown: false,
    };
  }
  return {
    text: pickText(
      'Enter sends, Shift+Enter starts a new line. Type @ to mention someone.',
      'Enter gönderir, Shift+Enter yeni satır açar. Birini anmak için @ yaz.',
    ),
    over: false,
    countdown: false,
  };
}

export function ChatComposer({ box, onSend, remainingMs, slow, candidates, ownHandle, onMentionStart }: ChatComposerProps) {
  const [text, setText] = useState('');
  const [mention, setMention] = useState<TypedMention | null>(null);
  const [active, setActive] = useState(0);
  const listId = useId();
  const hintId = useId();
  const blocked = remainingMs > 0;
  const suggestions = useMemo(() => (mention === null ? [] : mentionSuggestions(candidates, mention.query, ownHandle)), [mention, candidates, ownHandle]);
  const open = suggestions.length > 0;
  const hint = hintText(remainingMs, text.length, slow);

  const look = (value: string, caret: number | null) => {
    const found = caret === null ? null : typedMention(value.slice(0, caret));
    if (found !== null) onMentionStart();
    setMention(found);
    setActive(0);
  };

  const send = () => {
    if (blocked || !onSend(text)) return;
    setText('');
    setMention(null);
  };

  // Where the caret goes once a picked mention's text is in the box: placed as that text is
  // committed, before the next key can be typed at the old place.
  const caretAfterPick = useRef<number | null>(null);
  useLayoutEffect(() => {
    const element = box.current;
    const caret = caretAfterPick.current;
    if (caret === null || element === null) return;
    caretAfterPick.current = null;
    if (document.activeElement !== element) element.focus();
    element.setSelectionRange(caret, caret);
  }, [box, text]);

  const pick = (person: Suggested) => {
    const element = box.current;
    if (mention === null || !person.handle || element === null) return;
    const caret = element.selectionStart ?? text.length;
    const next = pickMention(text, caret, mention, person.handle);
    caretAfterPick.current = next.caret;
    setText(next.text);
    setMention(null);
  };

  const onKeyDown = (event: KeyboardEvent<HTMLTextAreaElement>) => {
    const pressed = sendKeyOf(event);
    const composing = isComposingKey(pressed);
    if (open && !composing) {
      if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
        event.preventDefault();
        const step = event.key === 'ArrowDown' ? 1 : -1;
        setActive((current) => (current + step + suggestions.length) % suggestions.length);
        return;
      }
      if ((event.key === 'Enter' || event.key === 'Tab') && !event.shiftKey) {
        event.preventDefault();
        const chosen = suggestions[active] ?? suggestions[0];
        if (chosen) pick(chosen);
        return;
      }
      if (event.key === 'Escape') {
        event.preventDefault();
        setMention(null);
        return;
      }
    }
    if (!isSendKey(pressed)) return;
    event.preventDefault();
    send();
  };

  const optionId = (index: number) => `${listId}-${index}`;
  return (
    <div className="cc-composer">
      {open ? (
        <ul className="cc-suggestions" id={listId} role="listbox" aria-label={pickText('People to mention', 'Anılacak kişiler')}>
          {suggestions.map((person, index) => (
            <li
              key={person.handle ?? person.id}
              id={optionId(index)}
              role="option"
              aria-selected={index === active}
              className="cc-suggestion"
              // Keeps the focus in the box, so that the list stays open until the pick.
              onMouseDown={(event) => event.preventDefault()}
              onClick={() => pick(person)}
            >
              <Sigil name={person.handle ?? person.name} size={20} />
              <span className="cc-suggestion-name">{person.name}</span>
              <span className="cc-suggestion-handle">@{person.handle}</span>
              {person.staff ? <StaffMark /> : null}
            </li>
          ))}
        </ul>
      ) : null}
      <div className="cc-composer-row">
        <label className="sr-only" htmlFor={`${listId}-box`}>
          {pickText('Your message', 'Mesajın')}
        </label>
        <textarea
          ref={box}
          id={`${listId}-box`}
          className="cc-box"
          rows={2}
          maxLength={CHAT_TEXT_LIMIT}
          value={text}
          placeholder={pickText('Write a message', 'Bir mesaj yaz')}
          aria-describedby={hintId}
          aria-autocomplete="list"
          aria-expanded={open}
          aria-controls={open ? listId : undefined}
          aria-activedescendant={open ? optionId(active) : undefined}
          onChange={(event) => {
            setText(event.target.value);
            look(event.target.value, event.target.selectionStart);
          }}
          onSelect={(event) => {
            const element = event.currentTarget;
            if (mention !== null) look(element.value, element.selectionStart);
          }}
          onKeyDown={onKeyDown}
          onBlur={() => setMention(null)}
        />
        <Button variant="primary" disabled={blocked || text.trim() === ''} onClick={send}>
          {pickText('Send', 'Gönder')}
        </Button>
      </div>
      <p className={classNames('cc-hint', hint.over && 'cc-hint-over')} id={hintId} data-countdown={hint.countdown || undefined}>
        {hint.text}
      </p>
    </div>
  );
}
