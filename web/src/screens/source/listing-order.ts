// The order of a folder listing: folders first, then everything else, each group by name in the
// interface language's string order.
import { localeTag } from '../../i18n';
import type { ListingEntry } from './source-data';

export function orderListing(entries: readonly ListingEntry[]): ListingEntry[] {
  const collator = new Intl.Collator(localeTag());
  const rank = (entry: ListingEntry) => (entry.type === 'dir' ? 0 : 1);
  return [...entries].sort((a, b) => rank(a) - rank(b) || collator.compare(a.name, b.name));
}

/** The folder above `folder`, never above `root`. */
export function parentFolder(folder: string, root: string): string {
  if (folder === root) return root;
  const cut = folder.lastIndexOf('/');
  const parent = cut < 0 ? '' : folder.slice(0, cut);
  const inside = root === '' || parent === root || parent.startsWith(`${root}/`);
  return inside ? parent : root;
}

/** `path` relative to `root` ("" for the root itself). */
export function relativeToRoot(path: string, root: string): string {
  if (root === '') return path;
  if (path === root) return '';
  return path.startsWith(`${root}/`) ? path.slice(root.length + 1) : path;
}

/** The last segment of a path. */
export function baseName(path: string): string {
  return path.slice(path.lastIndexOf('/') + 1);
}
