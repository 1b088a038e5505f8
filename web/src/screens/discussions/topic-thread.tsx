// The thread of an open topic: its body, the head with the reply count, the topic's actions and
// its report button, the loaded replies with their votes, the replies sent in this visit, and at
// the foot the reply composer (or the scope's gate, or the closed note of a locked topic).
import { useEffect, useMemo, type ReactNode } from 'react';
import { Flag, Lock } from 'lucide-react';
import { pickText } from '../../i18n/text';
import { RetryNotice } from '../../shell/site-kit/retry-notice';
import { StaffMark } from '../../shell/site-kit/staff-mark';
import { IconButton } from '../../ui';
import { useDataLoader } from './data-loader';
import type { CommentsLoad, DiscussionShared, ReplyRow, TopicView } from './discussion-model';
import { memberName, replyCountText } from './discussion-text';
import { LocalReplies } from './local-replies';
import { ReplyComposer } from './reply-composer';
import { MetaDot, PlaceholderRows, RelativeTime } from './row-parts';
import { SiteText } from './site-text';
import { VoteToggle } from './vote-toggle';

export interface TopicThreadProps {
  topic: TopicView;
  loadComments: CommentsLoad;
  shared: DiscussionShared & { settle?: (key: string, loaded: readonly string[]) => void };
  /** Stands where the reply composer would, for a viewer who may not reply here. */
  replyGate?: ReactNode;
  actions?: ReactNode;
}

function ReplyItem({ reply, shared }: { reply: ReplyRow; shared: TopicThreadProps['shared'] }) {
  const name = memberName(reply.name);
  const entry = shared.votes[`comment:${reply.id}`];
  return (
    <li className="dc-reply">
      <p className="dc-meta">
        <span className="dc-name">{name}</span>
        {reply.staff ? <StaffMark /> : null}
        <MetaDot />
        <RelativeTime at={reply.at} />
        <span className="dc-meta-end">
          {shared.onReport ? (
            <IconButton
              size="sm"
              label={pickText(`Report the reply by ${name}`, `${name} yanıtını şikâyet et`)}
              icon={<Flag aria-hidden />}
              onClick={() => shared.onReport?.({ kind: 'yorum', id: reply.id, label: pickText(`the reply by ${name}`, `${name} yanıtı`) })}
            />
          ) : null}
          <VoteToggle
            voted={entry?.voted ?? reply.voted}
            votes={entry?.votes ?? reply.votes}
            pending={entry?.pending ?? false}
            label={pickText(`the reply by ${name}`, `${name} yanıtı`)}
            onToggle={() => shared.vote('comment', reply.id, { voted: reply.voted, votes: reply.votes })}
          />
        </span>
      </p>
      <SiteText text={reply.text} />
    </li>
  );
}

export function TopicThread({ topic, loadComments, shared, replyGate, actions }: TopicThreadProps) {
  const key = `topic:${topic.id}`;
  const replies = useDataLoader(`thread:${topic.id}`, () => loadComments(topic.id));
  const loaded = replies.value;
  const loadedIds = useMemo(() => (loaded ?? []).map((reply) => reply.id), [loaded]);
  const { settle } = shared;
  useEffect(() => {
    if (loaded !== null) settle?.(key, loadedIds);
  }, [key, loaded, loadedIds, settle]);

  const held = new Set(loadedIds);
  const local = (shared.local[key] ?? []).filter((reply) => !held.has(reply.id));
  const count = topic.replies + local.filter((reply) => reply.state === 'sent').length;
  const title = `“${topic.title}”`;

  let list: ReactNode;
  if (replies.status === 'loading') {
    list = <PlaceholderRows label={pickText('Loading replies', 'Yanıtlar yükleniyor')} count={2} rowClass="dc-reply dc-reply-placeholder" widths={['24%', '80%']} />;
  } else if (replies.status === 'failed') {
    list = <RetryNotice text={pickText('Replies could not load.', 'Yanıtlar yüklenemedi.')} onRetry={replies.retry} />;
  } else if ((loaded ?? []).length === 0 && local.length === 0) {
    list = (
      <p className="dc-quiet">
        {topic.locked ? pickText('No replies. This topic is closed.', 'Yanıt yok. Bu konu kapalı.') : pickText('No replies yet. Be the first to answer.', 'Henüz yanıt yok. İlk yanıtı sen yaz.')}
      </p>
    );
  } else {
    list = (
      <ul className="dc-replies">
        {(loaded ?? []).map((reply) => (
          <ReplyItem key={reply.id} reply={reply} shared={shared} />
        ))}
      </ul>
    );
  }

  let foot: ReactNode;
  if (topic.locked) {
    foot = (
      <p className="dc-closed">
        <Lock aria-hidden className="dc-icon" />
        {pickText('This topic is closed to new replies.', 'Bu konu yeni yanıtlara kapalı.')}
      </p>
    );
  } else if (replyGate !== undefined && replyGate !== null) {
    foot = replyGate;
  } else {
    foot = (
      <ReplyComposer
        fieldId={`reply-${topic.id}`}
        label={pickText(`Reply to ${title}`, `${title} konusuna yanıt yaz`)}
        placeholder={pickText('Write a reply…', 'Bir yanıt yaz…')}
        needsVerified
        {...(shared.onSignIn ? { onSignIn: shared.onSignIn } : {})}
        onSend={(text) => shared.send(key, { target: `konu:${topic.id}`, kind: 'Yorum' }, text)}
      />
    );
  }

  return (
    <div className="dc-thread" data-thread={topic.id}>
      {topic.body.trim() !== '' ? <SiteText className="dc-body" text={topic.body} /> : null}
      <div className="dc-thread-head">
        <h3 className="dc-thread-count">{replyCountText(count)}</h3>
        <div className="dc-thread-actions">
          {actions}
          {shared.onReport ? (
            <IconButton
              size="sm"
              label={pickText('Report topic', 'Konuyu şikâyet et')}
              icon={<Flag aria-hidden />}
              onClick={() => shared.onReport?.({ kind: 'konu', id: topic.id, label: pickText(`the topic ${title}`, `${title} konusu`) })}
            />
          ) : null}
        </div>
      </div>
      {list}
      <LocalReplies replies={local} />
      {foot}
    </div>
  );
}
