// The header island's update offers and the title bar's update button in each of its phases.
import { UpdateButtonView } from '../../src/screens/app-update/update-button';
import { updateOffer } from '../../src/screens/app-update/update-gates';
import { UpdateIslandView } from '../../src/screens/app-update/update-island';
import type { GalleryPage } from '../page';
import { namedUpdateState, STILL_ACTIONS } from '../parts/update-states';
import './app-updates.css';

const ISLANDS = ['ready', 'available'];
const BUTTONS = ['available', 'downloading', 'downloading-unknown', 'ready', 'ready-installing', 'failed-download'];

function OffersPage() {
  return (
    <div className="gl-updates-offers">
      <section className="gl-section">
        <h2>Island offer</h2>
        <div className="gl-row">
          {ISLANDS.map((id) => (
            <div key={id} data-update-state={id}>
              <UpdateIslandView offer={updateOffer(namedUpdateState(id).state)} actions={STILL_ACTIONS} />
            </div>
          ))}
        </div>
      </section>
      <section className="gl-section">
        <h2>Title-bar button</h2>
        <div className="gl-row">
          {BUTTONS.map((id) => {
            const entry = namedUpdateState(id);
            return (
              <div key={id} data-update-state={id}>
                <UpdateButtonView state={entry.state} installing={entry.installing ?? false} actions={STILL_ACTIONS} />
              </div>
            );
          })}
        </div>
      </section>
    </div>
  );
}

export const page: GalleryPage = {
  id: 'app-update-offers',
  title: 'Update offers',
  order: 61,
  render: () => <OffersPage />,
};
