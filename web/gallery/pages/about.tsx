// The gallery's first page: what the gallery is, so that an empty gallery still renders.
import type { GalleryPage } from '../page';

export const page: GalleryPage = {
  id: 'about',
  title: 'About',
  order: 0,
  render: () => (
    <section className="gl-section">
      <h2>Review gallery</h2>
      <p>Every page shows one part of the interface in each of its states. The bar switches the theme and the language.</p>
    </section>
  ),
};
