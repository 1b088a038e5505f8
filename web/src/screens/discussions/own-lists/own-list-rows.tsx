// The rows of the own lists. A topic row: the title that opens the topic, the channel, counts
// and marks, and the date. A comment row: the excerpt that opens or closes the row, the kind,
// where it stands, its votes and the date; open, the whole text and the way to its place. Site
// texts are text nodes.
import { Fragment, type ReactNode } from 'react';
import { Lock } from 'lucide-react';
import { pickText } from '../../../i18n/text';
import { channelLabel } from '../../../shell/site-kit/channel-labels';
import { Button } from '../../../ui';
import { replyCountText, voteCountText } from '../discussion-text';
import type { OwnComment, OwnTopic } from './own-records';
import { commentKindLabel, excerptOf, foldSpace, placePhrase, rowDate } from './own-texts';

function RowDate({ at }: { at: unknown }) {
  const { text, iso } = rowDate(at);
  return (
    <time className="ol-date" dateTime={iso ?? undefined}>
      {text}
    </time>
  );
}

function MetaLine({ parts }: { parts: readonly ReactNode[] }) {
  return (
    <p className="ol-meta">
      {parts.map((part, index) => (
        <Fragment key={index}>
          {index > 0 ? (
            <span className="ol-dot" aria-hidden>
              {' · '}
            </span>
          ) : null}
          <span className="ol-meta-part">{part}</span>
        </Fragment>
      ))}
    </p>
  );
}

export function OwnTopicRows({ topics, openTopic }: { topics: readonly OwnTopic[]; openTopic: (id: string) => void }) {
  return (
    <ul className="ol-rows">
      {topics.map((topic) => {
        const parts: ReactNode[] = [channelLabel(topic.channel), replyCountText(topic.replies), voteCountText(topic.votes)];
        if (topic.solved) parts.push(pickText('Solved', 'Çözüldü'));
        if (topic.locked)
          parts.push(
            <>
              <Lock className="ol-icon" aria-hidden />
              {pickText('Locked', 'Kilitli')}
            </>,
          );
        return (
          <li key={topic.id} className="ol-row" data-topic={topic.id}>
            <div className="ol-row-main">
              <button type="button" className="ol-title" onClick={() => openTopic(topic.id)}>
                {topic.title}
              </button>
              <MetaLine parts={parts} />
            </div>
            <RowDate at={topic.at} />
          </li>
        );
      })}
    </ul>
  );
}

export interface OwnCommentRowsProps {
  comments: readonly OwnComment[];
  topics: ReadonlyMap<string, OwnTopic>;
  openId: string | null;
  onToggle: (id: string) => void;
  openTopic: (id: string) => void;
  openTool: (key: string) => void;
}

function PlaceAction({ comment, openTopic, openTool }: { comment: OwnComment } & Pick<OwnCommentRowsProps, 'openTopic' | 'openTool'>) {
  const { kind, id } = comment.place;
  if (kind === 'topic')
    return (
      <Button variant="secondary" size="sm" onClick={() => openTopic(id)}>
        {pickText('Open topic', 'Konuyu aç')}
      </Button>
    );
  if (kind === 'skill')
    return (
      <Button variant="secondary" size="sm" onClick={() => openTool(`zuv-live:${id}`)}>
        {pickText('Open skill', 'Skill’i aç')}
      </Button>
    );
  return null;
}

export function OwnCommentRows({ comments, topics, openId, onToggle, openTopic, openTool }: OwnCommentRowsProps) {
  return (
    <ul className="ol-rows">
      {comments.map((comment) => {
        const short = excerptOf(comment.text);
        const open = openId === comment.id;
        const panelId = `ol-comment-${comment.id}`;
        return (
          <li key={comment.id} className="ol-row" data-comment={comment.id} data-open={open ? '' : undefined}>
            <div className="ol-row-main">
              <button type="button" className="ol-title ol-excerpt" aria-expanded={open} aria-controls={open ? panelId : undefined} onClick={() => onToggle(comment.id)}>
                {short}
              </button>
              <MetaLine parts={[commentKindLabel(comment.kind), placePhrase(comment, topics), voteCountText(comment.votes)]} />
              {open ? (
                <div id={panelId} className="ol-open">
                  {short !== foldSpace(comment.text) ? <p className="ol-full">{comment.text}</p> : null}
                  <PlaceAction comment={comment} openTopic={openTopic} openTool={openTool} />
                </div>
              ) : null}
            </div>
            <RowDate at={comment.at} />
          </li>
        );
      })}
    </ul>
  );
}
