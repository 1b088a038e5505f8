// The item's own texts on its page: the short description in the interface language, the type
// label and the hero's kicker.
import { getLanguage, pickText } from '../../i18n';
import type { Item } from '../../ipc';
import { turkishSummary } from '../../catalog/summaries';

/** In Turkish the pick's Turkish summary or a curated one when there is one; else the description. */
export function itemSummaryText(item: Pick<Item, 'description' | 'pick' | 'repo' | 'name'>): string {
  if (getLanguage() !== 'tr') return item.description;
  const picked = item.pick?.summary?.tr;
  if (typeof picked === 'string' && picked !== '') return picked;
  return turkishSummary(item.repo, item.name) || item.description;
}

export function typeLabel(item: Pick<Item, 'type'>): string {
  return item.type === 'mcp' ? pickText('MCP server', 'MCP sunucusu') : 'Skill';
}

/** The kicker's words before and after the author's name. */
export function kickerAround(item: Pick<Item, 'type'>): { before: string; after: string } {
  const type = typeLabel(item);
  return getLanguage() === 'tr' ? { before: '', after: ` yayıncısından ${type}` } : { before: `${type} by `, after: '' };
}

/** "Skill by author" in English, "author yayıncısından Skill" in Turkish. */
export function kickerText(item: Pick<Item, 'type' | 'author'>): string {
  const { before, after } = kickerAround(item);
  return `${before}${item.author}${after}`;
}

/** The description folds after this many characters. */
export const DESCRIPTION_FOLD = 280;
