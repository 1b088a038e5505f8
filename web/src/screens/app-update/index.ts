// The update controller and its views: the frame mounts `useUpdateController` and places the
// overlay; the title bar, the header island and Settings place the other views.
export { useUpdateController } from './use-update-controller';
export { updatedNotice } from './update-texts';
export { UpdateOverlay } from './update-overlay';
export { UpdateButton } from './update-button';
export { UpdateIsland, useUpdateOffer } from './update-island';
export { UpdateSettingsCard } from './update-settings-card';
