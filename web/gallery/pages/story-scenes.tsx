// The eight story scenes as the Today landing and the storefront draw them, then the generated
// covers of the nine workflow sets and of a few other ids.
import { CoverArt } from '../../src/art';
import { workflowSets } from '../../src/catalog/workflow-sets';
import { StoryScene, sceneNames } from '../../src/screens/catalog/stories/story-scene';
import type { GalleryPage } from '../page';
import './story-scenes.css';

const OTHER_IDS = ['bundle-1', 'bundle-2', 'baska-bir-paket'];

export const page: GalleryPage = {
  id: 'story-scenes',
  title: 'Story scenes and covers',
  order: 22,
  render: () => (
    <>
      <section className="gl-section">
        <h2>Story scenes</h2>
        <div className="gs-grid">
          {sceneNames.map((name) => (
            <figure key={name} className="gs-cell" data-scene={name}>
              <span className="gs-frame">
                <StoryScene name={name} />
              </span>
              <figcaption>{name}</figcaption>
            </figure>
          ))}
        </div>
      </section>
      <section className="gl-section">
        <h2>Covers of the workflow sets, then of other ids</h2>
        <div className="gs-grid">
          {[...workflowSets.map((set) => set.id), ...OTHER_IDS].map((id) => (
            <figure key={id} className="gs-cell" data-cover={id}>
              <span className="gs-frame">
                <CoverArt id={id} />
              </span>
              <figcaption>{id}</figcaption>
            </figure>
          ))}
        </div>
      </section>
    </>
  ),
};
