// The wordmark at the widths its placements use, on the app surface and on an ink panel, and in
// each eye state a placing screen can set.
import { Wordmark } from '../../src/art';
import type { GalleryPage } from '../page';
import './art.css';

const EYE_STATES = ['open', 'shut', 'left', 'right', 'down'];

export const page: GalleryPage = {
  id: 'art-wordmark',
  title: 'Wordmark',
  order: 19,
  render: () => (
    <>
      <section className="gl-section">
        <h2>88, 208 and 408 px wide</h2>
        <div className="ga-marks">
          <span className="ga-mark-88">
            <Wordmark />
          </span>
          <span className="ga-mark-208">
            <Wordmark />
          </span>
          <span className="ga-mark-408">
            <Wordmark />
          </span>
        </div>
      </section>
      <section className="gl-section">
        <h2>Eye states</h2>
        <div className="ga-marks">
          {EYE_STATES.map((state) => (
            <figure key={state} className="ga-cell" data-eyes={state}>
              <span className="ga-mark-208">
                <Wordmark />
              </span>
              <figcaption>{state}</figcaption>
            </figure>
          ))}
        </div>
      </section>
    </>
  ),
};
