// The panel of the chosen section: the topics, the members and about panels, the chat's place,
// and the panels that other parts of the program bring through the slots.
import { pickText } from '../../../i18n/text';
import type { CommunityDetail } from '../../../ipc/community-types';
import type { SessionGate } from '../../../ipc/session-store';
import { useSlots } from '../../../shell/frame/slot-contract';
import { Button } from '../../../ui';
import { CommunityChatPanel } from '../chat';
import type { CommunityReportTarget } from '../report-dialog';
import { AboutPanel } from './about-panel';
import { actionLabel, isMember, type PageAction, type Relation } from './community-relation';
import type { Section } from './community-sections';
import { MembersPanel } from './members-panel';
import { TopicsSection, type TopicsMemory } from './topics-section';

export interface SectionPanelProps {
  section: Section;
  community: CommunityDetail;
  relation: Relation;
  gate: SessionGate;
  accountKey: string;
  userId: string | null;
  manage: boolean;
  /** The management section the management menu asked for. */
  manageAt: string | null;
  primary: PageAction | null;
  busy: PageAction | null;
  onAction: (action: PageAction) => void;
  onSignIn: () => void;
  /** The page's e-mail verification prompt. */
  onVerify: () => void;
  /** Opens the report dialog for a chat message. */
  onReport: (target: CommunityReportTarget) => void;
  /** The topics posted on this page and the focus topic, kept across sections. */
  topics: TopicsMemory;
  /** Loads the community record again. */
  onReload: () => void;
  /** The hub's flash line. */
  flash: (text: string) => void;
}

function chatLockedText(relation: Relation): string {
  if (relation === 'pending') {
    return pickText(
      'Your request reached the moderators. Once they accept it, you can join the chat too.',
      'İsteğin yöneticilere ulaştı. Kabul edilince sohbete sen de katılırsın.',
    );
  }
  if (relation === 'signed-out') return pickText('The chat is open to members. Sign in and join to write here.', 'Sohbet üyelere açık. Yazmak için giriş yap ve katıl.');
  return pickText('The chat is open to members only. Join to write here too.', 'Sohbet yalnız üyelere açık. Katılınca sen de yazabilirsin.');
}

/** For members, the community's chat panel; others see why the chat is locked. */
function ChatSection({ community, relation, gate, primary, busy, onAction, onSignIn, onVerify, onReport }: SectionPanelProps) {
  const slots = useSlots();
  if (isMember(relation)) {
    return (
      <CommunityChatPanel
        communityId={community.id}
        communityName={community.name}
        canWrite={community.can.chat}
        slow={community.slow}
        owner={community.owner}
        isOwner={community.can.owner}
        gate={gate}
        onReport={onReport}
        onSignIn={onSignIn}
        modActions={(message, removed) => <slots.ChatModActions community={community} message={message} onDeleted={removed} onSignIn={onSignIn} onVerify={onVerify} />}
      />
    );
  }
  return (
    <div className="cm-chat-locked">
      <p>{chatLockedText(relation)}</p>
      {primary ? (
        <Button variant="secondary" loading={busy === primary} disabled={busy !== null && busy !== primary} onClick={() => onAction(primary)}>
          {actionLabel(primary)}
        </Button>
      ) : null}
    </div>
  );
}

export function SectionPanel(props: SectionPanelProps) {
  const slots = useSlots();
  const { section, community, onSignIn } = props;
  const member = isMember(props.relation);
  switch (section) {
    case 'news':
      return <slots.NewsPanel community={community} owner={community.owner} onSignIn={onSignIn} />;
    case 'picks':
      return <slots.PicksPanel community={community} onSignIn={onSignIn} />;
    case 'publishers':
      return <slots.PublishersPanel community={community} onSignIn={onSignIn} />;
    case 'support':
      return <slots.SupportCard community={community} />;
    case 'updates':
      return <slots.UpdatesPanel communityId={community.id} onSignIn={onSignIn} />;
    case 'manage':
      return props.manage ? <slots.ManagePanel community={community} section={props.manageAt} onReload={props.onReload} flash={props.flash} onSignIn={onSignIn} onVerify={props.onVerify} /> : null;
    case 'chat':
      return <ChatSection {...props} />;
    case 'members':
      return <MembersPanel community={community} gate={props.gate} member={member} accountKey={props.accountKey} onSignIn={onSignIn} />;
    case 'about':
      return <AboutPanel community={community} member={member} userId={props.userId} />;
    default:
      return (
        <TopicsSection community={community} relation={props.relation} hasPrimary={props.primary !== null} memory={props.topics} flash={props.flash} onSignIn={onSignIn} onVerify={props.onVerify} />
      );
  }
}
