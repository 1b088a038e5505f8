// The community chat section: the panel a community page shows its members.
export { CommunityChatPanel, type ChatReportTarget, type CommunityChatPanelProps } from './community-chat-panel';
export { siteChatCalls, type ChatCalls } from './use-community-chat';
