// The chat section of a community page for its members: the scrolling list of messages (earlier
// messages on request, the new-messages divider, day lines, groups, the jump button while new
// messages wait below), the polite live region, and the composer or what stands in its place (the
// read-only line, the sign-in or verify gate).
import { useLayoutEffect, useMemo, useRef, type ReactNode } from 'react';
import { useLanguage } from '../../../i18n/language';
import { pickText } from '../../../i18n/text';
import type { ChatMessage, CommunityPerson } from '../../../ipc/community-types';
import type { SessionGate } from '../../../ipc/session-store';
import { isMotionReduced } from '../../../shell/motion';
import { communityErrorText, GatePanel, RetryNotice } from '../../../shell/site-kit';
import { Button, Skeleton } from '../../../ui';
import { ChatComposer } from './chat-composer';
import { ChatMessageRow } from './chat-message';
import { mentionsHandle } from './chat-mentions';
import { BOTTOM_TOLERANCE_PX, chatRows, DIVIDER_MARGIN_PX, dividerBefore, isConfirmed, mayDeleteOwn, ownHandleOf } from './chat-model';
import { useCommunityChat, type ChatCalls } from './use-community-chat';
import './chat.css';

/** What the page's report dialog is opened with for a chat message. */
export interface ChatReportTarget {
  kind: 'sohbet';
  id: number;
  community: string;
  label: string;
}

export interface CommunityChatPanelProps {
  communityId: string;
  communityName: string;
  /** The community record's `can.chat`. */
  canWrite: boolean;
  /** The community record's slow seconds. */
  slow: number | null;
  owner: CommunityPerson | null;
  /** The community record's `can.owner`: slow mode does not hold the owner. */
  isOwner: boolean;
  /** The session's gate before writing. */
  gate: SessionGate;
  onReport: (target: ChatReportTarget) => void;
  onSignIn?: () => void;
  /** The management action beside someone else's message; `removed` drops it from the list. */
  modActions?: (message: ChatMessage, removed: () => void) => ReactNode;
  calls?: ChatCalls;
}

const WRITE_PURPOSE = { en: 'write in the chat', tr: 'Sohbete yazmak' };

function LoadingMessages() {
  return (
    <ol className="cc-loading" aria-hidden>
      {[false, false, true, false].map((mine, index) => (
        <li key={index} className="cc-message" data-mine={mine || undefined} data-head>
          <Skeleton shape="text" width="6rem" />
          <Skeleton className="cc-loading-bubble" width={mine ? '14rem' : '20rem'} />
        </li>
      ))}
    </ol>
  );
}

