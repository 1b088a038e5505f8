// The "App updates" settings section in every phase of the update controller.
import { UpdateSettingsView } from '../../src/screens/app-update/update-settings-card';
import type { GalleryPage } from '../page';
import { GALLERY_NOW, STILL_ACTIONS, UPDATE_STATES } from '../parts/update-states';
import './app-updates.css';

function AppUpdatesPage() {
  return (
    <div className="gl-updates">
      {UPDATE_STATES.map((entry) => (
        <section key={entry.id} className="gl-updates-entry" data-update-state={entry.id}>
          <h2>{entry.title}</h2>
          <UpdateSettingsView state={entry.state} installing={entry.installing ?? false} actions={STILL_ACTIONS} now={GALLERY_NOW} />
        </section>
      ))}
    </div>
  );
}

export const page: GalleryPage = {
  id: 'app-updates',
  title: 'App updates',
  order: 60,
  render: () => <AppUpdatesPage />,
};
