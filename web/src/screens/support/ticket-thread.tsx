// One request's thread: its head, the actions of an unresolved ticket, the notice and the
// action banner, the public topic of a suggestion, the messages and status events, and the
// reply form. Actions run one at a time; an answer after the view was left is dropped.
import { useCallback, useEffect, useRef, useState } from 'react';
import { SITE_URL } from '../../config/build-settings';
import { formatNumber } from '../../i18n/format';
import { countNoun, pickText } from '../../i18n/text';
import { toSiteError } from '../../ipc/site-call';
import type { SiteErrorRecord } from '../../ipc/site-errors';
import type { TicketMessage, TicketThread } from '../../ipc/support-types';
import { useContentActions } from '../../shell/links/content-actions';
import { StaffMark } from '../../shell/site-kit/staff-mark';
import { Button, Dialog } from '../../ui';
import { BackButton, CountedLabel, ErrorBanner, FieldProblem, LoadingRows, StatePanel, StatusBadge } from './support-parts';
import type { SupportCalls } from './support-calls';
import { deskDate, messageTime } from './support-dates';
import { cleanLength, cleanText, isTransactionId, NOTICE_MS, REPLY_LENGTH, replyProblem, shownProblem } from './support-rules';
import { kindLabel, problemText, statusBadge, supportErrorText, type SupportErrorContext } from './support-texts';

export interface TicketThreadProps {
  id: string;
  notice: string | null;
  calls: Pick<SupportCalls, 'ticket' | 'reply' | 'close' | 'allowPublic'>;
  onBack: () => void;
  onLoaded: (id: string) => void;
  onAccountNeeded: (error: SiteErrorRecord) => void;
}

type Load = { state: 'loading' } | { state: 'ready'; thread: TicketThread } | { state: 'error'; error: SiteErrorRecord };
type Action = 'reply' | 'close' | 'share';

const HIDDEN_BODY = '[gizlendi]';
const TRANSACTION_PREFIX = 'İşlem kimliği: ';

/** The words a message body shows: hidden bodies and transaction lines in the user's language. */
export function messageBodyText(body: string): string {
  if (body.trim() === HIDDEN_BODY) return pickText('Hidden by the ZUV team, for example because it contained a password.', 'ZUV ekibi tarafından gizlendi; örneğin bir şifre içerdiği için.');
  if (body.startsWith(TRANSACTION_PREFIX)) {
    const id = body.slice(TRANSACTION_PREFIX.length).trim();
    if (isTransactionId(id)) return pickText(`Transaction id: ${id}`, `İşlem kimliği: ${id}`);
  }
  return body;
}

function MessageEntry({ message }: { message: TicketMessage }) {
  if (message.event) {
    return (
      <li className="hd-event">
        <span>{pickText(`ZUV team marked this ${statusBadge(message.event).text}`, `ZUV ekibi durumu ${statusBadge(message.event).text} yaptı`)}</span>
        <time className="hd-time">{messageTime(message.at)}</time>
      </li>
    );
  }
  return (
    <li className="hd-message" data-from={message.staff ? 'team' : 'you'}>
      <div className="hd-message-head">
        {message.staff ? <StaffMark className="hd-message-who" /> : <span className="hd-message-who">{pickText('You', 'Sen')}</span>}
        <time className="hd-time">{messageTime(message.at)}</time>
      </div>
      <p className="hd-message-body">{messageBodyText(message.body)}</p>
    </li>
  );
}

