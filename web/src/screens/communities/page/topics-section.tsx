// The community's topics: the "New topic" button and composer for members who may post, and the
// topic list in the community's scope with its moderators' actions. A viewer who is no member
// reads the topics and threads, sees why replying is closed and gets told why a vote is not sent.
import { useCallback, useMemo, useState } from 'react';
import { pickText } from '../../../i18n/text';
import type { CommunityDetail } from '../../../ipc/community-types';
import type { TopicModerated } from '../../../ipc/manage-types';
import { siteCommunityTopicCreate } from '../../../ipc/site';
import { useSlots } from '../../../shell/frame/slot-contract';
import { Button } from '../../../ui';
import { isMember, type Relation } from './community-relation';

/** A topic as the list and the composer hand it here. */
interface TopicRef {
  id: string;
}

/** What the page keeps of its topics while other sections are shown: the posted and the focus. */
export interface TopicsMemory {
  posted: readonly TopicRef[];
  focus: string | null;
  /** A topic posted here: first among the posted, and the focus. */
  add: (topic: TopicRef) => void;
}

/** The page's topics memory; the focus starts as the topic of the link that opened the page. */
export function useTopicsMemory(topic: string | null): TopicsMemory {
  const [posted, setPosted] = useState<readonly TopicRef[]>([]);
  const [focus, setFocus] = useState<string | null>(topic);
  const add = useCallback((created: TopicRef) => {
    setPosted((now) => [created, ...now.filter((each) => each.id !== created.id)]);
    setFocus(created.id);
  }, []);
  return { posted, focus, add };
}

export interface TopicsSectionProps {
  community: CommunityDetail;
  relation: Relation;
  /** Whether the page offers a primary action of its own (the button then steps back). */
  hasPrimary: boolean;
  memory: TopicsMemory;
  /** The hub's flash line. */
  flash: (text: string) => void;
  onSignIn: () => void;
  /** The page's e-mail verification prompt, for the moderation actions. */
  onVerify?: () => void;
}

/** Why a viewer who is no member may not reply; null for a member. */
export function replyGateText(relation: Relation): string | null {
  if (isMember(relation)) return null;
  if (relation === 'signed-out') return pickText('Sign in and join this community to reply.', 'Yanıt yazmak için giriş yap ve topluluğa katıl.');
  if (relation === 'pending') return pickText('You can reply once the moderators accept your request.', 'Yöneticiler isteğini kabul edince yanıt yazabilirsin.');
  return pickText('Join this community to reply.', 'Yanıt yazmak için topluluğa katıl.');
}

/** Why a viewer who is no member may not vote; null for a member. */
export function voteRefusalText(relation: Relation): string | null {
  if (isMember(relation)) return null;
  return relation === 'signed-out'
    ? pickText('Sign in and join this community to vote.', 'Oy vermek için giriş yap ve topluluğa katıl.')
    : pickText('Join this community to vote.', 'Oy vermek için topluluğa katıl.');
}

export function TopicsSection({ community, relation, hasPrimary, memory, flash, onSignIn, onVerify }: TopicsSectionProps) {
  const slots = useSlots();
  const [composing, setComposing] = useState(false);
  const member = isMember(relation);
  const mayPost = member && community.can.post;
  const gateText = replyGateText(relation);
  const refusal = voteRefusalText(relation);

  const voteRefused = useCallback(() => {
    if (refusal !== null) flash(refusal);
  }, [refusal, flash]);
  const scope = useMemo(
    () => ({
      id: community.id,
      name: community.name,
      ...(gateText !== null ? { replyGate: <p className="cm-reply-gate">{gateText}</p> } : {}),
      ...(refusal !== null ? { voteRefused } : {}),
      actions: (each: TopicRef, moderated: (change: TopicModerated) => void) => (
        <slots.TopicModActions community={community} topic={each} onModerated={moderated} onSignIn={onSignIn} onVerify={onVerify} />
      ),
    }),
    [community, gateText, refusal, voteRefused, slots, onSignIn, onVerify],
  );
  const composerCommunity = useMemo(
    () => ({ name: community.name, create: (draft: { title: string; text: string }) => siteCommunityTopicCreate(community.id, draft) }),
    [community.id, community.name],
  );

  return (
    <div className="cm-topics">
      {mayPost ? (
        <div className="cm-topics-head">
          <Button variant={hasPrimary ? 'secondary' : 'primary'} aria-haspopup="dialog" onClick={() => setComposing(true)}>
            {pickText('New topic', 'Yeni konu')}
          </Button>
        </div>
      ) : null}
      <slots.TopicList key={community.id} scope={scope} posted={memory.posted} focus={memory.focus} />
      {mayPost ? (
        <slots.TopicComposer
          open={composing}
          onClose={() => setComposing(false)}
          onSignIn={onSignIn}
          community={composerCommunity}
          onPosted={(created: TopicRef) => {
            memory.add(created);
            flash(pickText(`Your topic is posted in ${community.name}.`, `Konun ${community.name} topluluğunda paylaşıldı.`));
          }}
        />
      ) : null}
    </div>
  );
}
