// How an item is named in the interface: its owner and repository name, and its description in
// the interface language.
import type { Item } from '../ipc/types';
import { getLanguage } from '../i18n/language';
import { turkishSummary } from './summaries';

/** The two halves of `repo` ("owner/name"), else `author` and `name`. */
export function ownerOf(item: Item): { owner: string; name: string } {
  const slash = item.repo.indexOf('/');
  if (slash > 0 && slash < item.repo.length - 1) return { owner: item.repo.slice(0, slash), name: item.repo.slice(slash + 1) };
  return { owner: item.author, name: item.name };
}

/**
 * The description in the interface language. In Turkish: an official pick's own Turkish text,
 * else the Turkish summary kept for the item's repository and name, else the description.
 */
export function itemDescription(item: Item): string {
  if (getLanguage() !== 'tr') return item.description;
  const pickText = item.pick?.about?.tr?.what;
  if (item.pick && typeof pickText === 'string' && pickText !== '') return pickText;
  return turkishSummary(item.repo, item.name) || item.description;
}