export function TicketThreadView({ id, notice: firstNotice, calls, onBack, onLoaded, onAccountNeeded }: TicketThreadProps) {
  const [load, setLoad] = useState<Load>({ state: 'loading' });
  const [notice, setNotice] = useState<string | null>(firstNotice);
  const [banner, setBanner] = useState<string | null>(null);
  const [running, setRunning] = useState<Action | null>(null);
  const [reply, setReply] = useState('');
  const [attempted, setAttempted] = useState(false);
  const [confirmShare, setConfirmShare] = useState(false);
  const request = useRef(0);
  const shown = useRef(true);
  const focused = useRef(false);
  const heading = useRef<HTMLHeadingElement>(null);
  const replyField = useRef<HTMLTextAreaElement>(null);
  const { openLink } = useContentActions();

  useEffect(() => {
    shown.current = true;
    return () => {
      shown.current = false;
    };
  }, []);

  useEffect(() => {
    if (notice === null) return;
    const timer = setTimeout(() => setNotice(null), NOTICE_MS);
    return () => clearTimeout(timer);
  }, [notice]);

  const fetchThread = useCallback(() => {
    const number = ++request.current;
    calls.ticket(id).then(
      (thread) => {
        if (!shown.current || number !== request.current) return;
        setLoad({ state: 'ready', thread });
        onLoaded(id);
      },
      (failure: unknown) => {
        if (!shown.current || number !== request.current) return;
        const error = toSiteError(failure);
        setLoad((current) => (current.state === 'ready' ? current : { state: 'error', error }));
        if (error.kind === 'unauthenticated' || error.kind === 'emailUnverified') onAccountNeeded(error);
      },
    );
  }, [calls, id, onLoaded, onAccountNeeded]);

  useEffect(() => fetchThread(), [fetchThread]);

  useEffect(() => {
    if (load.state === 'ready' && !focused.current) {
      focused.current = true;
      heading.current?.focus();
    }
  }, [load]);

  const act = (action: Action, call: () => Promise<unknown>, done: string, after?: () => void) => {
    if (running !== null) return;
    setBanner(null);
    setRunning(action);
    call().then(
      () => {
        if (!shown.current) return;
        setRunning(null);
        after?.();
        setNotice(done);
        fetchThread();
      },
      (failure: unknown) => {
        if (!shown.current) return;
        setRunning(null);
        const error = toSiteError(failure);
        setBanner(supportErrorText(error, action as SupportErrorContext));
        onAccountNeeded(error);
      },
    );
  };

  if (load.state !== 'ready') {
    return (
      <div className="hd-thread-page">
        <BackButton onBack={onBack} />
        {load.state === 'loading' ? (
          <LoadingRows label={pickText('Loading the request', 'Kayıt yükleniyor')} />
        ) : load.error.kind === 'notFound' ? (
          <StatePanel
            title={pickText('Request not found', 'Kayıt bulunamadı')}
            actions={
              <Button variant="secondary" onClick={onBack}>
                {pickText('Back to my requests', 'Kayıtlarıma dön')}
              </Button>
            }
          >
            {pickText('It may have been removed: resolved requests are kept for 180 days.', 'Kaldırılmış olabilir: çözülen kayıtlar 180 gün saklanır.')}
          </StatePanel>
        ) : (
          <StatePanel
            title={pickText('This request did not load', 'Bu kayıt yüklenmedi')}
            tone="alert"
            actions={
              <Button variant="secondary" onClick={fetchThread}>
                {pickText('Try again', 'Tekrar dene')}
              </Button>
            }
          >
            {supportErrorText(load.error, 'thread')}
          </StatePanel>
        )}
      </div>
    );
  }

  const { ticket, messages, topic } = load.thread;
  const resolved = ticket.status === 'cozuldu';
  const canShare = !resolved && ticket.kind === 'oneri' && !ticket.shareable && !topic;
  const problem = replyProblem(reply);
  const shownReply = shownProblem(problem, attempted);
  const sendReply = () => {
    setAttempted(true);
    if (problem !== null || running !== null) {
      replyField.current?.focus();
      return;
    }
    act('reply', () => calls.reply(id, cleanText(reply)), pickText('Message sent.', 'Mesaj gönderildi.'), () => {
      setReply('');
      setAttempted(false);
    });
  };
  const topicAddress = topic?.community ? `${SITE_URL}/c/${encodeURIComponent(topic.community)}?topic=${encodeURIComponent(topic.id)}` : null;

  return (
    <div className="hd-thread-page">
      <BackButton onBack={onBack} />
      <header className="hd-thread-head">
        <div className="hd-thread-title-line">
          <h2 className="hd-thread-title" id="hd-thread-title" tabIndex={-1} ref={heading}>
            {ticket.subject}
          </h2>
          <StatusBadge badge={statusBadge(ticket.status)} />
        </div>
        <p className="hd-row-meta">
          <span className="hd-row-no">{ticket.no}</span> · {kindLabel(ticket.kind)} · {pickText('Opened', 'Açıldı')} {deskDate(ticket.openedAt)}
        </p>
        {!resolved ? (
          <div className="hd-thread-actions">
            <Button variant="secondary" size="sm" loading={running === 'close'} disabled={running !== null && running !== 'close'} onClick={() => act('close', () => calls.close(id), pickText('Marked as resolved.', 'Çözüldü olarak işaretlendi.'))}>
              {pickText('Mark as resolved', 'Çözüldü olarak işaretle')}
            </Button>
            {canShare ? (
              <Button variant="ghost" size="sm" loading={running === 'share'} disabled={running !== null && running !== 'share'} onClick={() => setConfirmShare(true)}>
                {pickText('Allow sharing publicly', 'Herkese açık paylaşıma izin ver')}
              </Button>
            ) : null}
          </div>
        ) : null}
      </header>
      {notice !== null ? (
        <p className="hd-notice" role="status">
          {notice}
        </p>
      ) : null}
      <ErrorBanner text={banner} />
      {ticket.kind === 'oneri' && ticket.shareable && !topic ? (
        <p className="hd-note hd-shared">{pickText('You allowed this suggestion to be shared publicly under your name.', 'Bu önerinin senin adınla herkese açık paylaşılmasına izin verdin.')}</p>
      ) : null}
      {topic ? (
        <p className="hd-note hd-topic">
          {topicAddress && openLink ? (
            <button type="button" className="hd-topic-link" onClick={() => openLink(topicAddress)}>
              {pickText('The team turned this suggestion into a community topic', 'Ekip bu öneriyi bir topluluk konusuna çevirdi')}
            </button>
          ) : (
            <span>{pickText('The team turned this suggestion into a community topic', 'Ekip bu öneriyi bir topluluk konusuna çevirdi')}</span>
          )}
          {' · '}
          {formatNumber(topic.votes)}
          {countNoun(topic.votes, [' vote', ' votes'], ' oy')}
          {' · '}
          {formatNumber(topic.replies)}
          {countNoun(topic.replies, [' reply', ' replies'], ' yanıt')}
        </p>
      ) : null}
      <ol className="hd-messages">
        {messages.map((message, index) => (
          <MessageEntry key={`${message.id}-${index}`} message={message} />
        ))}
      </ol>
      <form
        className="hd-reply"
        noValidate
        onSubmit={(event) => {
          event.preventDefault();
          sendReply();
        }}
      >
        {resolved ? <p className="hd-note">{pickText('This request is resolved. Writing again reopens it.', 'Bu kayıt çözüldü. Yeniden yazarsan tekrar açılır.')}</p> : null}
        <CountedLabel htmlFor="hd-reply-text" label={pickText('Reply', 'Yanıt')} length={cleanLength(reply)} max={REPLY_LENGTH.max} />
        <textarea
          id="hd-reply-text"
          className="hd-input hd-textarea"
          rows={4}
          ref={replyField}
          value={reply}
          aria-invalid={shownReply ? true : undefined}
          aria-describedby={shownReply ? 'hd-problem-reply' : undefined}
          onChange={(event) => {
            setReply(event.target.value);
            setBanner(null);
          }}
        />
        <FieldProblem id="hd-problem-reply" text={shownReply ? problemText('reply', shownReply) : null} />
        <div className="hd-actions">
          <Button type="submit" variant="primary" loading={running === 'reply'} disabled={running !== null && running !== 'reply'}>
            {resolved ? pickText('Send and reopen', 'Gönder ve yeniden aç') : pickText('Send', 'Gönder')}
          </Button>
        </div>
      </form>
      <Dialog
        open={confirmShare}
        onClose={() => setConfirmShare(false)}
        size="sm"
        title={pickText('Share this suggestion publicly?', 'Bu öneri herkese açık paylaşılsın mı?')}
        description={pickText('The team may publish it as a community topic under your name. This cannot be undone.', 'Ekip bunu senin adınla bir topluluk konusu olarak yayımlayabilir. Bu geri alınamaz.')}
        footer={
          <>
            <Button variant="secondary" onClick={() => setConfirmShare(false)}>
              {pickText('Cancel', 'Vazgeç')}
            </Button>
            <Button
              variant="primary"
              onClick={() => {
                setConfirmShare(false);
                act('share', () => calls.allowPublic(id), pickText('Sharing allowed.', 'Paylaşıma izin verildi.'));
              }}
            >
              {pickText('Allow', 'İzin ver')}
            </Button>
          </>
        }
      />
    </div>
  );
}
