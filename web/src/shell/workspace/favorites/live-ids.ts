// Which favourites belong on the site's shelf: live items, whose id is "zuv-live:" and a slug.
export const LIVE_PREFIX = 'zuv-live:';

const SHELF_ID = /^zuv-live:[A-Za-z0-9_-]{1,160}$/;

/** A live id the shelf can hold; embedded items and official picks stay on this computer. */
export function isShelfId(id: string): boolean {
  return SHELF_ID.test(id);
}
