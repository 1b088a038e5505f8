// The skill update pieces, as the slots hand them to their hosts.
export { ToolUpdates } from './tool-updates';
export { useLatestUpdate, useLatestVersions } from './use-latest-update';
export { CommunityUpdatesPanel, UpdatesPanel } from './community-updates';
export { DeveloperUpdates } from './developer-updates';
export { UpdatesPanelSlot } from './updates-slots';
