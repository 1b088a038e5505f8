// The latest comments left on skills: each with what it is on, its text, the author and time,
// a vote, the replies sent in this visit and, for a comment on a skill that is no reply itself,
// a reply composer (one open at a time).
import { useState, type ReactNode } from 'react';
import { useLanguage } from '../../i18n/language';
import { pickText } from '../../i18n/text';
import { RetryNotice } from '../../shell/site-kit/retry-notice';
import { StaffMark } from '../../shell/site-kit/staff-mark';
import { Button, EmptyState } from '../../ui';
import { useDataLoader } from './data-loader';
import { publicCommentsLoad } from './discussion-loaders';
import type { CommentsLoad, DiscussionShared, ReplyRow } from './discussion-model';
import { isReplyKind, memberName } from './discussion-text';
import { LocalReplies } from './local-replies';
import { ReplyComposer } from './reply-composer';
import { MetaDot, PlaceholderRows, RelativeTime } from './row-parts';
import { SiteText } from './site-text';
import { VoteToggle } from './vote-toggle';

export interface SkillCommentsProps {
  load?: CommentsLoad;
  shared: DiscussionShared;
}

function CommentItem({ comment, shared, open, onToggle }: { comment: ReplyRow; shared: DiscussionShared; open: boolean; onToggle: () => void }) {
  const name = memberName(comment.name);
  const skill = comment.skill ?? '';
  const key = `comment:${comment.id}`;
  const entry = shared.votes[key];
  const canReply = skill !== '' && !isReplyKind(comment.kind);
  return (
    <li className="dc-comment" data-comment={comment.id}>
      <p className="dc-reference">{skill !== '' ? pickText(`on ${skill}`, `şunda: ${skill}`) : pickText('General feedback', 'Genel geri bildirim')}</p>
      <SiteText text={comment.text} />
      <div className="dc-meta">
        <span className="dc-name">{name}</span>
        {comment.staff ? <StaffMark /> : null}
        <MetaDot />
        <RelativeTime at={comment.at} />
        <span className="dc-meta-end">
          {canReply ? (
            <Button variant="ghost" size="sm" aria-expanded={open} onClick={onToggle}>
              {pickText('Reply', 'Yanıtla')}
            </Button>
          ) : null}
          <VoteToggle
            voted={entry?.voted ?? comment.voted}
            votes={entry?.votes ?? comment.votes}
            pending={entry?.pending ?? false}
            label={`the comment by ${name}`}
            labelTr={`${name} yorumu`}
            onToggle={() => shared.vote('comment', comment.id, { voted: comment.voted, votes: comment.votes })}
          />
        </span>
      </div>
      <LocalReplies replies={shared.local[key] ?? []} />
      {open && canReply ? (
        <ReplyComposer
          fieldId={`cm-reply-${comment.id}`}
          label={pickText(`Reply to the comment on ${skill}`, `${skill} yorumuna yanıt yaz`)}
          placeholder={pickText(`Reply about ${skill}…`, `${skill} hakkında yanıt yaz…`)}
          needsVerified={false}
          {...(shared.onSignIn ? { onSignIn: shared.onSignIn } : {})}
          onCancel={onToggle}
          onSend={async (text) => {
            await shared.send(key, { target: skill, parent: comment.id }, text);
            onToggle();
          }}
        />
      ) : null}
    </li>
  );
}

export function SkillComments({ load = publicCommentsLoad, shared }: SkillCommentsProps) {
  useLanguage();
  const comments = useDataLoader('skill-comments', () => load(null));
  const [open, setOpen] = useState<string | null>(null);

  let body: ReactNode;
  if (comments.status === 'loading') {
    body = (
      <PlaceholderRows
        label={pickText('Loading skill comments', 'Skill yorumları yükleniyor')}
        count={6}
        rowClass="dc-comment dc-comment-placeholder"
        widths={['18%', '72%', '30%']}
      />
    );
  } else if (comments.status === 'failed') {
    body = <RetryNotice text={pickText('Skill comments could not load.', 'Skill yorumları yüklenemedi.')} onRetry={comments.retry} />;
  } else if ((comments.value ?? []).length === 0) {
    body = (
      <EmptyState
        className="dc-empty"
        title={pickText('No skill comments yet', 'Henüz skill yorumu yok')}
        body={pickText('Comments people leave on skills appear here.', 'Skill’lere bırakılan yorumlar burada görünür.')}
      />
    );
  } else {
    body = (
      <ul className="dc-comments" aria-label={pickText('Recent skill comments', 'Son skill yorumları')}>
        {(comments.value ?? []).map((comment) => (
          <CommentItem
            key={comment.id}
            comment={comment}
            shared={shared}
            open={open === comment.id}
            onToggle={() => setOpen((current) => (current === comment.id ? null : comment.id))}
          />
        ))}
      </ul>
    );
  }
  return <section className="dc-skill-comments">{body}</section>;
}
