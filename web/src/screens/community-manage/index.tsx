// The community management screens: the frame of the Manage tab, the header's Manage menu, the
// sections the viewer may open and the moderation actions on topics and chat messages. The
// community page knows them by its slot names, given here beside the screens' own.
import './community-manage.css';
import type { ScreenSlotProps } from '../../shell/frame/slot-contract';
import { ManageFrame, type ManageFrameProps } from './manage-frame';
import { ManageMenu, type ManageMenuProps } from './manage-menu';
import { ChatMessageModeration, TopicModerationActions, type ChatMessageModerationProps, type TopicModerationActionsProps } from './mod-actions';
import { manageSections } from './permissions';

export { ManageFrame, ManageMenu, ChatMessageModeration, TopicModerationActions, manageSections };

export function ManagePanel(handed: ScreenSlotProps) {
  return <ManageFrame {...(handed as unknown as ManageFrameProps)} />;
}

export function ManageMenuSlot(handed: ScreenSlotProps) {
  return <ManageMenu {...(handed as unknown as ManageMenuProps)} />;
}

export function TopicModActions(handed: ScreenSlotProps) {
  return <TopicModerationActions {...(handed as unknown as TopicModerationActionsProps)} />;
}

export function ChatModActions(handed: ScreenSlotProps) {
  return <ChatMessageModeration {...(handed as unknown as ChatMessageModerationProps)} />;
}
