// The "App updates" section on the page's own update controller, started as the frame starts it:
// in a plain browser it is off as a preview; under a scripted shell it follows the commands.
import { useCallback } from 'react';
import { UpdateButton, UpdateIsland, UpdateOverlay, UpdateSettingsCard, updatedNotice, useUpdateController } from '../../src/screens/app-update';
import type { Release } from '../../src/screens/app-update/update-types';
import { ToastLayer, showToast } from '../../src/shell';
import type { GalleryPage } from '../page';
import './app-updates.css';

function LiveUpdates() {
  const updated = useCallback((release: Release) => showToast(updatedNotice(release)), []);
  useUpdateController(false, updated);
  return (
    <div className="gl-updates-offers">
      <div className="gl-row">
        <UpdateIsland />
        <UpdateButton />
      </div>
      <UpdateSettingsCard />
      <UpdateOverlay />
      <ToastLayer />
    </div>
  );
}

export const page: GalleryPage = {
  id: 'app-updates-live',
  title: 'App updates, live',
  order: 64,
  render: () => <LiveUpdates />,
};
