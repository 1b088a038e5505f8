// What the catalogue screens read off an item: its publisher, the description shown in a
// language, whether one click installs it and whether the user sets it up through the agent.
import type { Item } from '../ipc/types';
import { getLanguage } from '../i18n/language';
import { turkishSummary } from './summaries';

const LIVE_PREFIX = 'zuv-live:';

export interface Publisher {
  owner: string;
  repository: string;
}

/** The owner (text of `repo` before its first "/", else the author) and the repository name. */
export function publisherOf(item: Item): Publisher {
  const slash = item.repo.indexOf('/');
  const ownerText = slash < 0 ? item.repo : item.repo.slice(0, slash);
  if (slash < 0) return { owner: ownerText !== '' ? ownerText : item.author, repository: item.name };
  const rest = item.repo.slice(slash + 1);
  const second = rest.indexOf('/');
  const repository = second < 0 ? rest : rest.slice(0, second);
  return { owner: ownerText !== '' ? ownerText : item.author, repository: repository !== '' ? repository : item.name };
}

export function hasRecipe(item: Item): boolean {
  return item.install != null;
}

/** An item with a recipe, or a live item whose recipe is read when it is installed. */
export function isInstallable(item: Item): boolean {
  return hasRecipe(item) || item.id.startsWith(LIVE_PREFIX);
}

/** An item without a recipe whose pick the user sets up through the agent itself. */
export function isSetupItem(item: Item): boolean {
  return !hasRecipe(item) && (item.pick?.setup.length ?? 0) > 0;
}

/**
 * The description of an item in a language (Turkish when none is given): in Turkish the pick's
 * own text, else the editorial summary, else the catalogue's description; in English the
 * catalogue's description.
 */
export function describeItem(item: Item, language: 'en' | 'tr' = 'tr'): string {
  if (language === 'en') return item.description;
  if (item.pick) return item.pick.about.tr.what;
  const summary = turkishSummary(item.repo, item.name);
  return summary !== '' ? summary : item.description;
}

/** The description of an item in the interface language. */
export function shownDescription(item: Item): string {
  return describeItem(item, getLanguage());
}