export function CommunityChatPanel(props: CommunityChatPanelProps) {
  useLanguage();
  const { communityId, communityName, canWrite, owner, gate, onReport, onSignIn, modActions } = props;
  const chat = useCommunityChat({ communityId, slow: props.slow, canWrite, isOwner: props.isOwner }, props.calls);
  const list = useRef<HTMLDivElement>(null);
  const divider = useRef<HTMLLIElement>(null);
  const box = useRef<HTMLTextAreaElement>(null);
  const keepDistance = useRef(0);
  const { entries, reader, scrollAsk, caughtUp } = chat;

  const dividerId = useMemo(() => dividerBefore(entries, chat.mark), [entries, chat.mark]);
  const rows = useMemo(() => chatRows(entries, dividerId), [entries, dividerId]);
  const ownHandle = useMemo(() => ownHandleOf(entries), [entries]);
  const candidates = useMemo(() => [owner, ...entries.map((entry) => entry.sender), ...chat.members], [owner, entries, chat.members]);

  const noteBottom = () => {
    const element = list.current;
    if (element === null) return;
    const atBottom = element.scrollHeight - element.scrollTop - element.clientHeight <= BOTTOM_TOLERANCE_PX;
    reader.current.atBottom = atBottom;
    if (atBottom) caughtUp();
  };

  // After the messages change, the list scrolls once as it was asked.
  useLayoutEffect(() => {
    const element = list.current;
    const ask = scrollAsk.current;
    if (element === null || ask === null) return;
    scrollAsk.current = null;
    if (ask === 'keep') {
      element.scrollTop = element.scrollHeight - keepDistance.current;
    } else if (ask === 'divider' && divider.current !== null) {
      element.scrollTop = Math.max(0, divider.current.offsetTop - DIVIDER_MARGIN_PX);
    } else {
      element.scrollTop = element.scrollHeight;
    }
    noteBottom();
    // noteBottom reads refs only.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [entries, chat.status, scrollAsk]);

  const earlier = () => {
    const element = list.current;
    if (element !== null) keepDistance.current = element.scrollHeight - element.scrollTop;
    chat.earlier();
  };

  const jump = () => {
    const element = list.current;
    element?.scrollTo({ top: element.scrollHeight, behavior: isMotionReduced() ? 'auto' : 'smooth' });
    caughtUp();
    box.current?.focus();
  };

  const report = (message: ChatMessage, name: string) =>
    onReport({ kind: 'sohbet', id: message.id, community: communityId, label: pickText(`the message from ${name}`, `${name} mesajı`) });

  const remove = async (message: number) => {
    const error = await chat.deleteOwn(message);
    if (error === null) box.current?.focus();
    return error;
  };

  if (chat.status === 'loading') {
    return (
      <section className="cc-chat" aria-busy="true">
        <div className="cc-list">
          <LoadingMessages />
        </div>
      </section>
    );
  }

  if (chat.status === 'error' && chat.failure !== null) {
    const { failure } = chat;
    const locked = failure.kind === 'forbidden' || failure.kind === 'notFound';
    return (
      <section className="cc-chat">
        {locked ? (
          <p className="cc-locked" role="status">
            {communityErrorText(failure, 'chat')}
          </p>
        ) : (
          <RetryNotice
            text={failure.kind === 'unauthenticated' ? communityErrorText(failure, 'chat') : pickText('The chat could not load.', 'Sohbet yüklenemedi.')}
            onRetry={chat.reload}
          />
        )}
      </section>
    );
  }

  const remainingMs = chat.blockedUntil > chat.now ? chat.blockedUntil - chat.now : 0;
  const writeGate = chat.sendGate ?? gate;
  let composer: ReactNode;
  if (!canWrite) {
    composer = <p className="cc-read-only">{pickText('This community is read-only for now.', 'Bu topluluk şu an yalnız okunuyor.')}</p>;
  } else if (writeGate !== null) {
    composer = <GatePanel gate={writeGate} what={WRITE_PURPOSE} onSignIn={onSignIn} compact />;
  } else {
    composer = (
      <ChatComposer
        box={box}
        onSend={chat.send}
        remainingMs={remainingMs}
        slow={chat.slowApplies ? chat.slow : 0}
        candidates={candidates}
        ownHandle={ownHandle}
        onMentionStart={chat.wantMembers}
      />
    );
  }

  return (
    <section className="cc-chat">
      <div
        ref={list}
        className="cc-list"
        role="region"
        tabIndex={0}
        aria-label={pickText(`Chat of ${communityName}`, `${communityName} sohbeti`)}
        onScroll={noteBottom}
      >
        {chat.more ? (
          <Button className="cc-earlier" variant="ghost" size="sm" loading={chat.loadingEarlier} onClick={earlier}>
            {pickText('Load earlier messages', 'Daha eski mesajlar')}
          </Button>
        ) : null}
        {entries.length === 0 ? (
          <p className="cc-empty">{pickText('Nobody has written here yet. Say hello first.', 'Burada henüz kimse yazmadı. İlk merhaba senden olsun.')}</p>
        ) : (
          <ol className="cc-messages" aria-label={pickText('Chat messages', 'Sohbet mesajları')}>
            {rows.map((row) => {
              if (row.kind === 'day') {
                return (
                  <li key={row.key} className="cc-day">
                    {row.label}
                  </li>
                );
              }
              if (row.kind === 'divider') {
                return (
                  <li key={row.key} ref={divider} className="cc-divider">
                    <span>{pickText('New messages', 'Yeni mesajlar')}</span>
                  </li>
                );
              }
              const { entry } = row;
              const other = isConfirmed(entry) && !entry.mine ? entry : null;
              return (
                <ChatMessageRow
                  key={row.key}
                  entry={entry}
                  head={row.head}
                  mentioned={other !== null && mentionsHandle(entry.text, ownHandle)}
                  deletable={mayDeleteOwn(entry, canWrite, chat.now)}
                  blocked={remainingMs > 0}
                  onReport={report}
                  onDelete={remove}
                  onRetry={chat.retry}
                  onRemove={chat.discard}
                  modAction={other && modActions ? modActions(other, () => chat.dropMessage(other.id)) : null}
                />
              );
            })}
          </ol>
        )}
        {chat.unseen ? (
          <Button className="cc-jump" variant="primary" size="sm" onClick={jump}>
            {pickText('New messages', 'Yeni mesajlar')}
          </Button>
        ) : null}
      </div>
      <p className="sr-only" aria-live="polite">
        {chat.announcement}
      </p>
      {composer}
    </section>
  );
}
