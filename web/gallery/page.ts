// One page of the review gallery: a module in gallery/pages/ exporting `page`.
import type { ReactNode } from 'react';

export interface GalleryPage {
  /** The page's address: `#/{id}`. */
  id: string;
  title: string;
  /** Pages are listed by `order`, then by title. */
  order?: number;
  render: () => ReactNode;
}
