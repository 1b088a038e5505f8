// The community chat panel on its own, as a community page hosts it for a member. It calls the
// chat commands, so it shows messages under a scripted shell (the browser tests give one); the
// page's facts come from `window.__galleryChat` when a test sets them before the page loads,
// and the reports it opens are kept in `window.__galleryChatReports`.
import type { ChatMessage, CommunityPerson } from '../../src/ipc/community-types';
import type { SessionGate } from '../../src/ipc/session-store';
import { CommunityChatPanel, type ChatReportTarget } from '../../src/screens/communities/chat';
import type { GalleryPage } from '../page';

interface GalleryChatSetup {
  canWrite?: boolean;
  slow?: number | null;
  isOwner?: boolean;
  gate?: SessionGate;
  /** Shows a moderator's delete beside other people's messages. */
  moderate?: boolean;
}

const OWNER: CommunityPerson = { id: 'u-ada', name: 'Ada Demir', handle: 'ada', mate: null, avatar: null, staff: false };

type GalleryWindow = Window & { __galleryChat?: GalleryChatSetup; __galleryChatReports?: ChatReportTarget[] };

function ChatPreview() {
  const shown = window as GalleryWindow;
  const setup = shown.__galleryChat ?? {};
  const modActions = setup.moderate
    ? (message: ChatMessage, removed: () => void) => (
        <button type="button" className="gl-chat-moderate" onClick={removed}>
          {`Moderate ${message.id}`}
        </button>
      )
    : undefined;
  return (
    <div style={{ maxInlineSize: '56rem' }}>
      <CommunityChatPanel
        communityId="lint-circle"
        communityName="Lint Circle"
        canWrite={setup.canWrite ?? true}
        slow={setup.slow ?? null}
        owner={OWNER}
        isOwner={setup.isOwner ?? false}
        gate={setup.gate ?? null}
        onReport={(target) => {
          shown.__galleryChatReports = [...(shown.__galleryChatReports ?? []), target];
        }}
        onSignIn={() => undefined}
        modActions={modActions}
      />
    </div>
  );
}

export const page: GalleryPage = {
  id: 'community-chat',
  title: 'Community chat',
  order: 72,
  render: () => <ChatPreview />,
};
